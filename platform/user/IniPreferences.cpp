// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/IniPreferences.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/AtomicFile.h"
#include "platform/fs/FileError.h"
#include "platform/fs/Folders.h"
#include "platform/log/ActionLog.h"

namespace platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4;
        // a stray continuation byte, or 0xF8 and above, gives 0.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // 0xC0 and 0xC1 could only start an overlong two-byte form, and leads above 0xF4 only code
        // points past 0x10FFFF.
        if (length == 0 || lead == 0xC0 || lead == 0xC1 || lead > 0xF4 || i + length > text.size())
            return false;
        // Keeps the lead's payload bits: 0x7F >> 2 is 0x1F for two bytes, so "é" (C3 A9) gives
        // 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Two-byte overlong forms are already excluded by refusing 0xC0 and 0xC1; three- and
        // four-byte ones are caught here, along with the surrogate values D800 to DFFF.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// One line of the file: where its text lies (without the line end and, on the first line, the
// byte-order mark) and what it holds.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool isEntry = false;
    std::string_view key;
    std::string_view value;
    const char* problem = nullptr; // why a line that is neither entry nor comment is ignored
};

std::vector<Line> linesOf(std::string_view bytes)
{
    std::vector<Line> lines;
    // A byte-order mark is skipped only at the very start of the file, so the first line's begin
    // lies after it.
    std::size_t start = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
    while (start < bytes.size()) {
        const std::size_t newline = bytes.find('\n', start);
        Line line;
        line.begin = start;
        line.end = newline == std::string_view::npos ? bytes.size() : newline;
        // A CR before the LF is left out of the line, so a "\r\n" file reads like a "\n" one and
        // its line ends survive a rewrite.
        if (line.end > line.begin && bytes[line.end - 1] == '\r')
            --line.end;
        const std::string_view text = bytes.substr(line.begin, line.end - line.begin);
        const std::string_view content = trimmed(text);
        const std::size_t equals = content.find('=');
        // Comments and blank lines are judged by the trimmed text, so a line of only spaces counts
        // as blank.
        if (content.empty() || content.front() == '#' || content.front() == ';') {
            // a comment or an empty line
        } else if (!isUtf8(text)) {
            line.problem = "the line is not UTF-8 text";
        } else if (text.find('\0') != std::string_view::npos) {
            line.problem = "the line holds a NUL";
        } else if (equals == std::string_view::npos) {
            line.problem = "the line holds no '='";
        } else if (trimmed(content.substr(0, equals)).empty()) {
            line.problem = "the line has no key before its '='";
        } else {
            line.isEntry = true;
            line.key = trimmed(content.substr(0, equals));
            line.value = trimmed(content.substr(equals + 1));
        }
        // Every line is kept, with a problem or not, so the constructor can number them from 1 in
        // its log.
        lines.push_back(line);
        // A last line without a newline still counts; nothing follows a final newline, so "a=1\n"
        // gives one line.
        if (newline == std::string_view::npos)
            break;
        start = newline + 1;
    }
    return lines;
}

// BYTES with KEY set to VALUE: its first line replaced, or a line added at the end.
std::string withValue(const std::string& bytes, std::string_view key, std::string_view value)
{
    std::string entry;
    entry.append(key).append("=").append(value);
    for (const Line& line : linesOf(bytes))
        if (line.isEntry && line.key == key)
            return bytes.substr(0, line.begin) + entry + bytes.substr(line.end);
    const std::size_t firstEnd = bytes.find('\n');
    // A new line takes the ending of the file's first line; a file with no newline gets "\n", so
    // an empty file becomes "key=value\n".
    const std::string lineEnd = firstEnd != std::string::npos && firstEnd > 0 && bytes[firstEnd - 1] == '\r' ? "\r\n" : "\n";
    std::string out = bytes;
    // A last line that lacks its newline gets one first, so the new entry starts on its own line.
    if (!out.empty() && out.back() != '\n')
        out += lineEnd;
    return out + entry + lineEnd;
}

