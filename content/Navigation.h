// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/Hosted.h"

namespace platform {
class ListView;
}

namespace content {

class TextPanes;

// Moving between the items: the previous/next routines, which count from the row recorded in
// indexlabel (not from the selection; before any row was reached, from row 1, which the list
// shows once filled), and the list's own click and moving keys (arrows, Home, End, Page Up,
// Page Down). On an empty list nothing moves. What a double-click sounds is the audio part's.
class Navigation {
public:
    struct Controls {
        platform::ListView* list = nullptr;
        window::Control indexlabel = nullptr; // the row last reached, as text; empty: none yet
        window::Control soundlabel = nullptr; // the sound name of the current row
    };

    // STUDY_MODE is read when a key is released: the keys refresh the panes only in the
    // listening modes.
    Navigation(const Controls& controls, const int& studyMode, TextPanes& panes)
        : m_c(controls)
        , m_studyMode(studyMode)
        , m_panes(panes)
    {
    }

    void nexti() { step(1); }
    void prei() { step(-1); }
    // When no row was reached since the list was filled, selects row 1 and records it;
    // returns true exactly then (an empty list reaches nothing).
    bool reachFirstRow();

    // The list's Click: records the selected row and its sound name and shows it everywhere.
    void listClick();
    // The list's KeyUp, after the list moved its selection by itself.
    void listKeyUp(int keyCode);

private:
    // Selects row N and records it in indexlabel.
    void reach(int n);
    // Moves DELTA rows from the row recorded in indexlabel (not from the selection).
    void step(int delta);

    Controls m_c;
    const int& m_studyMode;
    TextPanes& m_panes;
};

} // namespace content
