// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "platform/draw/Surface.h"
#include "platform/window/HostedControl.h"
#include "study/compare/VoiceComparison.h"

namespace controls {

// The pitch-contour picture of the repeat-read panel (class name "ContourView"): shows the
// comparison it was last given, drawn by ContourPainter, or the empty state before the first
// take. It paints its whole surface in resized(), setComparison() and clear(), and asks its
// site to show it again after each paint; it takes no input and raises no events.
class ContourView : public platform::HostedControl {
public:
    std::string className() const override { return "ContourView"; }
    const platform::Surface& surface() const override { return m_surface; }
    bool takesFocus() const override { return false; }

    void resized(int widthPx, int heightPx) override;

    // Shows COMPARISON (kept by the view) in place of whatever was shown.
    void setComparison(study::compare::VoiceComparison comparison);
    // Back to the empty state.
    void clear();
    const std::optional<study::compare::VoiceComparison>& comparison() const { return m_comparison; }

private:
    void repaint();

    std::optional<study::compare::VoiceComparison> m_comparison;
    platform::Surface m_surface;
};

} // namespace controls
