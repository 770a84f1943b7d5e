// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings/IniText.h"

namespace platform::ini {

// A lone CR counts as a blank, so the CR at the end of a last line that has no following "\n" is
// trimmed like any other blank; Ctrl-Z (0x1a) is a blank too.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1a';
}

namespace {

// Returns a narrower view of S without copying, so every name and value built from it points into
// the file text and is only valid while that text lives.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Only 'A' to 'Z' change; bytes of 0x80 and above, such as the bytes of a GBK character, stay as
// they are, so sameName compares them exactly.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// One line of the file, as offsets into its text.
struct Line {
    enum class Kind { Section, Key, Other };
    Kind kind = Kind::Other;
    std::size_t begin = 0; // first byte
    std::size_t contentEnd = 0; // end of the line without its break ("\n" or "\r\n")
    std::size_t next = 0; // first byte of the next line
    bool hasBreak = false;
    bool isBlank = true;
    std::string_view name; // section or key name, trimmed
    std::string_view value; // key lines: the value, trimmed
    std::size_t valueStart = 0; // key lines: first byte after '=' and the blanks after it
};

// Walks the lines of a text one at a time (a huge file never becomes a huge list).
class LineReader {
public:
    explicit LineReader(std::string_view text)
        : m_text(text)
    {
    }

    // Example "a=1\r\nb": the first call gives begin 0, contentEnd 3 (the CR dropped) and next 5;
    // the second gives begin 5, contentEnd 6 and hasBreak false. A text ending in "\n" yields no
    // empty last line, because the position then equals the size.
    bool next(Line& line)
    {
        if (m_pos >= m_text.size())
            return false;
        line = Line {};
        line.begin = m_pos;
        const std::size_t newline = m_text.find('\n', m_pos);
        line.hasBreak = newline != std::string_view::npos;
        std::size_t end = line.hasBreak ? newline : m_text.size();
        line.next = line.hasBreak ? newline + 1 : m_text.size();
        // The end > m_pos test keeps an empty line ("\n" alone) from looking at the last byte of
        // the line before it.
        if (line.hasBreak && end > m_pos && m_text[end - 1] == '\r')
            --end;
        line.contentEnd = end;
        m_pos = line.next;
        classify(line);
        return true;
    }

private:
    void classify(Line& line) const
    {
        const std::string_view raw = m_text.substr(line.begin, line.contentEnd - line.begin);
        const std::string_view body = trimmed(raw);
        line.isBlank = body.empty();
        // Both tests use the trimmed body, so an indented ';' line is still a comment; a '[' line
        // without any ']' stays Other and is never read as a key, even if it holds '='.
        if (body.empty() || body.front() == ';')
            return;
        if (body.front() == '[') {
            const std::size_t close = body.rfind(']');
            if (close != std::string_view::npos) {
                line.kind = Line::Kind::Section;
                line.name = trimmed(body.substr(1, close - 1));
            }
            return;
        }
        // The first '=' splits the line, so "a=b=c" has key "a" and value "b=c".
        const std::size_t eq = raw.find('=');
        if (eq == std::string_view::npos)
            return;
        line.kind = Line::Kind::Key;
        line.name = trimmed(raw.substr(0, eq));
        std::size_t start = eq + 1;
        while (start < raw.size() && isBlank(raw[start]))
            ++start;
        // valueStart is an offset into the whole text, not into the line: withValue splices the
        // new value in at that point and keeps every byte before it.
        line.valueStart = line.begin + start;
        line.value = trimmed(raw.substr(start));
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

std::string_view withoutQuotes(std::string_view v)
{
    // size() > 1 leaves a lone quote as it is, and the two ends must be the same quote: "ab' is
    // returned whole.
    if (v.size() > 1 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::string_view lineBreakOf(std::string_view text)
{
    const std::size_t newline = text.find('\n');
    // newline > 0 keeps the index inside the text when the text starts with "\n"; a text with no
    // break at all gets "\r\n".
    if (newline == std::string_view::npos || (newline > 0 && text[newline - 1] == '\r'))
        return "\r\n";
    return "\n";
}

// Where the first section named SECTION lies and what it holds.
struct SectionPlace {
    bool found = false;
    bool hasKey = false;
    Line key; // the first line of the key, when present
    Line lastContent; // the last non-blank line of the section (its header at least)
};

// Key lines before the first section, and in later sections of the same name, are never looked at:
// the loop stops at the first header after the matching section. lastContent starts as the header,
// so an empty section still gives a line to insert after.
SectionPlace locate(std::string_view text, std::string_view section, std::string_view key)
{
    SectionPlace place;
    LineReader reader(text);
    Line line;
    bool inside = false;
    while (reader.next(line)) {
        if (line.kind == Line::Kind::Section) {
            if (inside)
                break; // the first section of that name has ended
            inside = sameName(line.name, section);
            if (inside) {
                place.found = true;
                place.lastContent = line;
            }
            continue;
        }
        if (!inside)
            continue;
        if (!line.isBlank)
            place.lastContent = line;
        if (!place.hasKey && line.kind == Line::Kind::Key && sameName(line.name, key)) {
            place.hasKey = true;
            place.key = line;
        }
    }
    return place;
}

} // namespace

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

std::optional<std::string_view> findValue(std::string_view text, std::string_view section, std::string_view key)
{
    const SectionPlace place = locate(text, section, key);
    if (!place.hasKey)
        return std::nullopt;
    std::string_view value = withoutQuotes(place.key.value);
    // The cut comes after the quotes are taken off: a value "ab\0c" gives "ab".
    return value.substr(0, value.find('\0'));
}

std::string withValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view br = lineBreakOf(text);
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    const SectionPlace place = locate(text, section, key);
    std::string out;
    out.reserve(text.size() + keyLine.size() + section.size() + 8);

    // The bytes from valueStart to contentEnd are replaced, so blanks after the old value go as
    // well, while the line's break stays.
    if (place.hasKey) {
        out.append(text.substr(0, place.key.valueStart));
        out.append(value);
        out.append(text.substr(place.key.contentEnd));
        return out;
    }
    // Example: "[a]\nx=1\n" with key y and value 2 gives "[a]\nx=1\ny=2\n"; from "[a]\nx=1" it
    // gives "[a]\nx=1\ny=2", the break going before the new line. Blank lines after the section's
    // last content stay after the new key.
    if (place.found) {
        const Line& last = place.lastContent;
        out.append(text.substr(0, last.next));
        if (last.hasBreak) {
            out.append(keyLine).append(br);
        } else {
            out.append(br).append(keyLine);
        }
        out.append(text.substr(last.next));
        return out;
    }
    // An empty text counts as ending with a break: section a, key y and value 2 turn it into
    // "[a]\r\ny=2\r\n".
    out.append(text);
    const bool endsWithBreak = text.empty() || text.back() == '\n';
    if (!endsWithBreak)
        out.append(br);
    out.append("[").append(section).append("]").append(br).append(keyLine);
    if (endsWithBreak)
        out.append(br);
    return out;
}

} // namespace platform::ini
