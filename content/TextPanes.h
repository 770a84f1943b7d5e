// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>

#include "window/Hosted.h"

namespace platform {
class ListView;
}

namespace content {

// The text panes and the six display switches. xiantext copies the current row into every
// pane of both screens; each switch shows or hides the texts it governs. A switch's Click
// comes before the box flips its value, so a handler reading 1 is being cleared.
class TextPanes {
public:
    // Everything the panes write or show and hide.
    struct Controls {
        platform::ListView* list = nullptr;
        std::array<window::Control, 2> zhengwentext {}; // main view: Japanese, Chinese
        window::Control jptext = nullptr, cntext = nullptr, jplabel = nullptr, cnlabel = nullptr, fayinlabel = nullptr;
        window::Control listlabel = nullptr, listclabel = nullptr; // row number, number of rows
        std::array<window::Control, 6> fayintext {}; // the pronunciation frames of both screens
        window::CheckBox richeck, hancheck, fycheck; // main view switches
        window::CheckBox riyucheck, cncheck, fycheck1; // follow-read screen switches
    };

    explicit TextPanes(const Controls& controls)
        : m_c(controls)
    {
    }

    // SHOWN runs after every xiantext, once the selected row stands in the panes.
    void setOnShown(std::function<void()> shown) { m_shown = std::move(shown); }

    // Writes the selected row's texts into the panes, the follow-read screen's labels and the
    // pronunciation boxes, and the row counters. With no row selected (an empty part) every
    // pane is emptied and the counters read 0.
    void xiantext();

    // Click handlers of the display switches.
    void richeckClick();
    void hancheckClick();
    void fycheckClick();
    void riyucheckClick();
    void cncheckClick();
    void fycheck1Click();

private:
    Controls m_c;
    std::function<void()> m_shown;
};

} // namespace content
