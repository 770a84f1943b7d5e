// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lib/lessondb/SourceFormat.h"

#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "tools/lib/lessondb/Utf.h"

namespace lessondb {
namespace {

using platform::Error;

constexpr std::array<const char*, 5> kColumns = { "id", "jp", "cn", "sound", "fy" };

// Maps a canonical column index to the Item member it fills. Any index from 4 up lands on fy, so
// callers pass only indexes taken from kColumns.
std::string& field(Item& item, std::size_t column)
{
    switch (column) {
    case 0: return item.id;
    case 1: return item.jp;
    case 2: return item.cn;
    case 3: return item.sound;
    default: return item.fy;
    }
}

// Folds only A to Z to lower case; every other byte must match exactly, so "ID" equals "id" but a
// non-ASCII name matches only itself.
bool sameAsciiCaseless(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Splits on every tab and always yields at least one field: "" gives one empty field, "a\t\tb"
// gives "a", "" and "b", and a trailing tab adds an empty last field. The views point into LINE,
// so LINE must outlive them.
std::vector<std::string_view> splitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

// The titles header: exactly the two columns "code" and "title", in either order.
std::optional<std::array<std::size_t, 2>> titleHeaderOrder(const std::vector<std::string_view>& names)
{
    // The array gives the source position of the code field, then of the title field, so
    // "Title\tCODE" yields {1, 0}.
    if (names.size() != 2)
        return std::nullopt;
    if (sameAsciiCaseless(names[0], "code") && sameAsciiCaseless(names[1], "title"))
        return std::array<std::size_t, 2> { 0, 1 };
    if (sameAsciiCaseless(names[0], "title") && sameAsciiCaseless(names[1], "code"))
        return std::array<std::size_t, 2> { 1, 0 };
    return std::nullopt;
}

// Whether NAMES are the five item columns, each once.
bool isItemHeader(const std::vector<std::string_view>& names)
{
    // Unlike readHeader this only answers yes or no, so titleLine can test a line for being the
    // items header without raising a fault when it is not.
    if (names.size() != kColumns.size())
        return false;
    std::array<bool, kColumns.size()> seen {};
    for (std::string_view name : names) {
        std::size_t column = 0;
        while (column < kColumns.size() && !sameAsciiCaseless(name, kColumns[column]))
            ++column;
        if (column == kColumns.size() || seen[column])
            return false;
        seen[column] = true;
    }
    return true;
}

// Reports faults as "FILE:LINE: message".
class Reader {
public:
    // Keeps a reference to FILENAME, so that string must outlive the Reader. parseCourseSource
    // meets this because its fileName outlives the parser it builds.
    explicit Reader(const std::string& fileName)
        : m_fileName(fileName)
    {
    }

    Error fault(std::size_t line, const std::string& message) const
    {
        return Error { Error::Code::BadFormat, m_fileName + ":" + std::to_string(line) + ": " + message };
    }

    // The header's column order: the item column (0..4) of each source field.
    std::optional<Error> readHeader(std::string_view line, std::size_t lineNumber, std::vector<std::size_t>& order) const
    {
        // The first unknown or repeated name stops the scan, so ORDER may already hold part of the
        // header when a fault comes back.
        std::array<bool, kColumns.size()> seen {};
        for (std::string_view name : splitTabs(line)) {
            std::size_t column = 0;
            while (column < kColumns.size() && !sameAsciiCaseless(name, kColumns[column]))
                ++column;
            if (column == kColumns.size())
                return fault(lineNumber, "unknown column \"" + std::string(name) + "\" (the columns are id, jp, cn, sound, fy)");
            if (seen[column])
                return fault(lineNumber, "column \"" + std::string(kColumns[column]) + "\" named twice");
            seen[column] = true;
            order.push_back(column);
        }
        // Checked only after the whole line, so a header "id\tjp\tcn\tfy" is reported as missing
        // "sound".
        for (std::size_t column = 0; column < kColumns.size(); ++column)
            if (!seen[column])
                return fault(lineNumber, "missing column \"" + std::string(kColumns[column]) + "\"");
        return std::nullopt;
    }

    // RAW with its escapes resolved, checked against what a text column holds.
    std::optional<Error> readField(std::string_view raw, std::size_t line, const char* column, std::string& out) const
    {
        out.clear();
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (c == '\\') {
                // A backslash at the very end of RAW reads as '\0' and so gets the unknown-escape
                // fault. The source bytes a, backslash, t, b become a, tab, b.
                const char next = i + 1 < raw.size() ? raw[++i] : '\0';
                const char resolved = next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next == '\\' ? '\\' : '\0';
                if (resolved == '\0')
                    return fault(
                        line, std::string("field \"") + column + "\": unknown escape after a backslash (write \\t, \\n, \\r or \\\\)");
                out.push_back(resolved);
            } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                return fault(line,
                    std::string("field \"") + column + "\": control character " + std::to_string(static_cast<int>(c))
                        + " (write tabs and line breaks as \\t, \\n, \\r)");
            } else {
                out.push_back(c);
            }
        }
        // The limit counts UTF-16 units after unescaping, not bytes. For example, 100 CJK
        // characters take 300 UTF-8 bytes but only 100 units, so they pass, and the escape \t
        // counts as one unit.
        const std::size_t units = toUtf16(out).size();
        if (units > kMaxTextUnits)
            return fault(line,
                std::string("field \"") + column + "\" is " + std::to_string(units) + " characters long; a text column holds at most 255");
        return std::nullopt;
    }

private:
    const std::string& m_fileName;
};

// The lines of a source, in turn: the byte-order mark and line ends taken off.
class Lines {
public:
    explicit Lines(std::string_view text)
    {
        if (text.substr(0, 3) == "\xEF\xBB\xBF")
            text.remove_prefix(3);
        m_rest = text;
    }
    // Stops once the text is used up, so a final line feed adds no empty line: "a\nb\n" and "a\nb"
    // both give two lines.
    bool next(std::string_view& line)
    {
        if (m_rest.empty())
            return false;
        ++m_number;
        const std::size_t end = m_rest.find('\n');
        line = m_rest.substr(0, end);
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        // Only the one CR before the LF is removed, so LF and CR LF endings give the same line.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }
    std::size_t number() const { return m_number; }

private:
    std::string_view m_rest;
    std::size_t m_number = 0;
};

// Reads the source line by line into a course. The items and the titles each start with
// their own header; the first line is one of the two headers.
class CourseParser {
public:
    explicit CourseParser(const std::string& fileName)
        : m_reader(fileName)
    {
    }

