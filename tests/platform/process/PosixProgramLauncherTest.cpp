// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/process/PosixProgramLauncher.h"

#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using platform::Error;
using platform::PosixProgramLauncher;
using testpaths::TempFolder;

namespace {

// A sibling program: a shell script that reports its working folder, its own path and its
// argument count into the FIFO "report" of its folder.
std::string writeSibling(const TempFolder& folder, const std::string& name)
{
    // $(pwd) gives the working folder, $0 the path the program was run by, and $# its argument
    // count; "> report" is a relative path, so the script writes into the working folder, which
    // the test expects to be the script's own folder.
    const std::string path = folder.write(name, "#!/bin/sh\necho \"$(pwd) $0 $#\" > report\n");
    ::chmod(path.c_str(), 0755);
    return path;
}

// What the sibling wrote into the FIFO; waits for the sibling's write, not for time (the
// limit only keeps a broken launcher from hanging the test run).
std::string readReport(const TempFolder& folder)
{
    // Opening a FIFO for reading with O_NONBLOCK returns at once even while no writer has it open;
    // a blocking open would wait for the sibling.
    const int fd = ::open(folder.file("report").c_str(), O_RDONLY | O_NONBLOCK);
    std::string text;
    char buffer[512];
    for (;;) {
        pollfd p { fd, POLLIN, 0 };
        // The wait is 30000 ms; a return of 0 means a timeout and a negative return means an
        // error, and either one ends the loop with whatever text was read so far.
        if (::poll(&p, 1, 30000) <= 0)
            break;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // EAGAIN means there is no data yet on the non-blocking descriptor, so the loop goes back
        // to poll.
        if (n < 0 && errno == EAGAIN)
            continue;
        // A return of 0 is end of file, and any other error also stops the read.
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        // echo ends its single line with a newline, so a newline means the report is complete.
        if (text.back() == '\n')
            break;
    }
    ::close(fd);
    return text;
}

} // namespace

TEST(PosixProgramLauncher, StartsTheSiblingDetachedInItsOwnFolder)
{
    struct Case {
        const char* name;
        const char* fileOnDisk;
        const char* pathAsked;
    };
    // The launcher takes a path that ends in .exe: it runs the file as asked, or the same path
    // without .exe, and ".exe" matches in any case.
    const Case cases[] = {
        { "path as given", "Nuvessa.exe", "Nuvessa.exe" },
        { "path without .exe", "Tovanel", "Tovanel.exe" },
        { "any case of .exe", "Lexaro", "Lexaro.EXE" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string sibling = writeSibling(folder, c.fileOnDisk);
        // The FIFO exists before the start, so the sibling's redirect writes into it and does not
        // create a plain file.
        ASSERT_EQ(::mkfifo(folder.file("report").c_str(), 0600), 0);
        PosixProgramLauncher launcher;
        const platform::Status status = launcher.start(folder.file(c.pathAsked));
        ASSERT_TRUE(status.ok()) << status.error().message;
        // For "path without .exe", $0 is the path of the file Tovanel on disk, not the Tovanel.exe
        // that was asked for, and " 0" shows that no arguments were passed.
        EXPECT_EQ(readReport(folder), folder.path().string() + " " + sibling + " 0\n");
        // Detached: the program is no child of ours, and no child of ours is left behind.
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        // With WNOHANG, waitpid returns 0 while any child still runs, and returns -1 with ECHILD
        // only when this process has no children at all.
        EXPECT_EQ(errno, ECHILD);
    }
}

TEST(PosixProgramLauncher, NamesTheProgramItCannotStart)
{
    TempFolder folder;
    // Mode 0644 gives the script no execute permission.
    const std::string plain = folder.write("Plain.exe", "#!/bin/sh\n");
    ::chmod(plain.c_str(), 0644);
    // These eight fixed bytes carry execute permission, but the system refuses to run them, and
    // its error text is expected in the message.
    const std::string windows = folder.write("Windows.exe", std::string("MZ\x90\0\3\0\0\0", 8));
    ::chmod(windows.c_str(), 0755);
    std::filesystem::create_directory(folder.path() / "Folder.exe");
    struct Case {
        const char* name;
        std::string path;
        Error::Code code;
        std::string messagePart;
    };
    const Case cases[] = {
        { "missing", folder.file("Selvorn.exe"), Error::Code::NotFound, "it is missing (nor is " + folder.file("Selvorn") + ")" },
        { "missing, no .exe", folder.file("Selvorn"), Error::Code::NotFound, "it is missing" },
        { "not executable", plain, Error::Code::Unsupported, "not an executable file" },
        { "a folder", folder.file("Folder.exe"), Error::Code::Unsupported, "a folder" },
        { "a file the system cannot run", windows, Error::Code::Other, "Exec format error" },
    };
    // One launcher serves every case, so a failed start must leave it able to try the next one.
    PosixProgramLauncher launcher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Status status = launcher.start(c.path);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().code, c.code);
        // rfind(prefix, 0) == 0 checks that the message begins with the program's path and the
        // fixed wording.
        EXPECT_EQ(status.error().message.rfind("The program " + c.path + " cannot be started: ", 0), 0u) << status.error().message;
        EXPECT_NE(status.error().message.find(c.messagePart), std::string::npos) << status.error().message;
    }
}

TEST(PosixProgramLauncher, LogsEachStart)
{
    TempFolder folder;
    const std::string sibling = writeSibling(folder, "Tovanel");
    ASSERT_EQ(::mkfifo(folder.file("report").c_str(), 0600), 0);
    PosixProgramLauncher launcher;
    // Capture starts after the launcher is built, so only the lines from the two starts are
    // expected.
    testpaths::LogCapture log;
    launcher.start(folder.file("Tovanel.exe"));
    // The sibling's report is awaited so that it has run before the second start; the text itself
    // is not used.
    readReport(folder);
    const platform::Status missing = launcher.start(folder.file("Nuvessa.exe"));
    const std::vector<std::string> expected = {
        "sibling.start " + folder.file("Tovanel.exe") + ": started " + sibling,
        "sibling.start " + folder.file("Nuvessa.exe") + ": failed: " + missing.error().message,
    };
    EXPECT_EQ(log.lines, expected);
}
