// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"
#include "platform/store/MdbLessonSource.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One table asked of a lesson file: its name and the columns wanted, both found by name
// without regard to ASCII case.
struct TableRequest {
    std::string table;
    std::vector<std::string> columns;
};

// What a lesson file holds of one asked table: whether the file has it at all, and every row
// in stored order, each the cells of the asked columns in the order asked, as UTF-8 text (a
// Null cell reads as "", numbers and dates in libmdb's text forms).
struct TableContent {
    bool present = false;
    std::vector<std::vector<std::string>> rows;
    bool operator==(const TableContent&) const = default;
};

// Reads whole tables of the lesson file at PATH, as the lesson store reads its parts: the
// file is checked first (checkJet4File), then read through libmdb in a child process with
// the limits of OPTIONS, so that a damaged file ends in an Error naming the file, never in a
// crash or a hang. A table the file lacks comes back as not present; a present table that
// lacks one of the asked columns fails. One child reads every asked table.
Result<std::vector<TableContent>> readLessonTables(
    const std::string& path, const std::vector<TableRequest>& requests, const MdbLessonSourceOptions& options = {});

// The same read in this process (only for a file that passed checkJet4File, where a crash
// cannot take the program down), and its result encoded as bytes to cross from a child
// process; decodeTables gives nothing for bytes that are not a whole encoded result.
Result<std::vector<TableContent>> readTablesWithMdb(const std::string& path, const std::vector<TableRequest>& requests);
std::string readTablesEncoded(const std::string& path, const std::vector<TableRequest>& requests);
std::optional<Result<std::vector<TableContent>>> decodeTables(std::string_view bytes);

} // namespace platform