    platform::Result<Course> parse(std::string_view text)
    {
        Lines lines(text);
        std::string_view line;
        bool first = true;
        while (lines.next(line)) {
            const std::size_t number = lines.number();
            Utf8Problem problem;
            // The whole line is checked before splitting, the header too. The byte offset in the
            // message counts from 1 within the line, not within the field.
            if (!checkStorableUtf8(line, problem))
                return m_reader.fault(number, problem.what + " at byte " + std::to_string(problem.offset + 1) + " of the line");
            // The first line is never skipped for being empty, so an empty first line is read as a
            // header and fails as the unknown column "".
            if (first) {
                first = false;
                if (auto error = firstLine(line, number))
                    return *error;
                continue;
            }
            if (line.empty())
                continue;
            const std::vector<std::string_view> fields = splitTabs(line);
            // m_inTitles picks the reader for each line. It turns on at a titles header and turns
            // off again only when titleLine meets the items header.
            std::optional<Error> error = m_inTitles ? titleLine(line, fields, number) : itemLine(fields, number);
            if (error)
                return *error;
        }
        // Reached only when the text has no line at all, such as an empty file or a lone
        // byte-order mark.
        if (first)
            return m_reader.fault(1, "no header line (the columns are id, jp, cn, sound, fy)");
        // A source that opens with the titles header must still bring an items header. A header
        // with no items after it passes and gives a course without items.
        if (m_itemOrder.empty())
            return m_reader.fault(1, "no header line of items (the columns are id, jp, cn, sound, fy) after the lesson titles");
        return std::move(m_course);
    }

private:
    std::optional<Error> firstLine(std::string_view line, std::size_t number)
    {
        if (const auto order = titleHeaderOrder(splitTabs(line))) {
            startTitles(*order);
            return std::nullopt;
        }
        return m_reader.readHeader(line, number, m_itemOrder);
    }

