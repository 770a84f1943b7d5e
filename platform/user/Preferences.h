// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The learner's own settings, kept between sessions apart from the course's shared settings
// file: text values by key, read through typed getters and written through setters that save
// at once.
//
// The typed getters never fail: a key that is missing, or whose text is not a value of the
// type or lies outside the range asked for, reads as the default the caller gives. Numbers are
// written in the C locale's shortest exact form ("0.8", "1.0"), flags as "on" / "off" (read
// also as true/false, yes/no, 1/0, in any case). A setter changes the value for the rest of
// the session even when it cannot be saved; the Error then says why. Keys are non-empty, hold
// no '=', line break or NUL, have no blank at either end and do not start with '#' or ';';
// values hold no line break or NUL and have no blank at either end (the file could not give
// them back): a setter refuses others and changes nothing.
//
// Every typed read and every write is logged: "prefs.read KEY = VALUE", with
// "(default: no key)", "(default: no file)", "(default: not a number: TEXT)", ... when the
// default was used, and "prefs.write KEY = VALUE: ok" or ": failed: why".
//
// Implementations store text only (stored() and store()); the typing, the checks and the
// log lines are here, the same for every implementation.
class Preferences {
public:
    virtual ~Preferences() = default;

    double number(std::string_view key, double fallback, double min, double max) const;
    bool flag(std::string_view key, bool fallback) const;
    std::string text(std::string_view key, std::string_view fallback) const;

    Status setNumber(std::string_view key, double value);
    Status setFlag(std::string_view key, bool value);
    Status setText(std::string_view key, std::string_view value);

    // How a number is written ("1.0", "0.8"); a flag is "on" or "off".
    static std::string formatNumber(double value);

protected:
    // The text of KEY as stored, or why there is none ("no key", "no file", "file unreadable: …").
    struct Stored {
        std::optional<std::string> value;
        std::string absence;
    };
    virtual Stored stored(std::string_view key) const = 0;
    // Keeps VALUE under KEY for the session and saves it; both are already checked.
    virtual Status store(std::string_view key, std::string_view value) = 0;

private:
    Status write(std::string_view key, std::string_view value);
};

} // namespace platform
