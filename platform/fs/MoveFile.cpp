// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fs/MoveFile.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "platform/fs/FileError.h"
#include "platform/fs/Folders.h"

namespace platform {

Status moveFile(const std::string& from, const std::string& to)
{
    int moved = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without that rename: a hard link fails on an existing name just the same.
        moved = ::link(from.c_str(), to.c_str());
        if (moved == 0)
            ::unlink(from.c_str());
    }
    if (moved != 0) {
        const int error = errno;
        return Error { error == ENOENT ? Error::Code::NotFound : Error::Code::WriteFailed,
            from + " could not be moved to " + to + ": " + describeFileError(error) };
    }
    syncFolder(folderOf(to));
    return success();
}

} // namespace platform
