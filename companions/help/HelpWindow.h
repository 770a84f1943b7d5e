// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "companions/common/CompanionServices.h"
#include "platform/text/TextPage.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class CustomControl;
class Form;
} // namespace platform

namespace companions {

class PageView;

// Makes the page of the help text (the real one lays out HTML with Qt).
using PageMaker = std::function<std::unique_ptr<platform::TextPage>(const std::string& html)>;

// The help viewer `Nuvessa`: shows the help page (the program's own HTML) in a PageView, with
// buttons for the previous and next page (each disabled at its end) and a close button. Esc
// closes it, from the page or a button. It starts nothing: the window it was opened from
// stays as it was.
class HelpWindow {
public:
    HelpWindow(platform::Form& form, CompanionServices services, PageMaker makePage, std::string html);

    // Binds the controls by name and wires their handlers; fails naming the controls the
    // window lacks.
    platform::Status bind();
    // Lays out the page, shows it from its start and shows the window.
    void load();
    void close();

    PageView& page() const { return *m_page; }

private:
    void updateButtons();

    platform::Form& m_form;
    CompanionServices m_io;
    PageMaker m_makePage;
    std::string m_html;
    PageView* m_page = nullptr;
    platform::CustomControl* m_pageHost = nullptr;
    platform::CustomControl* m_prev = nullptr;
    platform::CustomControl* m_next = nullptr;
    bool m_ended = false;
};

// The help page, built into the program (companions/help/help.html).
const std::string& helpPageHtml();

} // namespace companions
