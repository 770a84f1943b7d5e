// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Chrome.h"

#include "controls/button/ButtonEx.h"
#include "platform/log/ActionLog.h"
#include "platform/process/ProgramLauncher.h"
#include "platform/window/Form.h"
#include "platform/window/Notices.h"
#include "platform/window/TimerControl.h"
#include "study/ItemAudio.h"
#include "window/EffectSounds.h"
#include "window/LearnerTexts.h"
#include "window/StudyNames.h"

namespace shell {

using window::effect::kClick;
using window::effect::kClique;

void Chrome::loadMirror()
{
    // Following is turned on first, or mirrorTick would return at once; with the proxy in its
    // normal state, that tick shows the lesson window and ends the follow.
    m_following = true;
    m_mirror.setVisible(true);
    mirrorTick();
}

void Chrome::mirrorTick()
{
    // Outside a follow, the proxy's state changes leave the lesson window alone.
    if (!m_following)
        return;
    // While minimised, following stays on, so the later restore is caught by the next tick.
    if (m_mirror.windowState() == platform::Form::WindowState::Minimized) {
        m_main.setWindowState(platform::Form::WindowState::Minimized);
        m_main.setVisible(false);
    }
    // Only a return to the normal state ends the follow; any other state, such as maximised,
    // changes nothing here.
    if (m_mirror.windowState() == platform::Form::WindowState::Normal) {
        m_main.setWindowState(platform::Form::WindowState::Normal);
        m_main.setVisible(true);
        m_following = false;
    }
}

void Chrome::backgroundMouseDown(int button)
{
    // Only the button value 1 starts a system drag of the lesson window.
    if (button == 1)
        m_main.beginSystemMove();
}

void Chrome::minimizeClick()
{
    m_effects.playEffectSound(kClique);
    m_following = true;
    m_mirror.setWindowState(platform::Form::WindowState::Minimized);
    // The proxy's next tick finds it minimised.
    mirrorTick();
}

void Chrome::backToLauncher()
{
    m_effects.playEffectSound(kClique);
    // Following is ended before the window unloads, so the proxy's state changes no longer reach
    // the lesson window.
    m_following = false;
    m_autoPlayState = window::autoplay::kStopped;
    m_audio.halt();
    // The result is not checked: "Tovanel.exe" has no title below, so a failure is only logged,
    // and the window unloads either way.
    startSibling("Tovanel.exe");
    if (m_outside.unloadWindow)
        m_outside.unloadWindow();
}

void Chrome::restFollowReadScreen()
{
    auto& c = m_c;
    c.genduframe->setVisible(false);
    c.selmag[0]->setVisible(false);
    c.selmag[1]->setVisible(true);
    c.selmag[2]->setVisible(true);
    c.selmag[3]->setVisible(false);
    c.selmag[1]->setEnabled(true);
    c.selmag[3]->setEnabled(true);
    c.stopRun->setEnabled(true);
    c.startRun->setEnabled(true);
}

void Chrome::exit1Click()
{
    m_effects.playEffectSound(kClique);
    m_following = false;
    // The run ends here as it does everywhere else: no pause may go on to sound a clip.
    m_c.Timer1->setInterval(0);
    m_autoPlayState = window::autoplay::kStopped;
    m_audio.halt();
    // Only the screen is reset here; the study mode and lesson stay as they are.
    restFollowReadScreen();
}

void Chrome::backbtn1Click()
{
    m_effects.playEffectSound(kClick);
    restFollowReadScreen();
}

void Chrome::helpbtnClick()
{
    m_effects.playEffectSound(kClick);
    startSibling("Nuvessa.exe");
}

bool Chrome::startSibling(const char* fileName)
{
    const std::string path = m_outside.programFolder + "/" + fileName;
    const platform::Status started
        = m_outside.launcher ? m_outside.launcher->start(path) : platform::Status(platform::Error { {}, "no launcher" });
    if (started)
        return true;
    platform::actionlog::write("sibling.failed", started.error().message);
    const std::string name = fileName;
    // Only these three names get a title; any other name, the launcher included, is only logged.
    const char* title = name == "Nuvessa.exe" ? "无法打开帮助"
        : name == "Lexaro.exe"                ? "无法打开日语辞典"
        : name == "Selvorn.exe"               ? "无法打开课程选择"
                                              : nullptr;
    // The learner is told only when there is both a notices service and a title.
    if (m_outside.messages && title)
        m_outside.messages->tell(title, window::programFaultText(started.error().code) + "：\n" + path);
    return false;
}

} // namespace shell
