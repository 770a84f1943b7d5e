// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"
#include "tools/lib/lessondb/Course.h"
#include "tools/lib/lessondb/Item.h"

#include <string>
#include <string_view>
#include <vector>

namespace lessondb {

// The lesson source: the UTF-8 tab-separated text teachers write.
//
// - An optional UTF-8 byte-order mark, then a header line naming the five columns "id",
//   "jp", "cn", "sound" and "fy" once each, in any order (ASCII case does not matter).
// - Then one item per line, its fields in the header's order, separated by single tabs.
//   Lines end in LF or CR LF; the last line may lack its end. Empty lines are skipped.
// - Inside a field a backslash starts an escape: \t tab, \n line feed, \r carriage return,
//   \\ backslash. Any other backslash sequence, and any other control character, is refused.
// - "id" must not be empty; every other field may be. A field holds at most 255 UTF-16
//   units after unescaping, and only characters of the Basic Multilingual Plane.
//
// - The lesson titles, when given, follow a header line of their own naming the two columns
//   "code" and "title" (in either order, any ASCII case): every further line is one lesson,
//   its course code and its title, neither empty, each code once, with the same escapes and
//   limits as the items. The titles header stands either after the items or as the first
//   line; in the second case the items header follows the titles. (A line of two fields was
//   never an item, so a source without titles reads exactly as before.)
//
// Items and titles come back in source order. Any fault fails the whole source with the
// message "FILE:LINE: what is wrong" (code BadFormat), LINE counting from 1 at the first line.
platform::Result<Course> parseCourseSource(std::string_view text, const std::string& fileName);
// The items alone (the titles are read and checked all the same).
platform::Result<std::vector<Item>> parseSource(std::string_view text, const std::string& fileName);

// Reads and parses the source file at PATH; a file that cannot be read fails with a
// message naming it.
platform::Result<Course> readCourseSource(const std::string& path);
platform::Result<std::vector<Item>> readSource(const std::string& path);

// COURSE written as a lesson source that parseCourseSource reads back as the same course:
// the items header and the items, then (when the course has titles) an empty line, the
// titles header and the titles. Fields are escaped (backslash, tab, line feed, carriage
// return). Fails (BadFormat, naming the item or title by its number from 1) for what a source
// cannot carry: an empty id, code or title, a code titled twice, another control character,
// text that is not UTF-8 of the Basic Multilingual Plane, or a field of more than 255 UTF-16
// units.
platform::Result<std::string> formatSource(const Course& course);

} // namespace lessondb
