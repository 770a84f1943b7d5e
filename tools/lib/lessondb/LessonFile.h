// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"
#include "tools/lib/lessondb/Course.h"
#include "tools/lib/lessondb/Item.h"
#include "tools/lib/lessondb/TableDefinition.h"

#include <string>
#include <vector>

namespace lessondb {

struct WriteOptions {
    // Creation time recorded in the catalog, in days since 1899-12-30 (Access's Date/Time).
    double created = 0.0;
};

// Days since 1899-12-30 for a time in seconds since 1970-01-01 UTC.
double accessDate(long long unixSeconds);

// The lesson table `study`: the Text(255) columns "id", "jp", "cn", "sound" and "fy".
TableDefinition lessonTable();

// The lesson-title table `lessons`: the Text(255) columns "code" and "title".
TableDefinition titlesTable();

// The lesson file (an Access 2000 database) holding ITEMS in the table `study`, in their
// order. Every field is stored as text, an empty one as a zero-length text (never Null).
// Fails (BadFormat, naming the item by its number from 1) when a field is not UTF-8 of the
// Basic Multilingual Plane, holds U+0000 or more than 255 UTF-16 units, or an id is empty.
platform::Result<std::string> encodeLessonFile(const std::vector<Item>& items, const WriteOptions& options);

// The lesson file holding COURSE: its items in `study` as above and, when it has titles,
// the table `lessons` after it with the titles in their order (an empty code or title, or a
// field that cannot be stored, fails as above, naming the title by its number from 1). A
// course without titles gives exactly the file of its items alone.
platform::Result<std::string> encodeCourseFile(const Course& course, const WriteOptions& options);

// Encodes ITEMS and replaces PATH with them atomically: nothing is written when encoding
// fails, and a failed write leaves any earlier file at PATH as it was.
platform::Status writeLessonFile(const std::string& path, const std::vector<Item>& items, const WriteOptions& options);
platform::Status writeCourseFile(const std::string& path, const Course& course, const WriteOptions& options);

// Reads the lesson source at SOURCEPATH and writes its items and titles to OUTPUTPATH as above; a bad
// source fails with the message of the source reader ("FILE:LINE: ...") and writes nothing.
platform::Status convertSource(const std::string& sourcePath, const std::string& outputPath, const WriteOptions& options);

} // namespace lessondb
