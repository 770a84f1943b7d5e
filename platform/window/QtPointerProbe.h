// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window/PointerProbe.h"

class QWidget;

namespace platform {

// The real pointer for the controls of forms shown by Qt views: where it is over a control's
// widget and whether that widget is the one under it, from Qt's own tracking of the window
// system's enter and leave events. The views register each control's widget.
class QtPointerProbe : public PointerProbe {
public:
    Point pointerIn(const Control& control) const override;
    bool isUnderPointer(const Control& control) const override;
    // The self-drawn controls' widgets report leaves (QtSurfaceWidget).
    bool reportsLeave() const override { return true; }

    // The widget that shows CONTROL (nullptr: none any more).
    static void registerWidget(const Control& control, QWidget* widget);

private:
    static QWidget* widgetOf(const Control& control);
};

} // namespace platform
