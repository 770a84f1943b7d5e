// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

// The learner's own folders, where the program keeps what belongs to the learner rather than
// to the course: preferences in the configuration folder, takes and practice history in the
// data folder. Both are named after the program, as the XDG base-directory rules place them:
//   config: $XDG_CONFIG_HOME/japanese-lesson-player, by default ~/.config/japanese-lesson-player
//   data:   $XDG_DATA_HOME/japanese-lesson-player,   by default ~/.local/share/japanese-lesson-player
// A variable that is unset, empty or not an absolute path is ignored. The home folder is $HOME,
// or the account's home folder when $HOME is unset or relative.
//
// Finding them creates nothing: each store makes the folder it writes in when it first needs
// it (makeFolders in platform/fs/Folders.h), new folders with mode 0700.
struct UserFolders {
    static constexpr const char* kProgramName = "japanese-lesson-player";

    std::string config;
    std::string data;
};

// The folders the environment names; fails (NotFound) only when there is no home folder to
// fall back on and a variable is missing.
Result<UserFolders> findUserFolders();
// The same, with the environment read through ENV (tests): the value of a variable, or nothing.
Result<UserFolders> findUserFolders(const std::function<std::optional<std::string>(const std::string& name)>& env);

} // namespace platform
