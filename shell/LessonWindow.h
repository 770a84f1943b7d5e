// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "content/CategoryChange.h"
#include "content/LessonData.h"
#include "content/LessonPart.h"
#include "content/Navigation.h"
#include "content/TextPanes.h"
#include "platform/core/Result.h"
#include "shell/Chrome.h"
#include "shell/Keys.h"
#include "shell/WindowControls.h"
#include "shell/WindowServices.h"
#include "study/ItemAudio.h"
#include "study/PassCounter.h"
#include "study/Speed.h"
#include "study/ProgressMonitor.h"
#include "study/StudyMenu.h"
#include "study/StudyModes.h"
#include "study/TakeList.h"
#include "study/TakeReview.h"
#include "study/VoiceRecording.h"
#include "window/EffectSounds.h"
#include "window/WindowState.h"

namespace platform {
class Form;
}

namespace shell {

using WindowState = window::WindowState;

// The lesson window `main` and its taskbar proxy `mirror`: binds the window's controls by
// name, makes each part with the controls and state it works with, wires every event to the
// part that handles it, and runs the start-up (formLoad) and the end (formUnload). The forms
// and back ends are made by the caller; the window owns its state and its parts.
class LessonWindow {
public:
    LessonWindow(platform::Form& main, platform::Form& mirror, WindowServices services);
    ~LessonWindow();

    // Binds the controls, makes the parts and wires the handlers; fails naming a control the
    // form lacks (no part is made then).
    platform::Status bind();

    // The start-up, in its steps; the window is shown when it returns.
    void formLoad();
    // The end: the outline is let go and the program ends at once.
    void formUnload();

    WindowState& state() { return m_state; }
    WindowControls& controls() { return m_controls; }
    const content::LessonData& data() const { return m_data; }
    // The parts, once bound.
    Chrome& chrome() { return *m_chrome; }
    study::ItemAudio& audio() { return *m_audio; }
    study::Speed& speed() { return *m_speed; }

private:
    void makeParts();
    void wire();
    void readSettings();

    platform::Form& m_main;
    platform::Form& m_mirrorForm;
    WindowServices m_io;
    WindowState m_state;
    WindowControls m_controls;
    content::LessonData m_data;
    std::unique_ptr<window::EffectSounds> m_effects;
    std::unique_ptr<content::TextPanes> m_panes;
    std::unique_ptr<content::Navigation> m_navigation;
    std::unique_ptr<content::LessonPart> m_part;
    std::unique_ptr<content::CategoryChange> m_category;
    std::unique_ptr<study::PassCounter> m_passes;
    std::unique_ptr<study::Speed> m_speed;
    std::unique_ptr<study::ItemAudio> m_audio;
    std::unique_ptr<study::StudyModes> m_modes;
    std::unique_ptr<study::VoiceRecording> m_recording;
    std::unique_ptr<study::StudyMenu> m_menu;
    std::unique_ptr<study::ProgressMonitor> m_monitor;
    std::unique_ptr<study::TakeReview> m_review;
    std::unique_ptr<study::TakeList> m_takeList;
    std::unique_ptr<Chrome> m_chrome;
    std::unique_ptr<Keys> m_keys;
    bool m_unloaded = false;
};

} // namespace shell
