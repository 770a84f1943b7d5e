// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/LessonData.h"

namespace content {

void LessonData::setDatabaseName(const std::string& path)
{
    m_path = path;
}

void LessonData::setRecordSource(const std::string& query, const std::string& table, const std::string& id)
{
    m_query = query;
    m_table = table;
    m_id = id;
}

bool LessonData::refresh()
{
    // The rows, cursor and error are reset first, so a failed refresh leaves no rows from an
    // earlier query.
    m_rows.clear();
    m_cursor = 0;
    m_error.clear();
    // The file is reopened only when none is open or the path has changed since the last open. The
    // same path reuses the open source.
    if (!m_source || m_openedPath != m_path) {
        // With no opener the source stays null and the refresh fails as unreadable.
        m_source = m_opener ? m_opener(m_path) : nullptr;
        m_openedPath = m_path;
    }
    if (!m_source) {
        m_error = "cannot open the lesson data file \"" + m_path + "\"";
        m_errorCode = platform::Error::Code::Unreadable;
        return false;
    }
    auto rows = m_source->query(m_table, m_id);
    if (!rows) {
        m_error = rows.error().message;
        m_errorCode = rows.error().code;
        return false;
    }
    // The returned rows are taken by move, and the cursor stays at 0 (the first row).
    m_rows = std::move(rows).value();
    return true;
}

void LessonData::fillList(platform::ListView& list, int icon, int& newItem)
{
    while (!eof()) {
        platform::LessonRow& row = m_rows[m_cursor];
        // Each text is moved into the list, so these rows read empty afterwards. newItem keeps
        // only the last row's number.
        newItem = list.addRow(std::move(row.jp), icon);
        list.setSubItem(newItem, 1, std::move(row.cn));
        list.setSubItem(newItem, 2, std::move(row.sound));
        list.setSubItem(newItem, 3, std::move(row.fy));
        moveNext();
    }
}

} // namespace content