// The file's bytes (up to kMaxBytes), or the errno that kept them from being read.
struct FileBytes {
    std::string bytes;
    int error = 0; // ENOENT: no file
    bool truncated = false;
    mode_t mode = 0;
};

FileBytes readFile(const std::string& path)
{
    FileBytes file;
    // O_NONBLOCK keeps open from waiting on a FIFO; the regular-file check below then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR (a file where a folder should be in the path) is treated as no file.
        file.error = errno == ENOTDIR ? ENOENT : errno;
        return file;
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // When fstat fails, st stays zeroed, which is not a folder, so EINVAL is reported.
        file.error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return file;
    }
    // The permission bits are kept so that store can give the rewritten file the mode it had.
    file.mode = st.st_mode & 07777;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            file.error = errno;
            break;
        }
        if (n == 0)
            break;
        file.bytes.append(buffer, static_cast<std::size_t>(n));
        // Reading stops at the first chunk that passes kMaxBytes, and the bytes past it are
        // dropped.
        if (file.bytes.size() > IniPreferences::kMaxBytes) {
            file.bytes.resize(IniPreferences::kMaxBytes);
            file.truncated = true;
            break;
        }
    }
    ::close(fd);
    return file;
}

std::string resolved(const std::string& path)
{
    // Writing goes to the resolved path, so a preferences file reached through a symbolic link is
    // written where the link points; a path that cannot be resolved, such as one not yet existing,
    // is used as given.
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return path;
    std::string out(real);
    std::free(real);
    return out;
}

} // namespace

IniPreferences::IniPreferences(std::string path)
    : m_path(std::move(path))
{
    const FileBytes file = readFile(m_path);
    if (file.error == ENOENT) {
        // m_absence is the reason stored() gives for any key the file does not hold.
        m_absence = "no file";
        return;
    }
    if (file.error != 0) {
        m_absence = "file unreadable: " + describeFileError(file.error);
        return;
    }
    m_absence = "no key";
    if (file.truncated)
        actionlog::write("prefs.ignored", m_path + ": larger than 1 MiB; read up to there");
    int number = 0;
    for (const Line& line : linesOf(file.bytes)) {
        ++number;
        if (line.problem)
            actionlog::write("prefs.ignored", m_path + ":" + std::to_string(number) + ": " + line.problem);
        if (line.isEntry)
            m_values.emplace(std::string(line.key), std::string(line.value)); // the first line of a key wins
    }
}

Preferences::Stored IniPreferences::stored(std::string_view key) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return { std::nullopt, m_absence };
    return { found->second, {} };
}

Status IniPreferences::store(std::string_view key, std::string_view value)
{
    m_values.insert_or_assign(std::string(key), std::string(value)); // holds for the session, saved or not
    const auto failure = [&](const std::string& why) {
        return Error { Error::Code::WriteFailed, "the preferences file " + m_path + " could not be written: " + why };
    };
    const std::string target = resolved(m_path);
    if (Status made = makeFolders(folderOf(target)); !made)
        return failure(made.error().message);
    // The file is read again now, so only KEY's line changes; comments and other keys are written
    // back as they are on disk at this moment.
    const FileBytes old = readFile(target);
    if (old.error != 0 && old.error != ENOENT)
        return failure("it cannot be read, so it is left as it is: " + describeFileError(old.error));
    // A cut-off file is never rewritten, because writing it back would drop everything past
    // kMaxBytes.
    if (old.truncated)
        return failure("it is larger than 1 MiB, so it is left as it is");
    // An existing file keeps its mode; a new one is made with 0600.
    Status written = writeFileAtomically(target, withValue(old.bytes, key, value), AtomicWrite { old.error == 0 ? old.mode : 0600u, true });
    if (!written)
        return Error { Error::Code::WriteFailed, "the preferences file " + written.error().message };
    return success();
}

} // namespace platform
