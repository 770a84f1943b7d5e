// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "companions/common/CompanionServices.h"

namespace platform {
class Control;
class Form;
} // namespace platform

namespace companions {

// The launcher `Tovanel`: the learner's home window, where the lesson player's back and close
// buttons lead. It shows the current lesson's title (the settings' [setting] kechengming) and
// offers four buttons:
// - 学习课文: starts the lesson player and ends;
// - 课程选择: writes [tongji] xuanze = "Tovanel" (so that the chooser's way back leads here),
//   starts the course chooser and ends (a failed write is logged; the chooser starts all the
//   same and then leads back to the launcher anyway);
// - 使用帮助: starts the help viewer; the launcher stays;
// - 退出 (and the close button): ends.
// A program that cannot be started is told to the learner and the launcher stays. F1 opens
// the help from any button.
class HomeWindow {
public:
    HomeWindow(platform::Form& form, CompanionServices services);

    // Binds the controls by name and wires their handlers; fails naming the controls the
    // window lacks.
    platform::Status bind();
    // Shows the current lesson and the window.
    void load();

    void startLessons();
    void chooseCourse();
    void openHelp();
    void quit();

private:
    platform::Form& m_form;
    CompanionServices m_io;
    platform::Control* m_title = nullptr;
    bool m_ended = false;
};

} // namespace companions
