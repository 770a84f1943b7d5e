// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/UserFolders.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(UserFolders, FollowTheBaseDirectoryRules)
{
    // Absolute XDG values win and a trailing slash on them is dropped; relative or empty ones fall
    // back on HOME, with .config and .local/share under it; HOME is not needed when both are set,
    // and a HOME of "/" gives "/.config" rather than "//.config".
    const struct {
        const char* name;
        std::map<std::string, std::string> env;
        const char* config;
        const char* data;
    } cases[] = {
        { "defaults under HOME", { { "HOME", "/home/li" } }, "/home/li/.config/japanese-lesson-player",
            "/home/li/.local/share/japanese-lesson-player" },
        { "both variables set", { { "HOME", "/home/li" }, { "XDG_CONFIG_HOME", "/cfg" }, { "XDG_DATA_HOME", "/data/li/" } },
            "/cfg/japanese-lesson-player", "/data/li/japanese-lesson-player" },
        { "relative and empty values are ignored", { { "HOME", "/home/li/" }, { "XDG_CONFIG_HOME", "cfg" }, { "XDG_DATA_HOME", "" } },
            "/home/li/.config/japanese-lesson-player", "/home/li/.local/share/japanese-lesson-player" },
        { "no HOME needed when both are set", { { "XDG_CONFIG_HOME", "/c" }, { "XDG_DATA_HOME", "/d" } }, "/c/japanese-lesson-player",
            "/d/japanese-lesson-player" },
        { "home at the root", { { "HOME", "/" } }, "/.config/japanese-lesson-player", "/.local/share/japanese-lesson-player" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The environment comes in as a lookup from name to optional value, so each case answers
        // from its own map instead of the process environment.
        const auto folders = platform::findUserFolders([&](const std::string& name) -> std::optional<std::string> {
            const auto found = c.env.find(name);
            return found == c.env.end() ? std::nullopt : std::optional(found->second);
        });
        // Prints the error message when the lookup fails.
        ASSERT_TRUE(folders.ok()) << folders.error().message;
        EXPECT_EQ(folders.value().config, c.config);
        EXPECT_EQ(folders.value().data, c.data);
    }
}

TEST(UserFolders, WithoutHomeFallBackOnTheAccount)
{
    // HOME unset or relative: the account's home folder, whatever it is here, absolute.
    const auto folders = platform::findUserFolders([](const std::string& name) -> std::optional<std::string> {
        // Only HOME is set, and it is relative, so both folders must come from somewhere else.
        return name == "HOME" ? std::optional<std::string>("relative/home") : std::nullopt;
    });
    ASSERT_TRUE(folders.ok()) << folders.error().message;
    // The fallback still yields an absolute path ending in the usual config folder.
    EXPECT_EQ(folders.value().config.front(), '/');
    EXPECT_NE(folders.value().config.find("/.config/japanese-lesson-player"), std::string::npos);
}

} // namespace
