// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>

namespace platform {

class ListView;

// The rows of a ListView for a Qt item view, read straight from the control: its columns'
// headers, each row's text and sub-items, the small icon of its first column, and the
// Japanese glyph forms for the first column's text.
class QtListModel : public QAbstractTableModel {
public:
    explicit QtListModel(ListView& list)
        : m_list(list)
    {
    }

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The rows changed: every view of the model reads them again.
    void reset();

private:
    ListView& m_list;
};

} // namespace platform
