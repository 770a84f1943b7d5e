// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fakes/InMemoryTakeStore.h"

#include <algorithm>
#include <cstdio>

#include "platform/fs/TimeName.h"

namespace fakes {

using platform::Error;

void InMemoryTakeStore::markDamaged(const platform::PracticeItem& item, const std::string& name)
{
    // operator[] adds an empty list for an unknown item; an unknown name changes nothing.
    for (Kept& kept : m_takes[item])
        if (kept.file.name == name) {
            kept.file.isDamaged = true;
            kept.file.problem = "the take " + kept.file.path + " cannot be read: it is damaged";
            // A damaged take lists with no length.
            kept.file.length = {};
        }
}

platform::Result<platform::TakeFile> InMemoryTakeStore::save(
    const platform::PracticeItem& item, const platform::TakeSamples& take, std::chrono::system_clock::time_point made)
{
    // A set save failure wins over the empty-take check, and nothing is kept either way.
    if (m_saveFailure)
        return *m_saveFailure;
    if (take.samples.empty())
        return Error { Error::Code::BadFormat, "the take holds no samples" };
    // operator[] creates the item's list on its first save.
    std::vector<Kept>& kept = m_takes[item];
    const std::string time = platform::TimeName::of(made);
    std::string name = time + ".flac";
    // Names are checked only against this item's takes: the second take in one second gets "_002",
    // the third "_003", and the counter goes on until it finds a free name.
    for (int count = 2; std::any_of(kept.begin(), kept.end(), [&](const Kept& k) { return k.file.name == name; }); ++count) {
        char suffix[16];
        // "%03d" pads to three digits; from 1000 on the suffix has four.
        std::snprintf(suffix, sizeof suffix, "_%03d", count);
        name = time + suffix + ".flac";
    }
    // made is cut to whole seconds, so takes saved within one second tie on time and list by name.
    platform::TakeFile file { name, "/takes/" + item.course + "/" + item.part + "/" + item.sound + "/" + name,
        std::chrono::floor<std::chrono::seconds>(made), take.length(), false, {} };
    kept.push_back({ file, take });
    return file;
}

platform::Result<std::vector<platform::TakeFile>> InMemoryTakeStore::list(const platform::PracticeItem& item) const
{
    std::vector<platform::TakeFile> files;
    const auto found = m_takes.find(item);
    if (found != m_takes.end())
        for (const Kept& kept : found->second)
            files.push_back(kept.file);
    // Newest first; on a tie in time, names go in descending order, so "…_003.flac" comes before
    // "…_002.flac", and that comes before the plain "….flac" because '_' sorts after '.'.
    std::sort(
        files.begin(), files.end(), [](const auto& a, const auto& b) { return a.made != b.made ? a.made > b.made : a.name > b.name; });
    return files;
}

// Linear scan of the item's takes, returning the first with that name; it uses find() so that no
// entry is created.
const InMemoryTakeStore::Kept* InMemoryTakeStore::find(const platform::PracticeItem& item, const std::string& name) const
{
    const auto found = m_takes.find(item);
    if (found == m_takes.end())
        return nullptr;
    for (const Kept& kept : found->second)
        if (kept.file.name == name)
            return &kept;
    return nullptr;
}

platform::Result<platform::TakeSamples> InMemoryTakeStore::load(const platform::PracticeItem& item, const std::string& name) const
{
    const Kept* kept = find(item, name);
    if (!kept)
        return Error { Error::Code::NotFound, "there is no take named \"" + name + "\"" };
    // Existence is checked before damage, so an unknown name gives NotFound even for an item that
    // has damaged takes.
    if (kept->file.isDamaged)
        return Error { Error::Code::BadFormat, kept->file.problem };
    return kept->samples;
}

platform::Status InMemoryTakeStore::remove(const platform::PracticeItem& item, const std::string& name)
{
    auto found = m_takes.find(item);
    // Both an unknown item and an unknown name give NotFound, with nothing changed.
    if (found == m_takes.end() || !find(item, name))
        return Error { Error::Code::NotFound, "there is no take named \"" + name + "\"" };
    // Removes every take with that name; save() keeps names unique within an item.
    std::erase_if(found->second, [&](const Kept& kept) { return kept.file.name == name; });
    return platform::success();
}

} // namespace fakes
