// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <optional>
#include <string_view>

#include "platform/core/Result.h"

namespace platform::resultbytes {

// The plain byte form in which a child process hands what it read back to the program: 32-bit
// counts and lengths in the machine's order, texts as a length and their bytes. Both sides run
// the same program, so nothing more is needed.

inline void putU32(std::string& out, std::size_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    out.append(bytes, sizeof v);
}

inline void putText(std::string& out, std::string_view text)
{
    putU32(out, text.size());
    out.append(text);
}

// Reads back what putU32 / putText wrote; any shortfall makes the whole decode fail.
class Cursor {
public:
    explicit Cursor(std::string_view bytes)
        : m_rest(bytes)
    {
    }
    bool u32(std::uint32_t& v)
    {
        if (m_rest.size() < sizeof v)
            return false;
        std::memcpy(&v, m_rest.data(), sizeof v);
        m_rest.remove_prefix(sizeof v);
        return true;
    }
    bool text(std::string& s)
    {
        std::uint32_t n = 0;
        if (!u32(n) || m_rest.size() < n)
            return false;
        s.assign(m_rest.substr(0, n));
        m_rest.remove_prefix(n);
        return true;
    }
    // Whether the rest can hold COUNT items of at least MIN_BYTES each.
    bool holds(std::uint64_t count, std::size_t minBytes) const { return count <= m_rest.size() / minBytes; }
    bool atEnd() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};

// An error handed back (its code and message, after the tag byte), or nothing when the bytes
// are not one.
inline std::optional<Error> readError(Cursor& in)
{
    std::uint32_t code = 0;
    Error error;
    if (!in.u32(code) || code > static_cast<std::uint32_t>(Error::Code::Other) || !in.text(error.message) || !in.atEnd())
        return std::nullopt;
    error.code = static_cast<Error::Code>(code);
    return error;
}

} // namespace platform::resultbytes
