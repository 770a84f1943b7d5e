// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// An error in the form readError reads back: "E", its code, its message.
inline std::string encodeError(const Error& error)
{
    std::string out = "E";
    putU32(out, static_cast<std::size_t>(error.code));
    putText(out, error.message);
    return out;
}

// A whole result handed back: an error as encodeError wrote it, or OK_TAG followed by what
// READ_VALUE (a function of a Cursor& giving std::optional<T>) reads from the rest. Nothing when
// the bytes are not one: empty, another tag, READ_VALUE failing, or bytes left over after it.
template <class T, class ReadValue> std::optional<Result<T>> decodeResult(std::string_view bytes, char okTag, ReadValue readValue)
{
    if (bytes.empty())
        return std::nullopt;
    Cursor in(bytes.substr(1));
    if (bytes.front() == 'E') {
        auto error = readError(in);
        if (!error)
            return std::nullopt;
        return Result<T>(*error);
    }
    if (bytes.front() != okTag)
        return std::nullopt;
    std::optional<T> value = readValue(in);
    if (!value || !in.atEnd())
        return std::nullopt;
    return Result<T>(std::move(*value));
}

} // namespace platform::resultbytes
