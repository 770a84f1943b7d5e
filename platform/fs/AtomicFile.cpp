// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fs/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/FileError.h"
#include "platform/fs/WriteFully.h"
#include "platform/fs/Folders.h"
#include "platform/fs/MoveFile.h"

namespace platform {
namespace {

// Errors from this file all use WriteFailed and begin with the path, so a caller can show them as
// they are.
Error writeError(const std::string& path, const std::string& why)
{
    return Error { Error::Code::WriteFailed, path + " could not be written: " + why };
}

// lstat does not follow links, so a symbolic link at PATH counts as existing even when its target
// is missing.
bool exists(const std::string& path)
{
    struct stat st { };
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

Status writeFileAtomically(const std::string& path, std::string_view bytes, const AtomicWrite& options)
{
    const std::string folder = folderOf(path);
    // The name is the part after the last '/': "/x/a.txt" gives "a.txt"; "/x/" gives an empty
    // name, which is refused below.
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty())
        return writeError(path, "the path names no file");
    // Example: "/x/a.txt" gives "/x/.a.txt.tmp-XXXXXX", and "/a" at the root gives
    // "/.a.tmp-XXXXXX" rather than a doubled slash.
    std::string temporary = (folder == "/" ? "" : folder) + "/." + name + ".tmp-XXXXXX";
    // A bare name has folder "." and gets its temporary file in the working folder, with no "./"
    // in front.
    if (slash == std::string::npos)
        temporary = "." + name + ".tmp-XXXXXX";

    // mkostemp replaces the six X's in place and creates the file exclusively, so no existing file
    // is reused; O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        // errno is saved at once, since building the message can change it.
        const int error = errno;
        return writeError(path, "no file can be made in its folder " + folder + ": " + describeFileError(error));
    }
    // Every later failure removes the temporary file: nothing half-written stays behind.
    const auto abandon = [&](const char* step, int error, bool open) {
        if (open)
            ::close(fd);
        ::unlink(temporary.c_str());
        return writeError(path, std::string(step) + ": " + describeFileError(error));
    };
    if (::fchmod(fd, static_cast<mode_t>(options.mode)) != 0)
        return abandon("its mode could not be set", errno, true);
    if (!writeFully(fd, bytes))
        return abandon("writing failed", errno, true);
    if (::fsync(fd) != 0)
        return abandon("flushing to disk failed", errno, true);
    // After a failed close the descriptor is gone all the same, so abandon is told not to close it
    // again.
    if (::close(fd) != 0)
        return abandon("closing failed", errno, false);
    if (options.replace) {
        // rename replaces a file or link already at PATH in one step, within the one file system
        // the temporary file shares with it.
        if (std::rename(temporary.c_str(), path.c_str()) != 0)
            return abandon("it could not be put in place", errno, false);
        // Flushing the folder is best effort: its failure does not turn the write into a failure.
        syncFolder(folder);
        return success();
    }
    // moveFile refuses an existing target and flushes the folder itself, so no syncFolder call
    // follows.
    if (Status moved = moveFile(temporary, path); !moved) {
        ::unlink(temporary.c_str());
        // The existing file is checked after the failure, so the message names the clash rather
        // than the system's code.
        return writeError(path, exists(path) ? "a file of that name already exists" : moved.error().message);
    }
    return success();
}

} // namespace platform
