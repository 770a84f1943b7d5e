// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/voice/ContourView.h"

#include <algorithm>
#include <utility>

#include "controls/voice/ContourPainter.h"
#include "platform/window/ControlSite.h"

namespace controls {

void ContourView::resized(int widthPx, int heightPx)
{
    // Negative sizes become zero, and the whole picture is redrawn, since the painter takes its
    // geometry from the surface size.
    m_surface.resize(std::max(0, widthPx), std::max(0, heightPx));
    repaint();
}

void ContourView::setComparison(study::compare::VoiceComparison comparison)
{
    m_comparison = std::move(comparison);
    repaint();
}

void ContourView::clear()
{
    m_comparison.reset();
    repaint();
}

void ContourView::repaint()
{
    // An empty optional reaches the painter as nullptr, which draws the empty state; invalidation
    // is skipped while the view has no site.
    ContourPainter::paint(m_surface, m_comparison ? &*m_comparison : nullptr);
    if (site())
        site()->invalidate();
}

} // namespace controls
