// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/Preferences.h"

#include <charconv>
#include <cmath>

#include "platform/log/ActionLog.h"

namespace platform {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only TEXT is folded to lower case, and only for ASCII letters, so WORD must already be lower
// case: "ON" and "On" match "on".
bool sameWord(std::string_view text, std::string_view word)
{
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

// from_chars must consume the whole text, so "1.0x", " 1", "+1" and "" are refused. It takes no
// locale, so "0,8" is refused too. It accepts "inf" and "nan", which the isfinite check then turns
// away.
std::optional<double> parseNumber(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> parseFlag(std::string_view text)
{
    for (const char* yes : { "on", "true", "yes", "1" })
        if (sameWord(text, yes))
            return true;
    for (const char* no : { "off", "false", "no", "0" })
        if (sameWord(text, no))
            return false;
    return std::nullopt;
}

std::optional<std::string> badKey(std::string_view key)
{
    if (key.empty())
        return "the key is empty";
    // The view is given its length of 4 so that the NUL is part of the set; a plain literal would
    // end at it.
    if (key.find_first_of(std::string_view("=\r\n\0", 4)) != std::string_view::npos)
        return "the key holds '=', a line break or a NUL";
    if (isBlank(key.front()) || isBlank(key.back()))
        return "the key starts or ends with a blank";
    if (key.front() == '#' || key.front() == ';')
        return "the key starts with '#' or ';'";
    return std::nullopt;
}

std::optional<std::string> badValue(std::string_view value)
{
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return "the value holds a line break or a NUL";
    if (!value.empty() && (isBlank(value.front()) || isBlank(value.back())))
        return "the value starts or ends with a blank";
    return std::nullopt;
}

// An empty NOTE means the stored value was used, and then no "(default: …)" is added.
void logRead(std::string_view key, std::string_view value, const std::string& note)
{
    std::string line;
    line.append(key).append(" = ").append(value);
    if (!note.empty())
        line.append(" (default: ").append(note).append(")");
    actionlog::write("prefs.read", line);
}

} // namespace

// to_chars writes the shortest text that reads back as the same double. If it fails, the text
// starts out empty. ".0" is added only when there is no '.', exponent or 'n', and the 'n' covers
// "inf" and "nan". For example, 1 gives "1.0", 0.8 stays "0.8" and 1e30 stays "1e+30".
std::string Preferences::formatNumber(double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    if (text.find_first_of(".eEn") == std::string::npos) // "1" reads better as "1.0"; not "inf", "1e+30"
        text += ".0";
    return text;
}

// The note starts as the store's reason for absence and is replaced when a stored text is refused.
// For example, "2.0" with a max of 1.5 returns FALLBACK and logs "(default: out of range: 2.0)".
// The logged value is the one returned.
double Preferences::number(std::string_view key, double fallback, double min, double max) const
{
    const Stored s = stored(key);
    std::string note = s.absence;
    double value = fallback;
    if (s.value) {
        const std::optional<double> parsed = parseNumber(*s.value);
        if (!parsed)
            note = "not a number: " + *s.value;
        else if (*parsed < min || *parsed > max)
            note = "out of range: " + *s.value;
        else
            value = *parsed;
    }
    logRead(key, formatNumber(value), note);
    return value;
}

bool Preferences::flag(std::string_view key, bool fallback) const
{
    const Stored s = stored(key);
    std::string note = s.absence;
    bool value = fallback;
    if (s.value) {
        if (const std::optional<bool> parsed = parseFlag(*s.value))
            value = *parsed;
        else
            note = "not on or off: " + *s.value;
    }
    // The value is logged in its canonical form, so a stored "yes" is logged as "on".
    logRead(key, value ? "on" : "off", note);
    return value;
}

std::string Preferences::text(std::string_view key, std::string_view fallback) const
{
    const Stored s = stored(key);
    const std::string value = s.value ? *s.value : std::string(fallback);
    // An empty stored string still counts as a value, so the absence note is used only when there
    // is no value at all.
    logRead(key, value, s.value ? std::string() : s.absence);
    return value;
}

Status Preferences::setNumber(std::string_view key, double value)
{
    // A non-finite value never reaches write() or store(), but its refusal is still logged under
    // "prefs.write".
    if (!std::isfinite(value)) {
        const Status refused = Error { Error::Code::Other, "the preference " + std::string(key) + " cannot be set to an infinite value" };
        actionlog::write("prefs.write", std::string(key) + " = " + formatNumber(value) + ": failed: " + refused.error().message);
        return refused;
    }
    return write(key, formatNumber(value));
}

Status Preferences::setFlag(std::string_view key, bool value)
{
    return write(key, value ? "on" : "off");
}

Status Preferences::setText(std::string_view key, std::string_view value)
{
    return write(key, value);
}

// The key is checked first and the value only when the key passes, so the message names the first
// problem. store() runs only when both checks pass, and every outcome, refusals included, is
// logged.
Status Preferences::write(std::string_view key, std::string_view value)
{
    std::optional<std::string> refusal = badKey(key);
    if (!refusal)
        refusal = badValue(value);
    const Status result
        = refusal ? Status(Error { Error::Code::Other, "the preference cannot be stored: " + *refusal }) : store(key, value);
    std::string line;
    line.append(key).append(" = ").append(value).append(": ");
    line += result ? std::string("ok") : "failed: " + result.error().message;
    actionlog::write("prefs.write", line);
    return result;
}

} // namespace platform
