// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "companions/common/CompanionServices.h"
#include "platform/store/LessonCatalog.h"

#include <string>
#include <vector>

namespace platform {
class Control;
class CustomControl;
class Form;
class ListView;
} // namespace platform

namespace companions {

// The course chooser `Selvorn`: lists the lessons of the course's lesson file, the current
// one (the settings' [study] kecheng) selected, and hands over to the lesson player on the
// lesson chosen.
//
// Choosing (Enter or a double click in the list, or the start button) writes [study] kecheng
// (the lesson's code), [study] kewen ("基本课文") and [setting] kechengming (its title, or its
// code when it has none) in one write of the settings file, then starts the course folder's
// lesson player and ends; when the settings cannot be written nothing is written, the
// learner is told why and the chooser stays. Going back (Esc, the back or close button, or the
// window being closed) changes nothing and starts the program the chooser was entered from
// by the settings' [tongji] xuanze: the lesson player for "main" (which the player writes
// before it starts the chooser), the launcher otherwise; then it ends.
//
// A lesson file that cannot be read is told to the learner and leaves an empty list with a
// note in it; the learner can still go back.
class CourseChooser {
public:
    CourseChooser(platform::Form& form, CompanionServices services, platform::LessonCatalog& catalog);

    // Binds the controls by name and wires their handlers; fails naming the controls the
    // window lacks.
    platform::Status bind();
    // Reads the lessons and the current lesson, fills and selects the list, gives it the focus
    // and shows the window.
    void load();

    void choose();
    // CLOSING: the window is being closed, so the chooser ends even when the way back does
    // not open (a button keeps it open to try again).
    void goBack(bool closing = false);

    const std::vector<platform::CourseLesson>& lessons() const { return m_lessons; }

private:
    void listKeyUp(int keyCode);
    void fillList();
    void showNote(const std::string& text);
    // The program to go back to: the player or the launcher.
    std::string backTarget() const;

    platform::Form& m_form;
    CompanionServices m_io;
    platform::LessonCatalog& m_catalog;
    std::vector<platform::CourseLesson> m_lessons;
    platform::ListView* m_list = nullptr;
    platform::Control* m_note = nullptr;
    platform::CustomControl* m_ok = nullptr;
    int m_answerKey = 0; // the key whose next release answers a message box
    bool m_ended = false;
};

// The text of a lesson's row in the list: how many items each part holds
// ("基本 9 · 应用 6 · 单词 12"); parts without items are left out.
std::string describeParts(const platform::CourseLesson& lesson);

} // namespace companions
