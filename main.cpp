// SPDX-License-Identifier: GPL-3.0-or-later
// main: the lesson player. Builds the real platform back ends and hands them to the shell.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backends.h"
#include "platform/Runtime.h"
#include "platform/audio/SdlAudio.h"
#include "platform/draw/Artwork.h"
#include "platform/log/ActionLog.h"
#include "platform/history/SqlitePracticeHistory.h"
#include "platform/takes/SndfileTakeStore.h"
#include "platform/user/IniPreferences.h"
#include "platform/user/UserFolders.h"
#include "platform/voice/AubioVoiceAnalyser.h"
#include "platform/window/FormLoader.h"
#include "platform/window/Notices.h"
#include "platform/window/QtFormView.h"
#include "shell/CommandLine.h"
#include "shell/ControlFactory.h"
#include "shell/LessonWindow.h"
#include "shell/MirrorForm.h"

// The steps run in a fixed order: help is answered first, then the Runtime (the Qt application) is
// created, which everything that draws, measures text or builds a form needs, and only then are
// the options parsed and the forms built.
int main(int argc, char** argv)
{
    // Help needs no display: it is answered before the window system is asked for anything.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::printf("%s\n%s", shell::CommandLine::usage(), shell::CommandLine::help());
            return 0;
        }
    platform::Runtime runtime(argc, argv);
    // The pictures decode in the background while the fonts load here: the lesson window's own,
    // not those of the companion programs or the menu entry's icons, which this program never shows.
    platform::prefetchArtwork([](const std::string& name) {
        // A name starting with any of these prefixes is skipped, so "appicon_48" is not prefetched
        // while "button_ok" is; every other name decodes ahead.
        for (const std::string_view other : { "tovanel", "selvorn", "nuvessa", "appicon_" })
            if (name.starts_with(other))
                return false;
        return true;
    });
    platform::Runtime::prepareFonts();
    // Parsing comes after the Runtime, so it sees argv as QApplication left it: the Qt options
    // QApplication removes from argv never reach the lesson player's parser.
    const shell::CommandLine options = shell::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "main: %s\n%s\n", options.error.c_str(), shell::CommandLine::usage());
        // Exit code 2 marks a command-line error; failures to build the windows below return 1.
        return 2;
    }
    // A log file that cannot be opened is only reported; the program goes on without a log.
    if (!options.logFile.empty() && !platform::actionlog::openFile(options.logFile))
        std::fprintf(stderr, "main: cannot write the log file %s\n", options.logFile.c_str());

    // A --folder option chooses the course folder; without it the program's own folder is used.
    const std::string folder = options.folder.empty() ? platform::Runtime::programFolder() : options.folder;
    platform::actionlog::write("program.start", folder);

    platform::SdlAudio audio;
    platform::AudioBackends sound = audio.createBackends();
    auto launcher = platform::makeProgramLauncher();

    const platform::FormServices services = platform::QtFormView::services();
    auto loaded = platform::loadForm(shell::lessonWindowDescription(), services, shell::makeHostedControl,
        [](const std::string& name) { return platform::loadArtwork(name); });
    if (!loaded) {
        std::fprintf(stderr, "main: %s\n", loaded.error().message.c_str());
        return 1;
    }
    std::unique_ptr<platform::Form> mainForm = std::move(loaded).value();
    std::unique_ptr<platform::Form> mirror = shell::makeMirrorForm(services, mainForm->icon());
    auto takesLoaded = platform::loadForm(shell::takesWindowDescription(), services, shell::makeHostedControl,
        [](const std::string& name) { return platform::loadArtwork(name); });
    if (!takesLoaded) {
        std::fprintf(stderr, "main: %s\n", takesLoaded.error().message.c_str());
        return 1;
    }
    std::unique_ptr<platform::Form> takesForm = std::move(takesLoaded).value();

    // io holds plain pointers into the objects owned by this scope (sound, launcher, forms,
    // preferences, takes, history, analyser); all of them are declared before the window and so
    // outlive it.
    shell::WindowServices io;
    io.takesForm = takesForm.get();
    io.programFolder = folder;
    io.wmp = sound.player.get();
    io.effects = sound.effects.get();
    io.mmc = sound.recorder.get();
    io.launcher = launcher.get();
    io.messages = &platform::qtNotices();
    // The learner's own files: preferences, kept takes, practice history. Without a home
    // folder there are none: the preferences hold for the session, takes play from memory.
    std::unique_ptr<platform::IniPreferences> preferences;
    std::unique_ptr<platform::SndfileTakeStore> takes;
    std::unique_ptr<platform::SqlitePracticeHistory> history;
    // Without user folders, preferences, takes and history stay null, io receives null pointers
    // and takesFolder is left unset.
    if (const auto folders = platform::findUserFolders()) {
        const platform::UserFolders& f = folders.value();
        preferences = std::make_unique<platform::IniPreferences>(f.config + "/" + platform::IniPreferences::kFileName);
        takes = std::make_unique<platform::SndfileTakeStore>(f.data);
        io.takesFolder = f.data + "/takes";
        history = std::make_unique<platform::SqlitePracticeHistory>(f.data + "/" + platform::SqlitePracticeHistory::kFileName);
    }
    io.preferences = preferences.get();
    io.takes = takes.get();
    io.history = history.get();
    const platform::voice::AubioVoiceAnalyser analyser;
    io.analyser = &analyser;
    io.openProfile = [](const std::string& path) { return platform::makeProfileFile(path); };
    io.openStore = [](const std::string& path) { return platform::makeLessonSource(path); };
    io.endProgram = [] { platform::Runtime::quit(0); };
    io.loadPicture = [](const std::string& name) { return platform::loadArtwork(name); };

    platform::QtFormView mainView(*mainForm);
    // The mirror and takes views are built with the main view, so the main view must exist first;
    // the takes view also gets the Tool kind.
    platform::QtFormView mirrorView(*mirror, mainView);
    platform::QtFormView takesView(*takesForm, mainView, platform::QtFormView::Tool {});
    shell::LessonWindow window(*mainForm, *mirror, io);
    // bind must succeed before formLoad runs; a failed bind ends the program with 1 before the
    // event loop starts.
    if (const platform::Status bound = window.bind(); !bound) {
        std::fprintf(stderr, "main: %s\n", bound.error().message.c_str());
        return 1;
    }
    window.formLoad();
    // A missing sound device is told to the learner, but the program still runs.
    if (!audio.hasSound())
        platform::qtNotices().tell("没有声音设备", "找不到可用的声音设备：原音、提示音和录音都无法使用。");
    const int code = runtime.exec();
    // The event loop's exit code is logged and then becomes the process exit code.
    platform::actionlog::write("program.end", std::to_string(code));
    return code;
}
