// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lessondb {

// Little-endian integers into byte strings: every integer of the database file is stored so.

inline void put8(std::string& out, std::size_t at, std::uint8_t value)
{
    // at must be below out.size(). The put functions overwrite bytes that already exist and never
    // grow the string.
    out[at] = static_cast<char>(value);
}

inline void put16(std::string& out, std::size_t at, std::uint16_t value)
{
    put8(out, at, static_cast<std::uint8_t>(value));
    put8(out, at + 1, static_cast<std::uint8_t>(value >> 8));
}

inline void put32(std::string& out, std::size_t at, std::uint32_t value)
{
    // Low half first. For example, put32 of 0x12345678 stores the bytes 78 56 34 12.
    put16(out, at, static_cast<std::uint16_t>(value));
    put16(out, at + 2, static_cast<std::uint16_t>(value >> 16));
}

inline void append16(std::string& out, std::uint16_t value)
{
    // The string is grown with zero bytes first, and the value then overwrites them through put16.
    out.append(2, '\0');
    put16(out, out.size() - 2, value);
}

inline void append32(std::string& out, std::uint32_t value)
{
    out.append(4, '\0');
    put32(out, out.size() - 4, value);
}

inline std::uint16_t get16(const std::string& in, std::size_t at)
{
    // Each byte is cast to unsigned char before shifting, so bytes of 0x80 and above do not
    // sign-extend into the high bits.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) | static_cast<unsigned char>(in[at + 1]) << 8);
}

inline std::uint32_t get32(const std::string& in, std::size_t at)
{
    // get32 reads positions at to at+3, and the caller must keep them inside the string.
    return get16(in, at) | static_cast<std::uint32_t>(get16(in, at + 2)) << 16;
}

} // namespace lessondb
