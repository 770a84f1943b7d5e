// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/QtPointerProbe.h"

#include <unordered_map>

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QWidget>

namespace platform {
namespace {

// Every control shown by a view.
std::unordered_map<const Control*, QPointer<QWidget>>& widgetRegistry()
{
    static std::unordered_map<const Control*, QPointer<QWidget>> registry;
    return registry;
}

} // namespace

Point QtPointerProbe::pointerIn(const Control& control) const
{
    QWidget* w = widgetOf(control);
    if (!w)
        return { -1000000, -1000000 };
    const QPoint p = w->mapFromGlobal(QCursor::pos());
    return { p.x(), p.y() };
}

bool QtPointerProbe::isUnderPointer(const Control& control) const
{
    QWidget* w = widgetOf(control);
    if (!w || !w->isVisible() || !w->isEnabled() || w->window()->isMinimized())
        return false;
    // Qt tracks which widget the pointer is over from the window system's enter and leave
    // events; asking for the pointer's place would cost a round trip to the window system on
    // every hover check. While a mouse button is held Qt holds the leave back until the
    // release, so then ask where the pointer is.
    if (QApplication::mouseButtons() == Qt::NoButton)
        return w->underMouse();
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    // A disabled window is never the window under the pointer.
    return under == w && under->isEnabled();
}

void QtPointerProbe::registerWidget(const Control& control, QWidget* widget)
{
    if (widget)
        widgetRegistry()[&control] = widget;
    else
        widgetRegistry().erase(&control);
}

QWidget* QtPointerProbe::widgetOf(const Control& control)
{
    auto it = widgetRegistry().find(&control);
    return it == widgetRegistry().end() ? nullptr : it->second.data();
}

} // namespace platform
