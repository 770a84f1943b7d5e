// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/EffectPlayer.h"
#include "platform/audio/ItemPlayer.h"
#include "platform/draw/Picture.h"
#include "platform/process/ProgramLauncher.h"
#include "platform/record/RecordingDevice.h"
#include "platform/settings/ProfileFile.h"
#include "platform/store/LessonSource.h"
#include "platform/history/PracticeHistory.h"
#include "platform/takes/TakeStore.h"
#include "platform/user/Preferences.h"
#include "platform/voice/VoiceAnalyser.h"
#include "platform/window/Form.h"
#include "platform/window/Notices.h"

namespace shell {

// The platform back ends the lesson window works with; the window owns none of them.
struct WindowServices {
    std::string programFolder; // the folder of the program (or --folder), without a trailing separator
    platform::ItemPlayer* wmp = nullptr;
    platform::EffectPlayer* effects = nullptr;
    platform::RecordingDevice* mmc = nullptr;
    platform::ProgramLauncher* launcher = nullptr;
    platform::Notices* messages = nullptr;
    // The learner's own preferences (speed, rising); null: they hold for the session only.
    platform::Preferences* preferences = nullptr;
    // The learner's kept takes and practice history, and the voice analysis that compares a
    // take with its model; each may be null, and that part of the window is then missing.
    platform::TakeStore* takes = nullptr;
    std::string takesFolder;
    platform::PracticeHistory* history = nullptr;
    const platform::voice::VoiceAnalyser* analyser = nullptr;
    // The window of an item's kept takes; null: the takes can only be heard as they are made.
    platform::Form* takesForm = nullptr;
    // The time a take is made at (the clock of the system unless a test sets it).
    std::function<std::chrono::system_clock::time_point()> now;
    // Opens the settings file at a path (the start-up and the study menu each name it).
    std::function<std::unique_ptr<platform::ProfileFile>(const std::string& path)> openProfile;
    // Opens the lesson data file at a path.
    std::function<std::unique_ptr<platform::LessonSource>(const std::string& path)> openStore;
    // Ends the program at once (every window closes, no further handler runs).
    std::function<void()> endProgram;
    // A picture of the window's artwork by name (an empty picture when there is none).
    std::function<platform::Picture(const std::string& name)> loadPicture;
};

} // namespace shell
