// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/common/LearnerCourse.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include <sys/stat.h>

#include "tests/support/TempFolder.h"

namespace companions {
namespace {

namespace fs = std::filesystem;

// An installed course under FOLDER: read-only files, as a package leaves them, and a player
// that says what it was started with.
struct Installed {
    // A temporary folder holding both the installed course (share/course) and the programs
    // (lib/programs).
    testpaths::TempFolder folder;
    // Members are initialised in declaration order, so folder exists before its file() paths are
    // taken here.
    InstalledCourse paths { folder.file("share/course"), folder.file("lib/programs") };

    Installed()
    {
        // CRLF endings are kept on purpose: the file is later compared byte for byte.
        folder.write("share/course/setting/system.ini", "[study]\r\nkecheng=dext1\r\n");
        folder.write("share/course/data/shuju.dat", std::string(4096, 'd'));
        folder.write("share/course/music/jiben01.mp3", "clip");
        folder.write("share/course/Recorder.wav", "RIFF");
        // A file named main inside the course; its content says it is not copied.
        folder.write("share/course/main", "a program of a build folder, not copied");
        for (const char* program : { "main", "Selvorn", "Tovanel", "Nuvessa" }) {
            const std::string path = folder.write(std::string("lib/programs/") + program, "#!/bin/sh\necho \"$0 $*\"\n");
            // The programs are made executable, for the owner only.
            fs::permissions(path, fs::perms::owner_all);
        }
        // Only files under the course become read-only for everyone; the programs under lib keep
        // their modes.
        for (const auto& e : fs::recursive_directory_iterator(paths.course))
            if (e.is_regular_file())
                fs::permissions(e.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    // The learner's course path under a home folder inside the temp folder; the constructor does
    // not create it.
    std::string learner() const { return folder.file("home/.local/share/japanese-lesson-player/course"); }
};

// Runs COMMAND through the shell and returns its standard output. It returns empty if popen fails,
// and the exit status is ignored.
std::string run(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[512];
        // fgets reads at most 511 characters per call, so long lines arrive in pieces and are
        // joined.
        while (std::fgets(buffer, sizeof buffer, p))
            out += buffer;
        ::pclose(p);
    }
    return out;
}

TEST(LearnerCourseTest, FirstRunCopiesTheCourseWritableWithScriptsForThePrograms)
{
    Installed installed;
    const std::string course = installed.learner();
    // The first run, onto a folder that does not exist yet.
    ASSERT_TRUE(prepareLearnerCourse(installed.paths, course).ok());

    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(course))
        names.insert(fs::relative(e.path(), course).string());
    // Comparing the whole set also proves that no extra entry, such as a leftover working folder,
    // is inside the copy.
    EXPECT_EQ(names,
        (std::set<std::string> { "setting", "setting/system.ini", "data", "data/shuju.dat", "music", "music/jiben01.mp3", "Recorder.wav",
            "main", "Selvorn", "Tovanel", "Nuvessa" }));
    // A 4096-byte file must arrive unchanged.
    EXPECT_EQ(installed.folder.read("home/.local/share/japanese-lesson-player/course/data/shuju.dat"), std::string(4096, 'd'));
    // The copy must be writable even though every source file was read-only.
    EXPECT_EQ(::access((course + "/setting/system.ini").c_str(), W_OK), 0);
    // Nothing but the course is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(course).parent_path()), fs::directory_iterator()), 1);

