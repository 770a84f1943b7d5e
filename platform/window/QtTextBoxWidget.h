// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "platform/window/QtControlWidget.h"

class QLineEdit;
class QTextEdit;

namespace platform {

// A text box: one line (QLineEdit) or several (QTextEdit, plain text). Typing updates the
// control's text and raises "Change"; the view's own updates never echo back. The lines of a
// box of several are an em apart, and a text longer than the box shows a vertical scroll bar.
class QtTextBoxWidget : public QWidget, public QtControlWidget {
public:
    QtTextBoxWidget(Control& control, QWidget* parent);

    QWidget* widget() override { return this; }
    void apply(ControlChange what) override;
    QWidget* focusTarget() override { return m_editor; }

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject*, QEvent* e) override;

private:
    void refresh();
    void formatLines();
    void edited(const QString& text);

    QTextEdit* m_multi = nullptr;
    QLineEdit* m_single = nullptr;
    QWidget* m_editor = nullptr;
    bool m_updating = false;
};

} // namespace platform
