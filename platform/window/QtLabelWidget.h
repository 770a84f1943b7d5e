// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QString>
#include <QWidget>

#include "platform/window/QtControlWidget.h"

namespace platform {

// A caption: its text wrapped at the box's width, its lines an em apart and centred as a block
// in the box's height. A text with more lines than the box holds shows as many as fit, the
// last one ending in "…", and the whole text becomes the label's tool tip (the form's own tool
// tip wins). The label lets the pointer through to what lies under it, so the window shows
// that tool tip (passThroughToolTip()).
class QtLabelWidget : public QWidget, public QtControlWidget {
public:
    QtLabelWidget(Control& control, QWidget* parent);

    QWidget* widget() override { return this; }
    void apply(ControlChange what) override;
    QString passThroughToolTip() const override;

protected:
    void resizeEvent(QResizeEvent*) override { layOut(); }
    void paintEvent(QPaintEvent*) override;

private:
    void refresh();
    void layOut();

    std::vector<QString> m_lines; // the lines shown
    bool m_cut = false; // the text did not fit
};

} // namespace platform
