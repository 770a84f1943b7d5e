// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "platform/window/Control.h"

class QWidget;

namespace platform {

struct HandDrag;

// One control of a form shown by a Qt widget. Each kind of control has a widget class,
// derived from its Qt widget and from this; the form's window makes them (create()), hands
// each the changes of its control (apply()) and asks it what the window needs of it. The
// widget reads the control and never calls the logic except by raising the control's own
// events and moving the form's focus.
class QtControlWidget {
public:
    virtual ~QtControlWidget();
    QtControlWidget(const QtControlWidget&) = delete;
    QtControlWidget& operator=(const QtControlWidget&) = delete;

    // The widget for CONTROL, a child of PARENT, its properties not applied yet; nullptr for
    // controls without a widget (timers, hidden controls). Images follow the window's hand
    // DRAG.
    static QtControlWidget* create(Control& control, QWidget* parent, HandDrag& drag);

    Control& control() const { return m_control; }
    virtual QWidget* widget() = 0;
    // Mirrors one change of the control. The base takes what every kind shows alike: shown or
    // hidden, enabled, place and size, tool tip, pointer shape, and a repaint for the rest.
    virtual void apply(ControlChange what);
    // The widget that takes the keyboard for the control.
    virtual QWidget* focusTarget() { return widget(); }
    // The tool tip the window shows over a widget that lets the pointer through; empty for
    // none.
    virtual QString passThroughToolTip() const { return {}; }
    // Brings up to date what waits to be shown (the window shows for the first time).
    virtual void flush() { }

protected:
    explicit QtControlWidget(Control& control)
        : m_control(control)
    {
    }

private:
    // Takes the keyboard from inside the widget before it is hidden or disabled; otherwise the
    // window would hand it on to the next widget by itself, which is not the form's doing.
    void releaseFocus();

    Control& m_control;
};

} // namespace platform
