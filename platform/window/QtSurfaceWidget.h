// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "platform/window/QtControlWidget.h"

namespace platform {

class CustomControl;

// A self-drawn control: paints its surface, takes its outline as the widget's mask, and
// passes the pointer, keys and focus on to it. It reports the pointer leaving its window
// (moved off, the window hidden, disabled or covered) once the event that caused it has been
// handled.
class QtSurfaceWidget : public QWidget, public QtControlWidget {
public:
    QtSurfaceWidget(CustomControl& control, QWidget* parent);

    QWidget* widget() override { return this; }
    void apply(ControlChange what) override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void shapeChanged();
    void reportLeave();

    CustomControl& m_control;
    bool m_leavePending = false;
    int m_wheelEighths = 0; // of a degree, turned but not yet a whole notch
};

} // namespace platform
