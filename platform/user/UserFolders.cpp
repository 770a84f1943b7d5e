// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/UserFolders.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

bool isAbsolute(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

bool isAbsolute(const std::optional<std::string>& path)
{
    return path && isAbsolute(*path);
}

// sysconf returns -1 when there is no fixed limit, and then the buffer is 16384 bytes. A failed
// lookup, a missing entry, or a home folder that is not absolute each give nothing.
std::optional<std::string> accountHome()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::nullopt;
    std::string home = found->pw_dir;
    if (!isAbsolute(home))
        return std::nullopt;
    return home;
}

// A lone "/" is kept: "/home/a//" becomes "/home/a", and "/" stays "/".
std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

Result<UserFolders> findUserFolders()
{
    return findUserFolders([](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
}

Result<UserFolders> findUserFolders(const std::function<std::optional<std::string>(const std::string& name)>& env)
{
    const std::optional<std::string> configHome = env("XDG_CONFIG_HOME");
    const std::optional<std::string> dataHome = env("XDG_DATA_HOME");
    std::optional<std::string> home;
    // The home folder is looked up only when one of the XDG variables cannot be used, so with both
    // set absolute, a missing home is no failure.
    if (!isAbsolute(configHome) || !isAbsolute(dataHome)) {
        home = env("HOME");
        if (!isAbsolute(home))
            home = accountHome();
        if (!home)
            return Error { Error::Code::NotFound,
                "the learner's folders cannot be found: HOME is not set to a folder and the account has no home folder" };
        *home = withoutTrailingSlashes(*home);
    }
    // A home of "/" becomes an empty base, so the default is "/.config" and not "//.config".
    const std::string base = home && *home != "/" ? *home : "";
    UserFolders folders;
    folders.config = withoutTrailingSlashes(isAbsolute(configHome) ? *configHome : base + "/.config");
    folders.data = withoutTrailingSlashes(isAbsolute(dataHome) ? *dataHome : base + "/.local/share");
    // A folder of "/" (for example XDG_CONFIG_HOME=/) gets no second slash: it gives
    // "/japanese-lesson-player".
    folders.config += std::string(folders.config == "/" ? "" : "/") + UserFolders::kProgramName;
    folders.data += std::string(folders.data == "/" ? "" : "/") + UserFolders::kProgramName;
    return folders;
}

} // namespace platform
