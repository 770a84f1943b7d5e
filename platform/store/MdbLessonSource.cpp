// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/MdbLessonSource.h"

#include <utility>

#include "platform/log/ActionLog.h"
#include "platform/store/IsolatedRead.h"
#include "platform/store/JetFile.h"
#include "platform/store/MdbReader.h"

namespace platform {

MdbLessonSource::MdbLessonSource(std::string path, MdbLessonSourceOptions options)
    : m_path(std::move(path))
    , m_options(std::move(options))
{
}

// Every call is logged, success or failure, with the row count or the error message, and the
// result is returned unchanged.
Result<std::vector<LessonRow>> MdbLessonSource::query(const std::string& table, const std::string& id)
{
    Result<std::vector<LessonRow>> result = read(table, id);
    std::string detail = table + " \"" + id + "\": ";
    detail += result ? std::to_string(result.value().size()) + " rows" : "failed: " + result.error().message;
    actionlog::write("store.query", detail);
    return result;
}

Result<std::vector<LessonRow>> MdbLessonSource::read(const std::string& table, const std::string& id) const
{
    // The file is checked again on every read and nothing is kept between calls, so a file
    // replaced since the last query is read as it now is.
    if (Status checked = checkJet4File(m_path); !checked)
        return checked.error();
    if (!m_options.isolated)
        return readLessonRowsWithMdb(m_path, table, m_options.columns, id);

    const Result<std::string> bytes = runIsolatedRead(
        m_path, [&] { return readLessonRowsEncoded(m_path, table, m_options.columns, id); }, m_options);
    if (!bytes)
        return bytes.error();
    if (auto rows = decodeRows(bytes.value()))
        return std::move(*rows);
    // Child output that does not decode as a whole result is reported as an unreadable file.
    return unreadableResult(m_path);
}

} // namespace platform
