// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <stdexcept>
#include <string_view>

namespace testpaths {

// A fresh folder under the system's temporary folder, removed with everything in it (modes
// restored first) when the test or benchmark ends.
class TempFolder {
public:
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder with owner-only modes.
    // The path is kept only on success; on failure the constructor throws, so no destructor runs.
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "maintest.XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder can be made in " + pattern);
        m_path = pattern;
    }
    // Every call takes an error_code, so the destructor never throws, even when entries are
    // already gone. The loop body adds owner read, write and search to each entry before increment
    // descends into it, so a subfolder whose modes a test stripped can still be listed and
    // emptied. remove_all runs only after the root's own modes are back.
    ~TempFolder()
    {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec); it != std::filesystem::recursive_directory_iterator();
             it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(std::string_view name) const { return (m_path / name).string(); }

    // Parent folders are made first, so a name such as "setting/system.ini" works in a fresh
    // folder. A failed write is not reported. The full path is returned so it can be handed
    // straight to the code under test.
    std::string write(std::string_view name, std::string_view bytes) const
    {
        const std::filesystem::path p = m_path / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    // A missing file gives an empty string, since the stream fails and both iterators compare
    // equal at once.
    std::string read(std::string_view name) const
    {
        std::ifstream in(m_path / name, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }
    // Names of every entry below the folder, relative to it.
    std::set<std::string> entries() const
    {
        // Folders count as entries of their own, so "data" appears beside "data/shuju.dat". The
        // set sorts the names, and this iterator throws on failure instead of stopping quietly.
        std::set<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(m_path))
            names.insert(std::filesystem::relative(e.path(), m_path).string());
        return names;
    }

private:
    std::filesystem::path m_path;
};

} // namespace testpaths
