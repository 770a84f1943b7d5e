// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/QtImageWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/draw/QtDraw.h"
#include "platform/window/QtFormSupport.h"

namespace platform {

QtImageWidget::QtImageWidget(Control& control, HandDrag& drag, QWidget* parent)
    : QWidget(parent)
    , QtControlWidget(control)
    , m_drag(drag)
{
}

// Draws the control's picture at its natural size from the top-left corner. With no image nothing
// is painted, so only the widget's background shows.
void QtImageWidget::paintEvent(QPaintEvent*)
{
    const Picture& pic = control().picture();
    if (!pic.hasImage())
        return;
    QPainter p(this);
    p.drawImage(0, 0, imageOf(pic.image()));
}

void QtImageWidget::mousePressEvent(QMouseEvent* e)
{
    control().raise(mouseEvent("MouseDown", buttonOf(e->button()), shiftMask(e->modifiers()), e->position()));
}

void QtImageWidget::mouseMoveEvent(QMouseEvent* e)
{
    // The window moves only while a hand drag is active and the left button is held. Its top-left
    // corner becomes the pointer's screen position minus the offset taken when the drag began.
    if (m_drag.active && (e->buttons() & Qt::LeftButton))
        window()->move(e->globalPosition().toPoint() - m_drag.grabOffset);
}

void QtImageWidget::mouseReleaseEvent(QMouseEvent* e)
{
    // The drag ends on any release, before MouseUp is raised. Click follows only for a left
    // release inside the widget, so moving off the picture before releasing cancels it.
    m_drag.active = false;
    control().raise(mouseEvent("MouseUp", buttonOf(e->button()), shiftMask(e->modifiers()), e->position()));
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        control().raise("Click");
}

} // namespace platform