    // The titles vector is created here, even if it stays empty; itemLine relies on it to refuse a
    // second titles header.
    void startTitles(std::array<std::size_t, 2> order)
    {
        m_titleOrder = order;
        m_inTitles = true;
        m_course.titles.emplace();
    }

    std::optional<Error> itemLine(const std::vector<std::string_view>& fields, std::size_t number)
    {
        // Each item line is first tested as a titles header, so a two-field line with the names
        // code and title never becomes an item.
        if (const auto order = titleHeaderOrder(fields)) {
            if (m_course.titles)
                return m_reader.fault(number, "a second header of lesson titles (code, title)");
            startTitles(*order);
            return std::nullopt;
        }
        // After a successful readHeader, m_itemOrder holds five entries. So "a\tb\tc" is reported
        // as 3 fields against 5.
        if (fields.size() != m_itemOrder.size())
            return m_reader.fault(number,
                "the line has " + std::to_string(fields.size()) + " fields; the header names " + std::to_string(m_itemOrder.size()));
        Item item;
        // Source field i fills canonical column m_itemOrder[i]. With the header
        // "jp\tid\tcn\tsound\tfy", the first field fills item.jp and the second fills item.id.
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (auto error = m_reader.readField(fields[i], number, kColumns[m_itemOrder[i]], field(item, m_itemOrder[i])))
                return error;
        if (item.id.empty())
            return m_reader.fault(number, "empty id");
        m_course.items.push_back(std::move(item));
        return std::nullopt;
    }

    std::optional<Error> titleLine(std::string_view line, const std::vector<std::string_view>& fields, std::size_t number)
    {
        // The items header is recognised here only while none has been read, that is, only when
        // the titles came first. After the items it is just a five-field line and fails the count
        // below.
        if (m_itemOrder.empty() && isItemHeader(fields)) {
            m_inTitles = false;
            return m_reader.readHeader(line, number, m_itemOrder);
        }
        if (fields.size() != 2)
            return m_reader.fault(number, "the line has " + std::to_string(fields.size()) + " fields; the header of lesson titles names 2");
        LessonTitle title;
        if (auto error = m_reader.readField(fields[m_titleOrder[0]], number, "code", title.code))
            return error;
        if (auto error = m_reader.readField(fields[m_titleOrder[1]], number, "title", title.title))
            return error;
        if (title.code.empty())
            return m_reader.fault(number, "empty lesson code");
        if (title.title.empty())
            return m_reader.fault(number, "empty title for the lesson \"" + title.code + "\"");
        // Codes are compared byte for byte after unescaping. The map keeps the line where each
        // code was first titled, so the fault can point back to it.
        if (const auto [at, fresh] = m_titleLines.try_emplace(title.code, number); !fresh)
            return m_reader.fault(
                number, "the lesson \"" + title.code + "\" has a title already (line " + std::to_string(at->second) + ")");
        m_course.titles->push_back(std::move(title));
        return std::nullopt;
    }

