// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/help/PageView.h"

#include <algorithm>

#include "platform/draw/Colour.h"
#include "platform/window/ControlSite.h"

namespace companions {
namespace {

// The lesson window's colours: the list's background, a light and a middle teal.
constexpr platform::Argb kTrack = platform::rgb(0xee, 0xf3, 0xf2);
constexpr platform::Argb kThumb = platform::rgb(0x8c, 0xc9, 0xbf);
constexpr platform::Argb kThumbHeld = platform::rgb(0x4a, 0xa5, 0xa2);

enum Key { kSpace = 32, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36, kUp = 38, kDown = 40 };

} // namespace

void PageView::setPage(std::unique_ptr<platform::TextPage> page)
{
    m_page = std::move(page);
    // A new page always starts at its top; layOut runs before redraw because maxTop and the thumb
    // depend on the page height.
    m_top = 0;
    layOut();
    redraw();
}

int PageView::maxTop() const
{
    // Example: a 1000-pixel page in a 300-pixel view gives 700; a page shorter than the view gives
    // 0.
    return std::max(0, m_pageHeight - m_surface.height());
}

int PageView::pageStep() const
{
    // Example: a 300-pixel view pages by 260; a view of 80 pixels or less pages by kLineStep, so
    // paging always moves.
    return std::max(kLineStep, m_surface.height() - kLineStep);
}

void PageView::scrollTo(int top)
{
    // Targets out of range are clamped, and an unchanged position causes no redraw and no Scroll
    // event, e.g. scrollBy(-40) at the top.
    const int clamped = std::clamp(top, 0, maxTop());
    if (clamped == m_top)
        return;
    m_top = clamped;
    redraw();
    raise(platform::ControlEvent { "Scroll" });
}

platform::Rect PageView::thumb() const
{
    const int height = m_surface.height();
    if (m_pageHeight <= height || height <= 0)
        return {};
    // The thumb's share of the bar matches the visible share of the page, at least kMinThumb; the
    // products use long long. Example: view 300, page 1000 gives height 90 and travel 210, and top
    // 350 of maxTop 700 gives y 105.
    const int thumbHeight = std::max(kMinThumb, static_cast<int>(static_cast<long long>(height) * height / m_pageHeight));
    const int travel = height - thumbHeight;
    const int y = maxTop() > 0 ? static_cast<int>(static_cast<long long>(m_top) * travel / maxTop()) : 0;
    return { m_surface.width() - kBarWidth, y, kBarWidth, thumbHeight };
}

void PageView::resized(int widthPx, int heightPx)
{
    // Sizes below 1 are raised to 1, so the surface is never empty and the text width stays
    // positive.
    m_surface.resize(std::max(widthPx, 1), std::max(heightPx, 1));
    layOut();
    // The new layout can shorten the page, so the position is clamped again; no Scroll event is
    // raised for this change.
    m_top = std::clamp(m_top, 0, maxTop());
    redraw();
}

void PageView::layOut()
{
    // The text gets the width less the scroll bar, at least 1; with no page the height is 0 and
    // nothing scrolls.
    m_pageHeight = m_page ? m_page->layOut(std::max(1, m_surface.width() - kBarWidth)) : 0;
}

void PageView::redraw()
{
    if (m_surface.isNull())
        return;
    const int width = m_surface.width();
    const int height = m_surface.height();
    m_surface.fill(platform::rgb(255, 255, 255));
    if (m_page)
        m_page->draw(m_surface, { 0, 0, width - kBarWidth, height }, m_top);
    const platform::Rect t = thumb();
    // The bar is drawn only when the page is taller than the view, the only case in which thumb is
    // not empty.
    if (t.height > 0) {
        m_surface.fillRect({ width - kBarWidth, 0, kBarWidth, height }, kTrack);
        m_surface.fillRect({ t.x + 2, t.y + 1, t.width - 4, t.height - 2 }, m_dragging ? kThumbHeld : kThumb);
    }
    if (site())
        site()->invalidate();
}

void PageView::keyDown(int keyCode, int shift)
{
    switch (keyCode) {
    // Keys used here return at once; only the others reach the KeyDown event below.
    case kUp: scrollBy(-kLineStep); return;
    case kDown: scrollBy(kLineStep); return;
    case kPageUp: scrollBy(-pageStep()); return;
    case kPageDown:
    case kSpace: scrollBy(pageStep()); return;
    case kHome: scrollTo(0); return;
    case kEnd: scrollTo(maxTop()); return;
    default: break;
    }
    platform::ControlEvent event { "KeyDown" };
    event.keyCode = keyCode;
    event.shift = shift;
    raise(event);
}

void PageView::mouseDown(int button, int, int x, int y)
{
    // The focus is taken on any press, inside or outside the bar.
    if (site())
        site()->setFocus();
    const platform::Rect t = thumb();
    // Only a left press on the bar acts, and only while the page can scroll.
    if (button != 1 || t.height == 0 || x < m_surface.width() - kBarWidth)
        return;
    if (y < t.y) {
        scrollBy(-pageStep());
    } else if (y >= t.y + t.height) {
        scrollBy(pageStep());
    } else {
        m_dragging = true;
        // Keeping the offset within the thumb stops it from jumping to the pointer on the first
        // move.
        m_grab = y - t.y;
        redraw();
    }
}

void PageView::mouseMove(int, int, int, int y)
{
    if (!m_dragging)
        return;
    const platform::Rect t = thumb();
    const int travel = m_surface.height() - t.height;
    if (travel <= 0)
        return;
    const int thumbTop = std::clamp(y - m_grab, 0, travel);
    // The inverse of thumb(), rounded to the nearest pixel by adding travel/2: with travel 210 and
    // maxTop 700, thumb top 105 gives (73500 + 105) / 210 = 350.
    scrollTo(static_cast<int>((static_cast<long long>(thumbTop) * maxTop() + travel / 2) / travel));
}

void PageView::mouseWheel(int steps)
{
    // Positive steps scroll up, one kLineStep each.
    scrollBy(-steps * kLineStep);
}

void PageView::mouseUp(int, int, int, int)
{
    if (!m_dragging)
        return;
    // Redrawn so that the thumb goes back to its resting colour.
    m_dragging = false;
    redraw();
}

} // namespace companions