    // A program started by path from the course folder runs the installed one on that folder.
    EXPECT_EQ(run("cd / && '" + course + "/Selvorn' --log x"), installed.paths.programs + "/Selvorn --folder " + course + " --log x\n");
    // The script receives the absolute course folder even when started by a relative path. Each
    // script echoes "$0 $*", that is, the program path followed by its arguments.
    EXPECT_EQ(run("cd '" + course + "' && ./main"), installed.paths.programs + "/main --folder " + course + "\n");
}

TEST(LearnerCourseTest, LaterRunsKeepTheLearnersFilesAndRenewOnlyTheScripts)
{
    Installed installed;
    const std::string course = installed.learner();
    ASSERT_TRUE(prepareLearnerCourse(installed.paths, course).ok());
    // The learner changes the settings, adds a file, deletes a file and damages one script before
    // the second run.
    std::ofstream(course + "/setting/system.ini", std::ios::binary | std::ios::trunc) << "[study]\r\nkecheng=dext3\r\n";
    std::ofstream(course + "/take.wav") << "mine";
    fs::remove(course + "/music/jiben01.mp3");
    std::ofstream(course + "/Tovanel", std::ios::trunc) << "damaged";

    InstalledCourse moved = installed.paths;
    // A program path with a space and an apostrophe, so the renewed scripts must quote it.
    moved.programs = "/opt/it's here";
    ASSERT_TRUE(prepareLearnerCourse(moved, course).ok());
    // The learner's edits survive, the added file stays, and the deleted clip is not restored.
    EXPECT_EQ(installed.folder.read("home/.local/share/japanese-lesson-player/course/setting/system.ini"), "[study]\r\nkecheng=dext3\r\n");
    EXPECT_TRUE(fs::exists(course + "/take.wav"));
    EXPECT_FALSE(fs::exists(course + "/music/jiben01.mp3"));
    for (const char* program : { "main", "Selvorn", "Tovanel", "Nuvessa" }) {
        SCOPED_TRACE(program);
        // Every script, including the damaged Tovanel, is rewritten for the new program path.
        EXPECT_EQ(installed.folder.read(std::string("home/.local/share/japanese-lesson-player/course/") + program),
            programScript(std::string("/opt/it's here/") + program));
        struct stat st { };
        ASSERT_EQ(::stat((course + "/" + program).c_str(), &st), 0);
        // Only the permission bits are compared, and they must be exactly 0755.
        EXPECT_EQ(st.st_mode & 0777, 0755u);
    }
}

TEST(LearnerCourseTest, ACopyThatCannotBeMadeNamesWhyAndLeavesNothingBehind)
{
    Installed installed;
    // A plain file placed where the failing cases need a folder.
    installed.folder.write("plain-file", "x");
    struct Case {
        const char* name;
        InstalledCourse paths;
        std::string target;
        std::string message;
    };
    // The three cases are a missing install, a data folder that would sit below a file, and a
    // target that is itself a file.
    const std::vector<Case> cases = {
        { "no installed course", { installed.folder.file("nowhere"), installed.paths.programs }, installed.learner(),
            installed.folder.file("nowhere") + ": the installed course is missing" },
        { "data folder under a file", installed.paths, installed.folder.file("plain-file/japanese-lesson-player/course"),
            installed.folder.file("plain-file/japanese-lesson-player") + ": cannot be created" },
        { "course folder is a file", installed.paths, installed.folder.file("plain-file"),
            installed.folder.file("plain-file") + ": is not a folder" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Status prepared = prepareLearnerCourse(c.paths, c.target);
        ASSERT_FALSE(prepared.ok());
        // rfind with position 0 is a prefix test: the message starts with the expected text and
        // may carry more after it.
        EXPECT_EQ(prepared.error().message.rfind(c.message, 0), 0u) << prepared.error().message;
    }
    // None of the failures, including the first one aimed at the real learner path, may create the
    // home folder.
    EXPECT_FALSE(fs::exists(installed.folder.file("home")));
}

TEST(LearnerCourseTest, AFailedCopyRemovesItsHalfMadeFolder)
{
    Installed installed;
    // A file whose name fits below the installed course but not below the (deeper) learner's
    // folder: the copy stops there, whoever runs it.
    const std::string learner = installed.folder.file("home/" + std::string(150, 'h') + "/japanese-lesson-player/course");
    // The length of the hidden working-folder path beside the target, as this test reckons it.
    const std::size_t fresh = fs::path(learner).parent_path().string().size() + std::string("/.course.new-XXXXXX").size();
    // The test picks a length so that fresh + "/" + relative = 4104 characters, past Linux's
    // 4096-byte path limit, while the same name below the installed course stays short.
    const std::size_t relative = 4096 + 8 - fresh - 1;
    std::string name;
    // The name is built from 200-character folders plus a slash, 201 characters each. The loop
    // stops before one more would reach relative, so the final padded component is at most 201
    // characters, under the 255 a single name may have.
    while (name.size() + 201 < relative)
        name += std::string(200, 'n') + "/";
    name += std::string(relative - name.size(), 'f');
    // The source path itself must fit, so the file can be created below the installed course.
    ASSERT_LT(installed.paths.course.size() + 1 + name.size(), 4000u);
    fs::create_directories(fs::path(installed.paths.course) / fs::path(name).parent_path());
    std::ofstream(fs::path(installed.paths.course) / name) << "x";

    const platform::Status prepared = prepareLearnerCourse(installed.paths, learner);
    ASSERT_FALSE(prepared.ok());
    EXPECT_NE(prepared.error().message.find("cannot be"), std::string::npos) << prepared.error().message;
    const fs::path parent = fs::path(learner).parent_path();
    // The parent folder exists but is empty: the partial copy was removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(parent), fs::directory_iterator()), 0);
}

TEST(LearnerCourseTest, TheDataHomeFollowsTheEnvironment)
{
    // An absolute first argument is used as given. A relative or missing one falls back to the
    // home folder plus /.local/share. With neither value, the result is empty.
    EXPECT_EQ(dataHomeOf("/data", "/home/me"), "/data");
    EXPECT_EQ(dataHomeOf("relative", "/home/me"), "/home/me/.local/share");
    EXPECT_EQ(dataHomeOf(nullptr, "/home/me"), "/home/me/.local/share");
    EXPECT_EQ(dataHomeOf(nullptr, nullptr), "");
    EXPECT_EQ(learnerCourseFolder("/data"), "/data/japanese-lesson-player/course");
}

} // namespace
} // namespace companions
