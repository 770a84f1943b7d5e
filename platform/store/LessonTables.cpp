// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/LessonTables.h"

#include <cstdint>
#include <cstring>

#include "platform/store/IsolatedRead.h"
#include "platform/store/JetFile.h"
#include "platform/store/MdbReader.h"
#include "platform/store/ResultBytes.h"

namespace platform {
namespace {

using resultbytes::Cursor;
using resultbytes::encodeError;
using resultbytes::putText;
using resultbytes::putU32;

} // namespace

// Reads the requests in order, one full scan of the file per request; the first request that fails
// ends the read with its error, and the tables already read are dropped.
Result<std::vector<TableContent>> readTablesWithMdb(const std::string& path, const std::vector<TableRequest>& requests)
{
    std::vector<TableContent> tables;
    for (const TableRequest& request : requests) {
        TableContent content;
        bool missing = false;
        const std::size_t width = request.columns.size();
        // Passing &missing makes a table the file lacks a success with no rows visited, while a
        // lacking column still fails the scan.
        const Status scanned = scanTableWithMdb(
            path, request.table, request.columns,
            [&](const RowCells& cells) {
                std::vector<std::string> row;
                row.reserve(width);
                // Every asked column is converted for every row, even those a caller will ignore,
                // so each row has exactly `width` cells in the order asked.
                for (std::size_t k = 0; k < width; ++k)
                    row.push_back(cells.text(k));
                content.rows.push_back(std::move(row));
            },
            &missing);
        if (!scanned)
            return scanned.error();
        content.present = !missing;
        tables.push_back(std::move(content));
    }
    return tables;
}

std::string readTablesEncoded(const std::string& path, const std::vector<TableRequest>& requests)
{
    // "T", the table count, then per table: present (0/1), the row count, the cell count per
    // row and the cells as length-prefixed texts; or "E", the code, the message.
    const auto read = readTablesWithMdb(path, requests);
    if (!read)
        return encodeError(read.error());
    std::string out = "T";
    putU32(out, read.value().size());
    for (std::size_t t = 0; t < read.value().size(); ++t) {
        const TableContent& table = read.value()[t];
        putU32(out, table.present ? 1 : 0);
        putU32(out, table.rows.size());
        // The width comes from the request rather than from the rows, so an empty table still
        // records it. Example: one present table of 3 rows by 2 columns encodes as "T", 1, then 1,
        // 3, 2 and six texts.
        putU32(out, requests[t].columns.size());
        for (const auto& row : table.rows)
            for (const std::string& cell : row)
                putText(out, cell);
    }
    return out;
}

std::optional<Result<std::vector<TableContent>>> decodeTables(std::string_view bytes)
{
    return resultbytes::decodeResult<std::vector<TableContent>>(bytes, 'T', [](Cursor& in) -> std::optional<std::vector<TableContent>> {
        std::uint32_t tableCount = 0;
        // Each table needs at least its three 32-bit counts (12 bytes), so a table count the
        // remaining bytes cannot hold fails before `tableCount` tables are allocated.
        if (!in.u32(tableCount) || !in.holds(tableCount, 12))
            return std::nullopt;
        std::vector<TableContent> tables(tableCount);
        for (TableContent& table : tables) {
            std::uint32_t present = 0, rows = 0, width = 0;
            // Each cell is at least its 4-byte length, and the product is taken in 64 bits so that
            // rows × width cannot wrap. With width 0 that check passes on no bytes at all, so rows
            // > 0 is refused separately; otherwise a huge row count would loop without consuming
            // input.
            if (!in.u32(present) || present > 1 || !in.u32(rows) || !in.u32(width) || !in.holds(std::uint64_t { rows } * width, 4)
                || (width == 0 && rows > 0))
                return std::nullopt;
            table.present = present == 1;
            for (std::uint32_t r = 0; r < rows; ++r) {
                std::vector<std::string> row(width);
                for (std::string& cell : row)
                    if (!in.text(cell))
                        return std::nullopt;
                table.rows.push_back(std::move(row));
            }
        }
        return tables;
    });
}

Result<std::vector<TableContent>> readLessonTables(
    const std::string& path, const std::vector<TableRequest>& requests, const MdbLessonSourceOptions& options)
{
    // The file is checked before either path, so the in-process read also only ever sees a file
    // that passed checkJet4File.
    if (Status checked = checkJet4File(path); !checked)
        return checked.error();
    if (!options.isolated)
        return readTablesWithMdb(path, requests);
    const Result<std::string> bytes = runIsolatedRead(
        path, [&] { return readTablesEncoded(path, requests); }, options);
    if (!bytes)
        return bytes.error();
    // Bytes from the child that are not one whole encoded result, such as output cut short, become
    // the unreadable error for the file rather than a partial list.
    if (auto tables = decodeTables(bytes.value()))
        return std::move(*tables);
    return unreadableResult(path);
}

} // namespace platform
