// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/ListView.h"

namespace platform {

// The list view is one of the controls that can take the keyboard focus, so the window may give it
// focus by click or Tab.
ListView::ListView(Form& form, std::string name, int index)
    : Control(form, ControlKind::ListView, std::move(name), index)
{
    setTakesFocus(true);
}

void ListView::addColumn(const std::string& header, int width)
{
    m_columns.push_back({ header, width });
    notify(ControlChange::Columns);
}

void ListView::rowsChanged()
{
    // Only the first change since the view last called rowsShown() sends a Rows notice; adding 50
    // rows in a row sends one notice.
    if (m_rowsReported)
        return;
    m_rowsReported = true;
    notify(ControlChange::Rows);
}

int ListView::addRow(std::string text, int icon)
{
    Row row { std::move(text), icon, {} };
    row.subItems.reserve(3);
    m_rows.push_back(std::move(row));
    rowsChanged();
    // The new row is last, so its 1-based number equals the new count: the first row added to an
    // empty list gets 1.
    return rowCount();
}

void ListView::setSubItem(int row, int n, std::string text)
{
    if (row < 1 || row > rowCount() || n < 1)
        return;
    auto& subs = m_rows[static_cast<size_t>(row - 1)].subItems;
    // Setting sub-item 3 on a row with none grows the vector to three, leaving sub-items 1 and 2
    // as empty strings.
    if (subs.size() < static_cast<size_t>(n))
        subs.resize(static_cast<size_t>(n));
    subs[static_cast<size_t>(n - 1)] = std::move(text);
    rowsChanged();
}

void ListView::clear()
{
    m_rows.clear();
    m_selected = 0;
    rowsChanged();
    notify(ControlChange::Selection);
}

std::string ListView::cell(int row, int n) const
{
    if (row < 1 || row > rowCount() || n < 0)
        return {};
    const Row& r = m_rows[static_cast<size_t>(row - 1)];
    if (n == 0)
        return r.text;
    // Sub-items never set read as empty: a row given only sub-item 1 gives "" for cell(row, 2).
    return static_cast<size_t>(n) <= r.subItems.size() ? r.subItems[static_cast<size_t>(n - 1)] : std::string();
}

void ListView::select(int number)
{
    m_selected = (number >= 1 && number <= rowCount()) ? number : 0;
    notify(ControlChange::Selection);
}

void ListView::selectedByUser(int number)
{
    // Same bounds as select(), but no notice, since the move came from the view itself.
    m_selected = (number >= 1 && number <= rowCount()) ? number : 0;
}

void ListView::setIcons(std::vector<Picture> icons)
{
    m_icons = std::move(icons);
    // Sent directly, not through rowsChanged(), so it goes out even while a Rows notice is
    // pending.
    notify(ControlChange::Rows);
}

} // namespace platform
