// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/help/HelpWindow.h"

#include "companions/common/WindowChrome.h"
#include "companions/help/PageView.h"
#include "controls/button/ButtonEx.h"
#include "platform/window/CustomControl.h"
#include "platform/window/Form.h"

namespace companions {
namespace {

constexpr int kEscape = 27;

// Only a host holding a ButtonEx is changed, and only when its state differs, so repeated Scroll
// events leave an unchanged button alone.
void setEnabled(platform::CustomControl* host, bool enabled)
{
    if (auto* button = host->as<controls::ButtonEx>(); button && button->Enabled() != enabled)
        button->setEnabled(enabled);
}

} // namespace

HelpWindow::HelpWindow(platform::Form& form, CompanionServices services, PageMaker makePage, std::string html)
    : m_form(form)
    , m_io(std::move(services))
    , m_makePage(std::move(makePage))
    , m_html(std::move(html))
{
}

platform::Status HelpWindow::bind()
{
    ControlFinder finder(m_form);
    // The chrome's controls go through the same finder, so one error lists the missing chrome and
    // page controls together.
    WindowChrome::bind(m_form, finder, "nuvessamag", "minbtn", "exitbtn", [this] { close(); });
    m_pageHost = finder.findAs<platform::CustomControl>("pageview");
    m_page = m_pageHost ? m_pageHost->as<PageView>() : nullptr;
    // A "pageview" host that holds something other than a PageView also counts as missing.
    if (m_pageHost && !m_page)
        finder.note("pageview");
    m_prev = finder.findAs<platform::CustomControl>("prevbtn");
    m_next = finder.findAs<platform::CustomControl>("nextbtn");
    auto* closeButton = finder.findAs<platform::CustomControl>("closebtn");
    // Handlers are wired only once every control is found, so the lambdas below use m_page,
    // m_prev, m_next and closeButton without checks.
    if (platform::Status found = finder.result(); !found)
        return found;

    m_prev->on("Click", [this](const platform::ControlEvent&) { m_page->scrollBy(-m_page->pageStep()); });
    m_next->on("Click", [this](const platform::ControlEvent&) { m_page->scrollBy(m_page->pageStep()); });
    closeButton->on("Click", [this](const platform::ControlEvent&) { close(); });
    // The buttons follow every change of position, from keys, wheel or dragging as well as from
    // the buttons, since PageView raises Scroll for each.
    m_pageHost->on("Scroll", [this](const platform::ControlEvent&) { updateButtons(); });
    // Esc from any of these four closes; PageView passes on only the keys it does not use itself.
    for (platform::CustomControl* control : { m_pageHost, m_prev, m_next, closeButton })
        control->on("KeyDown", [this](const platform::ControlEvent& e) {
            if (e.keyCode == kEscape)
                close();
        });
    // Unloading the form also ends the program; m_ended keeps endProgram from running a second
    // time after a button has closed the window.
    m_form.on("Unload", [this](const platform::ControlEvent&) { close(); });
    return platform::success();
}

void HelpWindow::load()
{
    // The page is set before updateButtons reads its top and maxTop, and the focus goes to the
    // page so that keys scroll at once.
    WindowChrome::shape(m_form);
    m_page->setPage(m_makePage(m_html));
    updateButtons();
    m_form.setVisible(true);
    m_form.setFocus(m_pageHost);
}

void HelpWindow::updateButtons()
{
    // At top 0 the previous button is disabled and at maxTop the next one; a page that fits the
    // view disables both.
    setEnabled(m_prev, m_page->top() > 0);
    setEnabled(m_next, m_page->top() < m_page->maxTop());
}

void HelpWindow::close()
{
    // endProgram runs at most once, whatever mix of buttons, Esc and Unload calls this.
    if (m_ended)
        return;
    m_ended = true;
    m_io.endProgram();
}

} // namespace companions
