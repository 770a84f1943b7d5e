// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/launcher/HomeWindow.h"

#include "companions/common/WindowChrome.h"
#include "platform/log/ActionLog.h"
#include "platform/window/CustomControl.h"
#include "platform/window/Form.h"

namespace companions {
namespace {

constexpr int kF1 = 112;

} // namespace

HomeWindow::HomeWindow(platform::Form& form, CompanionServices services)
    : m_form(form)
    , m_io(std::move(services))
{
}

platform::Status HomeWindow::bind()
{
    ControlFinder finder(m_form);
    WindowChrome::bind(m_form, finder, "tovanelmag", "minbtn", "exitbtn", [this] { quit(); });
    m_title = finder.find("titlelabel");
    // Each name is paired with a member function, which the Click handler calls through the
    // pointer.
    const std::pair<const char*, void (HomeWindow::*)()> buttons[] = { { "studybtn", &HomeWindow::startLessons },
        { "choosebtn", &HomeWindow::chooseCourse }, { "helpbtn", &HomeWindow::openHelp }, { "quitbtn", &HomeWindow::quit } };
    for (const auto& [name, action] : buttons) {
        auto* button = finder.findAs<platform::CustomControl>(name);
        // The missing button was already noted by findAs; the loop goes on so that result() can
        // list every missing one.
        if (!button)
            continue;
        button->on("Click", [this, action = action](const platform::ControlEvent&) { (this->*action)(); });
        // F1 on any of the four buttons opens help, as the help button does.
        button->on("KeyDown", [this](const platform::ControlEvent& e) {
            if (e.keyCode == kF1)
                openHelp();
        });
    }
    // Handlers are already wired on the buttons that were found, even when bind fails here.
    if (platform::Status found = finder.result(); !found)
        return found;
    m_form.on("Unload", [this](const platform::ControlEvent&) { quit(); });
    return platform::success();
}

void HomeWindow::load()
{
    WindowChrome::shape(m_form);
    // With no settings or an empty course name, the title asks the learner to choose a course.
    const std::string title = m_io.settings ? m_io.settings->read("setting", "kechengming", "") : std::string();
    m_title->setText(title.empty() ? "还没有选择课文：请点「课程选择」" : title);
    m_form.setVisible(true);
    // The focus goes to the study button, whose KeyDown handler makes F1 work at once.
    if (platform::Control* first = m_form.find("studybtn"))
        m_form.setFocus(first);
}

void HomeWindow::startLessons()
{
    // The program ends only once the player has started; otherwise the learner has been told and
    // the window stays for another try.
    if (m_ended || !m_io.start(kPlayer, "无法开始学习"))
        return;
    m_ended = true;
    m_io.endProgram();
}

void HomeWindow::chooseCourse()
{
    if (m_ended)
        return;
    if (m_io.settings) {
        // The launcher's own name is stored before the chooser starts; a failed write is only
        // logged, and the chooser is started anyway.
        const platform::Status written = m_io.settings->writeAll({ { "tongji", "xuanze", kLauncher } });
        if (!written)
            platform::actionlog::write("settings.write.failed", written.error().message);
    }
    if (!m_io.start(kChooser, "无法打开课程选择"))
        return;
    m_ended = true;
    m_io.endProgram();
}

void HomeWindow::openHelp()
{
    // Help runs alongside this window: m_ended is not set and the program goes on, whether or not
    // help started.
    m_io.start(kHelp, "无法打开帮助");
}

void HomeWindow::quit()
{
    // The quit button, the close button and Unload all come here; the guard lets endProgram run
    // only once.
    if (m_ended)
        return;
    m_ended = true;
    m_io.endProgram();
}

} // namespace companions
