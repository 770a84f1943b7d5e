// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/QtListViewWidget.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

#include "platform/draw/QtDraw.h"
#include "platform/window/Form.h"
#include "platform/window/ListView.h"
#include "platform/window/QtFormSupport.h"

namespace platform {

QtListViewWidget::QtListViewWidget(ListView& list, QWidget* parent)
    : QTreeView(parent)
    , QtControlWidget(list)
    , m_list(list)
    , m_model(list)
{
    setModel(&m_model);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setIconSize(QSize(12, 12));
    // Control rows count from 1 and 0 means none, so view row 2 reaches the control as 3 and a
    // cleared current index as 0. While m_updating is set, the change comes from the view itself
    // (a rebuild or showSelectedRow), and nothing is reported.
    QObject::connect(selectionModel(), &QItemSelectionModel::currentRowChanged, [this](const QModelIndex& current, const QModelIndex&) {
        if (!m_updating)
            m_list.selectedByUser(current.isValid() ? current.row() + 1 : 0);
    });
}

void QtListViewWidget::apply(ControlChange what)
{
    switch (what) {
    case ControlChange::Text:
    case ControlChange::Font:
    case ControlChange::Colours:
        QtControlWidget::apply(what);
        setFont(qtFont(m_list.font()));
        break;
    case ControlChange::Picture:
        pictureChanged();
        QtControlWidget::apply(what);
        break;
    case ControlChange::Rows: rowsChanged(); break;
    case ControlChange::Selection: showSelectedRow(); break;
    case ControlChange::Columns: columnsChanged(); break;
    default: QtControlWidget::apply(what); break;
    }
}

void QtListViewWidget::rowsChanged()
{
    // Only one rebuild waits at a time, so any number of row changes before the event loop runs
    // lead to a single model reset.
    if (m_resetPending)
        return;
    m_resetPending = true;
    // Filling the list adds rows one by one; the view rebuilds once, after the handler.
    QTimer::singleShot(0, this, [this] { flush(); });
}

void QtListViewWidget::flush()
{
    // A flush called directly runs the waiting rebuild early, and the timer's later call then
    // finds nothing pending and returns.
    if (!m_resetPending)
        return;
    m_resetPending = false;
    // Resetting the model moves the current index, and that move must not reach the control as a
    // selection by the learner.
    m_updating = true;
    m_model.reset();
    m_updating = false;
    // The flag is already cleared here, because showSelectedRow returns at once while a rebuild is
    // pending.
    m_list.rowsShown();
    showSelectedRow();
}

void QtListViewWidget::showSelectedRow()
{
    // Until the rebuild, the model may hold fewer rows than the control, so the selection waits
    // for flush, which calls this again.
    if (m_resetPending)
        return;
    m_updating = true;
    const int row = m_list.selectedRow();
    // For example, row 3 of 5 selects view row 2; row 0, or row 6 of 5, clears the selection
    // instead.
    if (row >= 1 && row <= m_model.rowCount({})) {
        const QModelIndex idx = m_model.index(row - 1, 0);
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(idx);
    } else {
        selectionModel()->clearSelection();
    }
    m_updating = false;
}

void QtListViewWidget::columnsChanged()
{
    // Unlike rows, columns rebuild at once, and each width is then set from the control's width
    // through px.
    m_model.reset();
    for (size_t i = 0; i < m_list.columns().size(); ++i)
        setColumnWidth(static_cast<int>(i), px(m_list.columns()[i].width));
}

void QtListViewWidget::pictureChanged()
{
    QPalette pal = palette();
    // A picture fills the list's base as a brush, tiled by Qt behind the rows; without one the
    // base is white.
    if (m_list.picture().hasImage())
        pal.setBrush(QPalette::Base, QBrush(QPixmap::fromImage(imageOf(m_list.picture().image()))));
    else
        pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
}

void QtListViewWidget::focusInEvent(QFocusEvent* e)
{
    QTreeView::focusInEvent(e);
    if (!followsActivation(e))
        m_list.form().setFocus(&m_list);
}

void QtListViewWidget::mousePressEvent(QMouseEvent* e)
{
    QTreeView::mousePressEvent(e);
    m_pressed = true;
}

void QtListViewWidget::mouseReleaseEvent(QMouseEvent* e)
{
    QTreeView::mouseReleaseEvent(e);
    // A release raises "Click" only when the press also landed in this list, so a drag that starts
    // elsewhere raises nothing.
    if (m_pressed && e->button() == Qt::LeftButton)
        m_list.raise("Click");
    m_pressed = false;
}

void QtListViewWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTreeView::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        m_list.raise("DblClick");
}

void QtListViewWidget::keyReleaseEvent(QKeyEvent* e)
{
    QTreeView::keyReleaseEvent(e);
    // A held key sends repeated releases, which are skipped so that it raises one "KeyUp".
    if (e->isAutoRepeat())
        return;
    ControlEvent ev { "KeyUp" };
    ev.keyCode = virtualKey(e->key());
    ev.shift = shiftMask(e->modifiers());
    m_list.raise(ev);
}

} // namespace platform
