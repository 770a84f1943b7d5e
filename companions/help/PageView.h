// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/draw/Surface.h"
#include "platform/text/TextPage.h"
#include "platform/window/HostedControl.h"

#include <memory>

namespace companions {

// `PageView`, a self-drawn control that shows a page of styled text (platform::TextPage) and
// scrolls it: a scroll bar on its right edge (a thumb to drag, the track above and below it
// to page), the wheel (a line step a notch), and the keys ↑ ↓ (a line), PgUp PgDn and Space (a
// page), Home and End. A press
// anywhere gives it the focus. Keys it does not use are raised as "KeyDown" (with the key
// code), so the window can act on Esc and F1; "Scroll" is raised after every change of the
// position. The page is laid out again at every change of width.
class PageView : public platform::HostedControl {
public:
    static constexpr int kBarWidth = 12; // pixels
    static constexpr int kLineStep = 40; // pixels of a line step
    static constexpr int kMinThumb = 24; // the thumb's least height

    std::string className() const override { return "PageView"; }
    const platform::Surface& surface() const override { return m_surface; }

    // Shows PAGE from its start.
    void setPage(std::unique_ptr<platform::TextPage> page);

    // The position: how far the page is scrolled, from 0 to maxTop() (pixels).
    int top() const { return m_top; }
    int maxTop() const;
    void scrollTo(int top);
    void scrollBy(int delta) { scrollTo(m_top + delta); }
    // A page: the view's height less a line, so that one line stays in sight.
    int pageStep() const;

    // Where the scroll bar's thumb is (empty when the page fits the view).
    platform::Rect thumb() const;

    void resized(int widthPx, int heightPx) override;
    void keyDown(int keyCode, int shift) override;
    void mouseDown(int button, int shift, int x, int y) override;
    void mouseMove(int button, int shift, int x, int y) override;
    void mouseUp(int button, int shift, int x, int y) override;
    // A line step a notch, up for a turn away from the learner.
    void mouseWheel(int steps) override;

private:
    void layOut();
    void redraw();

    platform::Surface m_surface;
    std::unique_ptr<platform::TextPage> m_page;
    int m_top = 0;
    int m_pageHeight = 0;
    bool m_dragging = false;
    int m_grab = 0; // where the thumb was taken, from its top
};

} // namespace companions
