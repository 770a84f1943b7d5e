// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTreeView>

#include "platform/window/QtControlWidget.h"
#include "platform/window/QtListModel.h"

namespace platform {

class ListView;

// The item list: a table of rows with column headers, one row selected at a time. The
// learner's selection moves reach the control at once; "Click" follows a left click (the
// selection already moved), "DblClick" a double click, "KeyUp" the release of a key. Rows
// added one by one while a handler fills the list are shown once, after the handler.
class QtListViewWidget : public QTreeView, public QtControlWidget {
public:
    QtListViewWidget(ListView& list, QWidget* parent);

    QWidget* widget() override { return this; }
    void apply(ControlChange what) override;
    // Shows the rows now if a rebuild is waiting.
    void flush() override;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void rowsChanged();
    void showSelectedRow();
    void columnsChanged();
    void pictureChanged();

    ListView& m_list;
    QtListModel m_model;
    bool m_updating = false;
    bool m_resetPending = false;
    bool m_pressed = false;
};

} // namespace platform
