// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/QtListModel.h"

#include <algorithm>

#include <QPixmap>

#include "platform/draw/QtDraw.h"
#include "platform/window/ListView.h"
#include "platform/window/QtFormSupport.h"

namespace platform {

int QtListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invisible root has rows, so no item has children.
    return parent.isValid() ? 0 : m_list.rowCount();
}

int QtListModel::columnCount(const QModelIndex& parent) const
{
    // One column is reported even when the list defines none, so the items still show.
    return parent.isValid() ? 0 : std::max(1, static_cast<int>(m_list.columns().size()));
}

QVariant QtListModel::data(const QModelIndex& index, int role) const
{
    // The list's rows count from 1 and the model's from 0, so model row 0 is list row 1.
    const int row = index.row() + 1;
    if (role == Qt::DisplayRole)
        return qs(m_list.cell(row, index.column()));
    if (role == Qt::DecorationRole && index.column() == 0) {
        const int icon = m_list.row(row).icon;
        const auto& icons = m_list.icons();
        // Icon numbers count from 1 into the list's icons. For example, icon 3 is icons[2]; icon
        // 0, an out-of-range number or an empty picture gives no decoration.
        if (icon >= 1 && icon <= static_cast<int>(icons.size()) && icons[static_cast<size_t>(icon - 1)].hasImage())
            return QPixmap::fromImage(imageOf(icons[static_cast<size_t>(icon - 1)].image()));
    }
    if (role == Qt::FontRole && index.column() == 0)
        return qtFont(withLanguage(m_list.font(), "ja"));
    return {};
}

QVariant QtListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only defined columns have headers; the single fallback column has none.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= static_cast<int>(m_list.columns().size()))
        return {};
    return qs(m_list.columns()[static_cast<size_t>(section)].header);
}

void QtListModel::reset()
{
    // This tells attached views to discard what they hold and reread every row and column from the
    // list.
    beginResetModel();
    endResetModel();
}

} // namespace platform
