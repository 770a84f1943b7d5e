// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fakes/FakeSite.h"

namespace fakes {

// Stores the control before calling setSite() and resize(), so the control learns its site before
// its first size and the resize's resized() call reaches it.
void FakeSite::host(platform::HostedControl& control, int widthPx, int heightPx)
{
    m_control = &control;
    control.setSite(this);
    resize(widthPx, heightPx);
}

void FakeSite::resize(int widthPx, int heightPx)
{
    // Fifteen twips per pixel: 40 × 30 px is stored as 600 × 450 twips, and widthPx()/heightPx()
    // divide back by 15.
    widthTwips = widthPx * 15;
    heightTwips = heightPx * 15;
    if (m_control)
        m_control->resized(widthPx, heightPx);
}

void FakeSite::setSizeTwips(int width, int height)
{
    // Like a container, the size is kept in whole pixels; a resize is reported only on change.
    const int wPx = (width + 7) / 15, hPx = (height + 7) / 15;
    // Rounds to the nearest pixel (607 twips gives 614 / 15 = 40 px, 608 gives 41 px), so a
    // request that rounds to the current size sends no resized().
    if (wPx == widthPx() && hPx == heightPx())
        return;
    // resize() stores the twips again from the rounded pixels, so asking for 607 twips leaves 600
    // stored.
    resize(wPx, hPx);
}

void FakeSite::setShape(const platform::Surface* mask, platform::Argb key)
{
    // With no mask, hitTest() accepts the whole rectangle again; a mask that is given is copied,
    // so the caller's surface may change afterwards.
    if (mask) {
        shapeMask = *mask;
        shapeKey = key;
    } else {
        shapeMask.reset();
    }
}

void FakeSite::pointerLeaves(platform::Point p)
{
    // The pointer is marked as away before pointerLeft() runs, so a control that checks
    // isUnderPointer() from it reads false.
    setPointer(p, false);
    if (reportsLeave && m_control)
        m_control->pointerLeft();
}

void FakeSite::setFocus()
{
    ++focusRequests;
    if (m_control)
        m_control->gotFocus();
}

bool FakeSite::hitTest(platform::Point p) const
{
    if (p.x < 0 || p.y < 0 || p.x >= widthPx() || p.y >= heightPx())
        return false;
    if (!shapeMask)
        return true;
    // A pixel past the edge of a mask smaller than the control counts as a hole.
    if (p.x >= shapeMask->width() || p.y >= shapeMask->height())
        return false;
    // Alpha is ignored: a pixel whose RGB equals the key's RGB is a hole, whatever either alpha
    // is.
    return (shapeMask->pixel(p.x, p.y) & 0x00FFFFFFu) != (shapeKey & 0x00FFFFFFu);
}

} // namespace fakes