    Reader m_reader;
    Course m_course;
    std::vector<std::size_t> m_itemOrder; // empty until the items header is read
    std::array<std::size_t, 2> m_titleOrder { 0, 1 };
    std::map<std::string, std::size_t> m_titleLines;
    bool m_inTitles = false;
};

// TEXT as a source field: escapes for the characters that need them; nothing when a
// character cannot be written at all.
std::optional<std::string> escapeField(std::string_view text)
{
    // Reverses readField's escapes, so "a<tab>b" becomes a, backslash, t, b. Any other control
    // byte has no escape, so nothing is returned.
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                return std::nullopt;
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

platform::Result<Course> parseCourseSource(std::string_view text, const std::string& fileName)
{
    return CourseParser(fileName).parse(text);
}

platform::Result<std::vector<Item>> parseSource(std::string_view text, const std::string& fileName)
{
    // The titles are parsed and checked before they are dropped, so a bad titles section fails
    // this call as well.
    auto course = parseCourseSource(text, fileName);
    if (!course)
        return course.error();
    return std::move(course.value().items);
}

platform::Result<Course> readCourseSource(const std::string& path)
{
    // Binary mode leaves CR bytes in place, so Lines alone deals with CR LF endings.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Error { Error::Code::NotFound, path + ": cannot open the lesson source" };
    std::ostringstream content;
    content << in.rdbuf();
    // Only a stream error counts as unreadable. An empty file reads as "" and then fails for
    // having no header line.
    if (in.bad())
        return Error { Error::Code::Unreadable, path + ": cannot read the lesson source" };
    return parseCourseSource(content.str(), path);
}

platform::Result<std::vector<Item>> readSource(const std::string& path)
{
    auto course = readCourseSource(path);
    if (!course)
        return course.error();
    return std::move(course.value().items);
}

platform::Result<std::string> formatSource(const Course& course)
{
    // These faults name an item or title by its number from 1, not a file line, e.g. "item 3,
    // field \"cn\": ...".
    const auto fault = [](const std::string& where, const std::string& what) {
        return Error { Error::Code::BadFormat, where + ": " + what };
    };
    // Checks TEXT as a field of WHERE and appends it.
    const auto put = [&](std::string& out, const std::string& text, const std::string& where) -> std::optional<Error> {
        Utf8Problem problem;
        if (!checkStorableUtf8(text, problem))
            return fault(where, problem.what + " at byte " + std::to_string(problem.offset + 1));
        const auto escaped = escapeField(text);
        if (!escaped)
            return fault(where, "holds a control character a lesson source cannot carry");
        // Measured on the unescaped text, as readField measures after resolving escapes. The
        // escaped form may be longer.
        if (const std::size_t units = toUtf16(text).size(); units > kMaxTextUnits)
            return fault(where, "is " + std::to_string(units) + " characters long; a source field holds at most 255");
        out += *escaped;
        return std::nullopt;
    };

    // Items are always written under the canonical header, whatever column order they were read
    // with, and the header is written even when there are no items.
    std::string out = "id\tjp\tcn\tsound\tfy\n";
    for (std::size_t i = 0; i < course.items.size(); ++i) {
        const Item& item = course.items[i];
        const std::string where = "item " + std::to_string(i + 1);
        if (item.id.empty())
            return fault(where, "empty id");
        const std::array<std::pair<const std::string*, const char*>, 5> fields
            = { { { &item.id, "id" }, { &item.jp, "jp" }, { &item.cn, "cn" }, { &item.sound, "sound" }, { &item.fy, "fy" } } };
        for (const auto& [text, column] : fields) {
            if (column != kColumns[0])
                out += '\t';
            if (auto error = put(out, *text, where + ", field \"" + column + "\""))
                return *error;
        }
        out += '\n';
    }
    // Absent titles give no titles section. A present but empty list still gets the titles header,
    // which parseCourseSource reads back as an empty list that is present.
    if (!course.titles)
        return out;
    // The empty line only separates the sections, since the parser skips empty lines.
    out += "\ncode\ttitle\n";
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < course.titles->size(); ++i) {
        const LessonTitle& title = (*course.titles)[i];
        const std::string where = "lesson title " + std::to_string(i + 1);
        if (title.code.empty())
            return fault(where, "empty lesson code");
        if (title.title.empty())
            return fault(where, "empty title for the lesson \"" + title.code + "\"");
        // Checked with the same rule as titleLine, so the output never holds a duplicate that
        // parseCourseSource would refuse.
        if (!seen.try_emplace(title.code, i + 1).second)
            return fault(where, "the lesson \"" + title.code + "\" has a title already");
        if (auto error = put(out, title.code, where + ", field \"code\""))
            return *error;
        out += '\t';
        if (auto error = put(out, title.title, where + ", field \"title\""))
            return *error;
        out += '\n';
    }
    return out;
}

} // namespace lessondb
