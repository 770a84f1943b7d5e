// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/QtSurfaceWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QTimer>

#include "platform/draw/QtDraw.h"
#include "platform/window/CustomControl.h"
#include "platform/window/Form.h"
#include "platform/window/QtFormSupport.h"

namespace platform {

QtSurfaceWidget::QtSurfaceWidget(CustomControl& control, QWidget* parent)
    : QWidget(parent)
    , QtControlWidget(control)
    , m_control(control)
{
    setMouseTracking(true);
    setFocusPolicy(control.takesFocus() ? Qt::StrongFocus : Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QtSurfaceWidget::apply(ControlChange what)
{
    if (what == ControlChange::Shape)
        shapeChanged();
    else
        QtControlWidget::apply(what);
}

void QtSurfaceWidget::shapeChanged()
{
    const Surface* mask = m_control.shapeMask();
    if (!mask || mask->isNull()) {
        clearMask();
        return;
    }
    // The outline: every run of pixels whose colour is not the key.
    const Argb key = m_control.shapeKey() & 0x00FFFFFFu;
    QRegion outline;
    for (int y = 0; y < mask->height(); ++y) {
        int start = -1;
        for (int x = 0; x <= mask->width(); ++x) {
            const bool inside = x < mask->width() && (mask->pixel(x, y) & 0x00FFFFFFu) != key;
            if (inside && start < 0)
                start = x;
            if (!inside && start >= 0) {
                outline += QRect(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    // An outline with no pixel at all must still hide the whole control.
    setMask(outline.isEmpty() ? QRegion(-1, -1, 1, 1) : outline);
}

bool QtSurfaceWidget::event(QEvent* e)
{
    // The pointer leaves the control's window when it moves off it, and when the window is
    // hidden (with its frame or the whole window), disabled, or covered by a widget or window
    // shown over it (the window system sends a leave then).
    if (e->type() == QEvent::Leave || e->type() == QEvent::Hide || (e->type() == QEvent::EnabledChange && !isEnabled()))
        reportLeave();
    return QWidget::event(e);
}

void QtSurfaceWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const Surface& s = m_control.hosted().surface();
    if (!s.isNull())
        p.drawImage(0, 0, imageOf(s));
}

void QtSurfaceWidget::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    m_control.deliverMouseDown(buttonOf(e->button()), shiftMask(e->modifiers()), p.x(), p.y());
}

void QtSurfaceWidget::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    m_control.deliverMouseMove(buttonMask(e->buttons()), shiftMask(e->modifiers()), p.x(), p.y());
}

void QtSurfaceWidget::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    const bool inside = rect().contains(p) && (mask().isEmpty() || mask().contains(p));
    m_control.deliverMouseUp(buttonOf(e->button()), shiftMask(e->modifiers()), p.x(), p.y(), inside);
}

void QtSurfaceWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A second press in quick succession is a press like any other.
    mousePressEvent(e);
}

void QtSurfaceWidget::keyPressEvent(QKeyEvent* e)
{
    m_control.deliverKeyDown(virtualKey(e->key()), shiftMask(e->modifiers()));
    const QString text = e->text();
    if (text.size() == 1 && text.at(0).unicode() < 128 && text.at(0).unicode() >= 8)
        m_control.deliverKeyPress(text.at(0).unicode());
}

void QtSurfaceWidget::wheelEvent(QWheelEvent* e)
{
    // A notch is 15 degrees (120 eighths); a fine wheel's small turns add up to notches.
    m_wheelEighths += e->angleDelta().y();
    const int steps = m_wheelEighths / 120;
    m_wheelEighths -= steps * 120;
    m_control.deliverMouseWheel(steps);
    e->accept();
}

void QtSurfaceWidget::keyReleaseEvent(QKeyEvent* e)
{
    if (!e->isAutoRepeat())
        m_control.deliverKeyUp(virtualKey(e->key()), shiftMask(e->modifiers()));
}

void QtSurfaceWidget::focusInEvent(QFocusEvent* e)
{
    if (!followsActivation(e))
        m_control.form().setFocus(&m_control);
}

void QtSurfaceWidget::focusOutEvent(QFocusEvent* e)
{
    // Only the window holding the keyboard, or nobody, means no control has the focus.
    const QWidget* now = QApplication::focusWidget();
    if (!followsActivation(e) && m_control.hasFocus() && (!now || now->isWindow()))
        m_control.form().setFocus(nullptr);
}

// The control then asks whether the pointer is still over its window, which Qt has settled
// by the time the event that caused the report has been handled.
void QtSurfaceWidget::reportLeave()
{
    if (m_leavePending)
        return;
    m_leavePending = true;
    QTimer::singleShot(0, this, [this] {
        m_leavePending = false;
        m_control.deliverPointerLeft();
    });
}

} // namespace platform
