// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QWidget>

#include "platform/window/QtControlWidget.h"

namespace platform {

// Keeps the window following the pointer when the window system cannot move it itself: the
// window starts it on a press of a drag handle, the images follow it until the release.
struct HandDrag {
    bool active = false;
    QPoint grabOffset; // the pointer's place on the window when the drag began
};

// A picture that can be clicked: it raises MouseDown, MouseUp and, for a left release over
// it, Click. While the window is dragged by hand it moves the window with the pointer.
class QtImageWidget : public QWidget, public QtControlWidget {
public:
    QtImageWidget(Control& control, HandDrag& drag, QWidget* parent);

    QWidget* widget() override { return this; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    HandDrag& m_drag;
};

} // namespace platform
