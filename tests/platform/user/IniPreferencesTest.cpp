// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/IniPreferences.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/user/PlaybackPreferences.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::IniPreferences;
using platform::PlaybackPreferences;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testpaths::LogCapture;
using testpaths::TempFolder;

// Keeps the permission bits together with the setuid, setgid and sticky bits; the stat result is
// not checked, so a path that cannot be read gives 0 from the zeroed struct.
unsigned modeOf(const std::string& path)
{
    struct stat st { };
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(IniPreferences, MissingFileReadsAsDefaultsAndTheFirstSetMakesItPrivate)
{
    TempFolder dir;
    // Neither folder on this path exists yet, so the first write must create both.
    const std::string path = dir.file("config/japanese-lesson-player/preferences.ini");
    LogCapture log;
    IniPreferences prefs(path);
    EXPECT_EQ(PlaybackPreferences::speed(prefs), 1.0);
    EXPECT_FALSE(PlaybackPreferences::rising(prefs));
    // Reading defaults from a missing file must leave the folder empty, with no file and no
    // subfolders.
    EXPECT_TRUE(dir.entries().empty()) << "reading made something";

    ASSERT_TRUE(PlaybackPreferences::setSpeed(prefs, 0.8).ok());
    ASSERT_TRUE(PlaybackPreferences::setRising(prefs, true).ok());
    // Each set rewrites the file; keys appear in the order they were first set, true is written as
    // "on", and each line ends in a newline.
    EXPECT_EQ(dir.read("config/japanese-lesson-player/preferences.ini"), "speed=0.8\nrising=on\n");
    // Folders created on the way are 0700 and the file is 0600, whatever the process umask would
    // give.
    EXPECT_EQ(modeOf(dir.file("config")), 0700u);
    EXPECT_EQ(modeOf(dir.file("config/japanese-lesson-player")), 0700u);
    EXPECT_EQ(modeOf(path), 0600u);
    // Each read and each write logs one line, and the reads show why the default was used.
    EXPECT_THAT(log.lines,
        ElementsAre("prefs.read speed = 1.0 (default: no file)", "prefs.read rising = off (default: no file)",
            "prefs.write speed = 0.8: ok", "prefs.write rising = on: ok"));

    // A fresh instance on the same path must read back what the first one wrote.
    IniPreferences again(path);
    EXPECT_EQ(PlaybackPreferences::speed(again), 0.8);
    EXPECT_TRUE(PlaybackPreferences::rising(again));
}

TEST(IniPreferences, ReadsEntriesAndIgnoresDamagedLines)
{
    TempFolder dir;
    // Mixes leading bytes before a comment, CRLF endings, padding around key and value, a repeated
    // key, a section header, an empty key, a value that is not UTF-8, a semicolon comment and no
    // final newline.
    const std::string file = "\xEF\xBB\xBF# the learner's settings\r\n"
                             "  speed =  1.2 \r\n"
                             "speed=0.6\r\n" // the first line of a key wins
                             "[section]\r\n"
                             "=no key\r\n"
                             "name=\xE5\xAD\xA6\xE7\x94\x9F\r\n" // 学生
                             "bad=\xFF\xFE\r\n"
                             "; another comment\r\n"
                             "rising=TRUE";
    const std::string path = dir.write("preferences.ini", file);
    LogCapture log;
    IniPreferences prefs(path);
    EXPECT_EQ(PlaybackPreferences::speed(prefs), 1.2);
    EXPECT_TRUE(PlaybackPreferences::rising(prefs));
    EXPECT_EQ(prefs.text("name", ""), "学生");
    // A key whose value is not UTF-8 reads as absent, so the fallback is returned.
    EXPECT_EQ(prefs.text("bad", "none"), "none");
    EXPECT_EQ(prefs.text("missing", "fallback"), "fallback");
    // Lines are counted from 1 including comments; the section header is ignored as a line without
    // '=', and the constructor's ignored-line entries come before the reads, which are logged as
    // each value is asked for.
    EXPECT_THAT(log.lines,
        ElementsAre("prefs.ignored " + path + ":4: the line holds no '='",
            "prefs.ignored " + path + ":5: the line has no key before its '='", "prefs.ignored " + path + ":7: the line is not UTF-8 text",
            "prefs.read speed = 1.2", "prefs.read rising = on", "prefs.read name = 学生", "prefs.read bad = none (default: no key)",
            "prefs.read missing = fallback (default: no key)"));
}

TEST(IniPreferences, SetChangesOnlyItsLineAndKeepsWhatOthersWrote)
{
    TempFolder dir;
    // The file holds two speed lines; only the first one counts.
    const std::string path = dir.write("preferences.ini", "\xEF\xBB\xBF# mine\r\nspeed = 1.2 \r\n[odd line]\r\nspeed=0.6\r\ncolour=blue");
    IniPreferences prefs(path);
    // Another copy of the program adds a key after this one read the file.
    dir.write("preferences.ini", dir.read("preferences.ini") + "\r\nlater=yes\r\n");

    ASSERT_TRUE(PlaybackPreferences::setSpeed(prefs, 0.7).ok());
    ASSERT_TRUE(PlaybackPreferences::setRising(prefs, true).ok());
    // Only the first speed line is rewritten, with its padding dropped; the leading bytes,
    // comments, odd line, second speed line and CRLF endings stay, the line added later survives,
    // and the new key goes last with a CRLF ending.
    EXPECT_EQ(dir.read("preferences.ini"),
        "\xEF\xBB\xBF# mine\r\nspeed=0.7\r\n[odd line]\r\nspeed=0.6\r\ncolour=blue\r\nlater=yes\r\nrising=on\r\n");
}

TEST(IniPreferences, UnwritableFolderFailsTheSetButTheValueHoldsForTheSession)
{
    TempFolder dir;
    // Creating a folder under a regular file fails for any user, so the write cannot succeed.
    dir.write("not a folder", "");
    // Root writes into read-only folders: the configuration folder lies under a regular file.
    const std::string path = dir.file("not a folder/japanese-lesson-player/preferences.ini");
    IniPreferences prefs(path);
    LogCapture log;
    const platform::Status set = PlaybackPreferences::setSpeed(prefs, 1.3);
    ASSERT_FALSE(set.ok());
    EXPECT_EQ(set.error().code, platform::Error::Code::WriteFailed);
    EXPECT_THAT(set.error().message, StartsWith("the preferences file " + path + " could not be written: "));
    // The value set this session is still read back even though saving it failed.
    EXPECT_EQ(PlaybackPreferences::speed(prefs), 1.3);
    EXPECT_THAT(log.lines, ElementsAre("prefs.write speed = 1.3: failed: " + set.error().message, "prefs.read speed = 1.3"));
    // The regular file in the way is left empty and untouched.
    EXPECT_EQ(dir.read("not a folder"), "");
}

TEST(IniPreferences, FileThatCannotBeReadIsNeverReplaced)
{
    TempFolder dir;
    ::mkdir(dir.file("preferences.ini").c_str(), 0700); // a folder where the file should be
    LogCapture log;
    IniPreferences prefs(dir.file("preferences.ini"));
    EXPECT_FALSE(PlaybackPreferences::rising(prefs));
    const platform::Status set = PlaybackPreferences::setRising(prefs, true);
    ASSERT_FALSE(set.ok());
    EXPECT_THAT(set.error().message, HasSubstr("it cannot be read, so it is left as it is"));
    EXPECT_THAT(log.lines.front(), StartsWith("prefs.read rising = off (default: file unreadable: it is a folder"));
    // Nothing else is left in the folder: no new file, no copy and no removal of the folder.
    EXPECT_EQ(dir.entries(), std::set<std::string> { "preferences.ini" });
}

TEST(IniPreferences, SetThroughALinkKeepsTheLink)
{
    TempFolder dir;
    dir.write("dotfiles/preferences.ini", "colour=blue\n");
    ASSERT_EQ(::symlink(dir.file("dotfiles/preferences.ini").c_str(), dir.file("preferences.ini").c_str()), 0);
    IniPreferences prefs(dir.file("preferences.ini"));
    ASSERT_TRUE(PlaybackPreferences::setRising(prefs, true).ok());
    struct stat st { };
    ASSERT_EQ(::lstat(dir.file("preferences.ini").c_str(), &st), 0);
    // The set writes through the link into its target instead of replacing the link with a regular
    // file.
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(dir.read("dotfiles/preferences.ini"), "colour=blue\nrising=on\n");
}

TEST(IniPreferences, RefusesKeysAndValuesTheFileCouldNotGiveBack)
{
    TempFolder dir;
    dir.write("preferences.ini", "colour=blue\n");
    IniPreferences prefs(dir.file("preferences.ini"));
    const struct {
        const char* key;
        std::string value;
    } cases[] = {
        { "", "x" },
        { "a=b", "x" },
        { " padded", "x" },
        { "#comment", "x" },
        { ";comment", "x" },
        { "line", "one\ntwo" },
        { "nul", std::string("a\0b", 3) },
        { "blank", " x" },
    };
    // Each case would not read back as given: an empty key, a key holding '=', a padded key,
    // comment markers, a value with a newline or a NUL, and a value with leading space that
    // trimming would lose.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const platform::Status set = prefs.setText(c.key, c.value);
        ASSERT_FALSE(set.ok());
        EXPECT_THAT(set.error().message, StartsWith("the preference cannot be stored: "));
    }
    // The file is unchanged after every refusal.
    EXPECT_EQ(dir.read("preferences.ini"), "colour=blue\n");
}

} // namespace
