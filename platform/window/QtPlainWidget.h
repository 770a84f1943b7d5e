// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "platform/window/QtControlWidget.h"

namespace platform {

// A frame or picture box: its back colour (unless transparent) and its picture at the top
// left; a container for the widgets of the controls inside it.
class QtPlainWidget : public QWidget, public QtControlWidget {
public:
    QtPlainWidget(Control& control, QWidget* parent)
        : QWidget(parent)
        , QtControlWidget(control)
    {
    }

    QWidget* widget() override { return this; }

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace platform
