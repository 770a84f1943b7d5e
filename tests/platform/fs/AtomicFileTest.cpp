// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fs/AtomicFile.h"

#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/fs/Folders.h"
#include "platform/fs/TimeName.h"
#include "tests/platform/fs/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::AtomicWrite;
using platform::Error;
using platform::writeFileAtomically;
using testing::HasSubstr;
using testpaths::TempFolder;

// Returns the permission bits, special bits included; the stat result is not checked, so a failed
// stat leaves the zeroed struct and gives 0.
unsigned modeOf(const std::string& path)
{
    struct stat st { };
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(AtomicFile, WritesAndReplacesWithTheModeAskedFor)
{
    TempFolder dir;
    const std::string path = dir.file("kept.bin");
    // The content has an embedded NUL and is seven bytes long, which checks that the write keeps
    // binary data whole.
    ASSERT_TRUE(writeFileAtomically(path, std::string("one\0two", 7), AtomicWrite { 0600, true }).ok());
    EXPECT_EQ(dir.read("kept.bin"), std::string("one\0two", 7));
    EXPECT_EQ(modeOf(path), 0600u);
    // Default options replace the file and give mode 0644, not the mode of the file they replace.
    ASSERT_TRUE(writeFileAtomically(path, "three").ok());
    EXPECT_EQ(dir.read("kept.bin"), "three");
    EXPECT_EQ(modeOf(path), 0644u);
    EXPECT_EQ(dir.entries(), std::set<std::string> { "kept.bin" }); // no temporary file stays
}

TEST(AtomicFile, WithoutReplaceAnExistingFileStays)
{
    TempFolder dir;
    dir.write("kept.bin", "old");
    // With replace off, an existing file is a failure and is not overwritten.
    const platform::Status written = writeFileAtomically(dir.file("kept.bin"), "new", AtomicWrite { 0600, false });
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().code, Error::Code::WriteFailed);
    EXPECT_THAT(written.error().message, HasSubstr(dir.file("kept.bin")));
    EXPECT_THAT(written.error().message, HasSubstr("already exists"));
    EXPECT_EQ(dir.read("kept.bin"), "old");
    EXPECT_EQ(dir.entries(), std::set<std::string> { "kept.bin" });
}

// Root writes into read-only folders, so an unwritable place is a folder under a regular
// file, and a full disk is a limit on the size of files the process may write.
TEST(AtomicFile, FailureNamesTheFileAndLeavesNothingBehind)
{
    TempFolder dir;
    dir.write("a file", "");
    dir.write("kept.bin", "old");
    {
        SCOPED_TRACE("folder under a file");
        // The folder in this path is a regular file, so nothing can be created there.
        const platform::Status written = writeFileAtomically(dir.file("a file/kept.bin"), "new");
        ASSERT_FALSE(written.ok());
        EXPECT_THAT(written.error().message, HasSubstr(dir.file("a file/kept.bin") + " could not be written"));
        EXPECT_THAT(written.error().message, HasSubstr("not a folder"));
    }
    {
        SCOPED_TRACE("the disk fills while writing");
        // The limit lasts for this scope; 5000 bytes cannot fit under 1000, so the write fails
        // part way through.
        fstest::FileSizeLimit limit(1000);
        const platform::Status written = writeFileAtomically(dir.file("kept.bin"), std::string(5000, 'x'));
        ASSERT_FALSE(written.ok());
        EXPECT_THAT(written.error().message, HasSubstr(dir.file("kept.bin") + " could not be written: writing failed"));
    }
    // After both failures the old content is still in place and no temporary file is left.
    EXPECT_EQ(dir.read("kept.bin"), "old");
    EXPECT_EQ(dir.entries(), (std::set<std::string> { "a file", "kept.bin" }));
}

TEST(Folders, MakesMissingFoldersPrivateAndLeavesExistingOnes)
{
    TempFolder dir;
    ::mkdir(dir.file("open").c_str(), 0755);
    ASSERT_TRUE(platform::makeFolders(dir.file("open/a/b")).ok());
    EXPECT_EQ(modeOf(dir.file("open")), 0755u);
    // Folders that makeFolders creates get 0700.
    EXPECT_EQ(modeOf(dir.file("open/a")), 0700u);
    EXPECT_EQ(modeOf(dir.file("open/a/b")), 0700u);
    // Asking again for folders that already exist succeeds, trailing slash included.
    EXPECT_TRUE(platform::makeFolders(dir.file("open/a/b/")).ok());

    dir.write("open/file", "");
    const platform::Status made = platform::makeFolders(dir.file("open/file/c"));
    ASSERT_FALSE(made.ok());
    // The failure names the part of the path that is a file.
    EXPECT_THAT(made.error().message, HasSubstr(dir.file("open/file")));
}

TEST(TimeName, NamesTheUtcSecondAndReadsItBack)
{
    using namespace std::chrono;
    const sys_seconds when = sys_days(2024y / 5 / 1) + 12h + 30min + 45s;
    // The name drops the 999 ms, because only whole seconds are named.
    EXPECT_EQ(platform::TimeName::of(when + 999ms), "20240501T123045Z");
    // The name is read from the start of the text, and the suffix after it is ignored.
    EXPECT_EQ(platform::TimeName::parse("20240501T123045Z_002.flac"), system_clock::time_point(when));
    // Each rejected name breaks the form in one way: no trailing Z, month 13, hour 25, separators,
    // or a letter in the year.
    for (const char* bad : { "", "20240501T123045", "20241301T123045Z", "20240501T253045Z", "2024-05-01T12:30:45Z", "x0240501T123045Z" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(platform::TimeName::parse(bad).has_value());
    }
}

} // namespace
