// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/takes/SndfileTakeStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/AtomicFile.h"
#include "platform/fs/FileError.h"
#include "platform/fs/Folders.h"
#include "platform/fs/TimeName.h"
#include "platform/log/ActionLog.h"
#include "platform/takes/TakeCodec.h"

namespace platform {
namespace {

// Limits the escaped name, not the part it came from.
constexpr std::size_t kMaxFolderName = 255; // bytes, as Linux file systems allow

// PART as a folder name that stays inside its parent and differs for different parts.
Result<std::string> folderName(std::string_view part, const char* what)
{
    // An empty part would collapse a level of the takes path, so it is refused.
    if (part.empty())
        return Error { Error::Code::Other, std::string("the ") + what + " is empty, so its takes have no folder" };
    std::string out;
    out.reserve(part.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        const auto c = static_cast<unsigned char>(part[i]);
        // Escaping '%' itself keeps the mapping one-to-one, so different parts never share a
        // folder. A leading '.' is escaped so the name is never "." or ".." and never hidden.
        // Bytes from 0x80 up, such as UTF-8, pass unchanged. Example: ".a/b" becomes "%2Ea%2Fb".
        if (c == '/' || c == '%' || c < 0x20 || c == 0x7F || (i == 0 && c == '.')) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    // The length is checked after escaping, which can triple a byte, so a part of 100 control
    // characters fails here.
    if (out.size() > kMaxFolderName)
        return Error { Error::Code::Other, std::string("the ") + what + " \"" + std::string(part) + "\" is too long for a folder name" };
    return out;
}

// Lowers ASCII letters of TEXT only, so END must be given in lower case; "A.FLAC" matches ".flac".
bool endsWith(std::string_view text, std::string_view end)
{
    if (text.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        char c = text[text.size() - end.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != end[i])
            return false;
    }
    return true;
}

bool isTakeName(std::string_view name)
{
    // Refusing a leading '.', '/' and NUL keeps a name from being hidden or from leading out of
    // the item's folder when it is joined to the path.
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos
        && (endsWith(name, ".flac") || endsWith(name, ".wav"));
}

bool exists(const std::string& path)
{
    struct stat st { };
    // lstat does not follow a symbolic link, so even a dangling link counts as taken and its name
    // is not reused.
    return ::lstat(path.c_str(), &st) == 0;
}

// "20240501T123045Z" for the first take of a second, then "20240501T123045Z_002", ...
std::string stemOf(const std::string& time, int count)
{
    if (count == 1)
        return time;
    char suffix[16];
    // Example: a count of 2 gives "_002". A count above 999 only adds digits, which the 16-byte
    // buffer still holds.
    std::snprintf(suffix, sizeof suffix, "_%03d", count);
    return time + suffix;
}

std::chrono::system_clock::time_point modified(const struct stat& st)
{
    // Only whole seconds are kept, matching the resolution of the time in a take's name.
    return std::chrono::system_clock::time_point(std::chrono::seconds(st.st_mtim.tv_sec));
}

} // namespace

SndfileTakeStore::SndfileTakeStore(const std::string& dataFolder)
    : m_folder(dataFolder + "/takes")
{
}

Result<std::string> SndfileTakeStore::itemFolder(const PracticeItem& item) const
{
    auto course = folderName(item.course, "course code");
    if (!course)
        return course.error();
    auto part = folderName(item.part, "part name");
    if (!part)
        return part.error();
    auto sound = folderName(item.sound, "sound name");
    if (!sound)
        return sound.error();
    // The folder is takes/<course>/<part>/<sound>, each level escaped by folderName.
    return m_folder + "/" + course.value() + "/" + part.value() + "/" + sound.value();
}

Result<std::string> SndfileTakeStore::takePath(const PracticeItem& item, const std::string& name) const
{
    auto folder = itemFolder(item);
    if (!folder)
        return folder.error();
    // A name that could not be a take is reported as NotFound, the same as a take that is not
    // there.
    if (!isTakeName(name))
        return Error { Error::Code::NotFound, "there is no take named \"" + name + "\" in " + folder.value() };
    return folder.value() + "/" + name;
}

Result<TakeFile> SndfileTakeStore::save(const PracticeItem& item, const TakeSamples& take, std::chrono::system_clock::time_point made)
{
    // PATH is an out-parameter, so the log line names the furthest path reached: the store folder,
    // the item folder or the take file.
    const auto attempt = [&](std::string& path) -> Result<TakeFile> {
        auto folder = itemFolder(item);
        if (!folder)
            return folder.error();
        path = folder.value();
        // Encoding comes before makeFolders, so a take that cannot be encoded leaves no new folder
        // behind.
        auto encoded = TakeCodec::encode(take);
        if (!encoded)
            return Error { encoded.error().code, "the take could not be saved in " + path + ": " + encoded.error().message };
        if (Status folderMade = makeFolders(folder.value()); !folderMade)
            return Error { Error::Code::WriteFailed, "the take could not be saved: " + folderMade.error().message };
        const std::string time = TimeName::of(made);
        for (int count = 1; count <= kMaxTakesPerSecond; ++count) {
            const std::string stem = folder.value() + "/" + stemOf(time, count);
            // Both extensions are checked, so a .flac and a .wav take never share a stem and each
            // name stays unique within its second.
            if (exists(stem + ".flac") || exists(stem + ".wav"))
                continue;
            path = stem + encoded.value().extension;
            const Status written = writeFileAtomically(path, encoded.value().bytes, AtomicWrite { 0600, false });
            if (written) {
                const std::size_t slash = path.rfind('/');
                // Dated to the second, as its name and a list say.
                return TakeFile { path.substr(slash + 1), path, std::chrono::floor<std::chrono::seconds>(made), take.length(), false, {} };
            }
            if (!exists(path)) // taken by another writer since the look: try the next name
                return Error { Error::Code::WriteFailed, "the take could not be saved: " + written.error().message };
        }
        // Reached only when all kMaxTakesPerSecond stems of this second are already in use.
        return Error { Error::Code::WriteFailed, "the take could not be saved in " + path + ": too many takes in one second" };
    };
    // Starting at the store folder gives the log a path even when the item's folder name is
    // refused.
    std::string path = m_folder;
    Result<TakeFile> saved = attempt(path);
    if (saved)
        actionlog::write("take.saved", path);
    else
        actionlog::write("take.save.failed", path + ": " + saved.error().message);
    return saved;
}

Result<std::vector<TakeFile>> SndfileTakeStore::list(const PracticeItem& item) const
{
    namespace fs = std::filesystem;
    auto folder = itemFolder(item);
    if (!folder)
        return folder.error();
    std::vector<TakeFile> takes;
    std::error_code ec;
    fs::directory_iterator entries(fs::path(folder.value()), ec);
    // A folder that does not exist yet just means no take has been saved; it is not an error.
    if (ec == std::errc::no_such_file_or_directory)
        return takes; // no take yet
    if (ec)
        return Error { Error::Code::Unreadable, "the takes in " + folder.value() + " cannot be listed: " + describeFileError(ec.value()) };
    // An increment error leaves the iterator at the end, and the loop's error is reported below.
    for (; entries != fs::directory_iterator(); entries.increment(ec)) {
        const std::string name = entries->path().filename().string();
        struct stat st { };
        // stat follows links, so only names that resolve to regular files are listed; other
        // entries are skipped silently.
        if (!isTakeName(name) || ::stat(entries->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        TakeFile take;
        take.name = name;
        take.path = entries->path().string();
        // The time is taken from the take's name when it parses, otherwise from the file's
        // modification time.
        take.made = TimeName::parse(name).value_or(modified(st));
        const auto length = TakeCodec::length(take.path);
        // A take whose length cannot be read is still listed, marked damaged with the reason, so
        // it can be seen and deleted.
        if (length) {
            take.length = length.value();
        } else {
            take.isDamaged = true;
            take.problem = length.error().message;
        }
        takes.push_back(std::move(take));
    }
    if (ec)
        return Error { Error::Code::Unreadable, "the takes in " + folder.value() + " cannot be listed: " + describeFileError(ec.value()) };
    // Newest first; for equal times the name decides, descending, so "…Z_002.flac" comes before
    // "…Z.flac" because '_' sorts above '.'.
    std::sort(takes.begin(), takes.end(),
        [](const TakeFile& a, const TakeFile& b) { return a.made != b.made ? a.made > b.made : a.name > b.name; });
    return takes;
}

Result<TakeSamples> SndfileTakeStore::load(const PracticeItem& item, const std::string& name) const
{
    auto path = takePath(item, name);
    if (!path)
        return path.error();
    return TakeCodec::read(path.value());
}

Status SndfileTakeStore::remove(const PracticeItem& item, const std::string& name)
{
    auto path = takePath(item, name);
    if (!path)
        return path.error();
    if (::unlink(path.value().c_str()) != 0) {
        const int error = errno;
        // A take already gone is NotFound; any other unlink failure is WriteFailed.
        const Error failed { error == ENOENT ? Error::Code::NotFound : Error::Code::WriteFailed,
            "the take " + path.value() + " could not be deleted: " + describeFileError(error) };
        actionlog::write("take.delete.failed", path.value() + ": " + failed.message);
        return failed;
    }
    // The folder is synced only after a successful unlink, before the deletion is logged.
    syncFolder(folderOf(path.value()));
    actionlog::write("take.deleted", path.value());
    return success();
}

} // namespace platform
