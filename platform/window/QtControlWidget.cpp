// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/QtControlWidget.h"

#include <QWidget>

#include "platform/draw/QtDraw.h"
#include "platform/window/CustomControl.h"
#include "platform/window/ListView.h"
#include "platform/window/QtFormSupport.h"
#include "platform/window/QtImageWidget.h"
#include "platform/window/QtLabelWidget.h"
#include "platform/window/QtListViewWidget.h"
#include "platform/window/QtPlainWidget.h"
#include "platform/window/QtSurfaceWidget.h"
#include "platform/window/QtTextBoxWidget.h"

namespace platform {

QtControlWidget::~QtControlWidget() = default;

// Chooses the widget class by kind; Frame and PictureBox share the plain widget, and only list
// views and self-drawn controls get their concrete class.
QtControlWidget* QtControlWidget::create(Control& control, QWidget* parent, HandDrag& drag)
{
    switch (control.kind()) {
    case ControlKind::Label: return new QtLabelWidget(control, parent);
    case ControlKind::TextBox: return new QtTextBoxWidget(control, parent);
    case ControlKind::Image: return new QtImageWidget(control, drag, parent);
    case ControlKind::Frame:
    case ControlKind::PictureBox: return new QtPlainWidget(control, parent);
    case ControlKind::ListView: return new QtListViewWidget(static_cast<ListView&>(control), parent);
    case ControlKind::Custom: return new QtSurfaceWidget(static_cast<CustomControl&>(control), parent);
    case ControlKind::Timer:
    // Timers and hidden controls get no widget, so callers must handle a null result.
    case ControlKind::Hidden: break;
    }
    return nullptr;
}

void QtControlWidget::apply(ControlChange what)
{
    QWidget* w = widget();
    const Control& c = m_control;
    switch (what) {
    case ControlChange::Visible:
        // The focus is taken while the widget can still hold it, before setVisible(false) would
        // make the window pass it on by itself.
        if (!c.visible())
            releaseFocus();
        w->setVisible(c.visible());
        break;
    case ControlChange::Enabled:
        if (!c.enabled())
            releaseFocus();
        w->setEnabled(c.enabled());
        break;
    // The control keeps its place in twips; px() turns each of the four values into pixels.
    case ControlChange::Geometry: w->setGeometry(px(c.left()), px(c.top()), px(c.width()), px(c.height())); break;
    case ControlChange::ToolTip: w->setToolTip(qs(c.toolTip())); break;
    // The shape comes from the pointer number, and from the control's icon for the custom number.
    case ControlChange::Pointer: w->setCursor(cursorFor(c.mousePointer(), c.mouseIcon())); break;
    case ControlChange::Text:
    case ControlChange::Font:
    case ControlChange::Colours:
    case ControlChange::Picture:
    // These changes need only a repaint, because the widget reads the control when it paints.
    case ControlChange::Surface: w->update(); break;
    case ControlChange::Shape:
    case ControlChange::Rows:
    case ControlChange::Selection:
    // The base shows none of these; the widget classes of the kinds that have them override
    // apply().
    case ControlChange::Columns: break; // only the kinds that have them show them
    }
}

void QtControlWidget::releaseFocus()
{
    QWidget* w = widget();
    QWidget* top = w->window();
    QWidget* shown = top->focusWidget();
    // Focus goes to the top-level window when it sits in this widget or any child of it, such as a
    // text box inside a frame that is being hidden.
    if (shown && (shown == w || w->isAncestorOf(shown)))
        top->setFocus(Qt::OtherFocusReason);
}

} // namespace platform
