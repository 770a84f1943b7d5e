// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fakes/InMemoryLessonSource.h"

namespace fakes {

platform::Result<std::vector<platform::LessonRow>> InMemoryLessonSource::query(const std::string& table, const std::string& id)
{
    // Recorded before the failure check, so failed queries are counted too.
    queries.push_back({ table, id });
    if (m_failure)
        return *m_failure;
    const auto it = m_rows.find(id);
    // The table name is not used in the lookup; an unknown id gives an empty list, not an error.
    return it == m_rows.end() ? std::vector<platform::LessonRow> {} : it->second;
}

} // namespace fakes
