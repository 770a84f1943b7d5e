// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"
#include "tools/lib/lessondb/TableDefinition.h"

#include <string>
#include <vector>

namespace lessondb {

// One user table and its rows, as the builder stores them.
struct TableRows {
    const TableDefinition& definition;
    const std::vector<std::vector<Value>>& rows;
};

// Builds a whole Jet 4 database holding one or more user tables besides the engine's own
// tables.
//
// Pages: 0 header, 1 the file's free-page map, 2 to 5 the definitions of MSysObjects,
// MSysACEs, MSysQueries and MSysRelationships, 6 every usage map, 7 the catalog rows, then
// for each user table in the order given its definition followed by its data pages in row
// order, then any bitmap pages the usage maps of a large file need. Rows are stored in the
// order given, so that a reader scanning a table returns them in that order. No table
// carries an index. A database of one user table has its definition at page 8.
class DatabaseBuilder {
public:
    // CREATED (days since 1899-12-30) is recorded in the catalog as every object's creation
    // and update time.
    explicit DatabaseBuilder(double created)
        : m_created(created)
    {
    }

    // The file's bytes; fails only when the rows need more pages than a Jet 4 file may hold.
    platform::Result<std::string> build(const std::vector<TableRows>& tables) const;
    platform::Result<std::string> build(const TableDefinition& table, const std::vector<std::vector<Value>>& rows) const
    {
        return build({ TableRows { table, rows } });
    }

private:
    double m_created;
};

} // namespace lessondb
