// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "companions/common/CourseSettings.h"
#include "platform/process/ProgramLauncher.h"
#include "platform/window/Notices.h"

#include <functional>
#include <string>

namespace companions {

// The programs of a course folder, by the file names they are started under.
inline constexpr const char* kPlayer = "main";
inline constexpr const char* kLauncher = "Tovanel";
inline constexpr const char* kChooser = "Selvorn";
inline constexpr const char* kHelp = "Nuvessa";

// What a companion window works with. The real ones are made in the program's main(); tests
// use fakes. The window does not own them.
struct CompanionServices {
    std::string folder; // the course folder, without a trailing '/'
    platform::ProgramLauncher* launcher = nullptr;
    platform::Notices* notices = nullptr;
    CourseSettings* settings = nullptr;
    std::function<void()> endProgram; // ends the program (the event loop) at once

    // The full path of the course folder's program NAME.
    std::string programPath(const std::string& name) const { return folder + "/" + name; }
    // The full path of the course folder's settings file.
    std::string settingsPath() const { return folder + "/setting/system.ini"; }

    // Starts the course folder's program NAME. When it cannot be started the learner is told,
    // under TITLE, and false comes back.
    bool start(const std::string& name, const std::string& title) const;
    void tell(const std::string& title, const std::string& message) const;
    // How many times the learner has been told something.
    int toldCount() const { return m_told; }

private:
    mutable int m_told = 0;
};

} // namespace companions
