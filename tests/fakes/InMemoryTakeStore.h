// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/takes/TakeStore.h"

#include <map>
#include <optional>
#include <vector>

namespace fakes {

// Takes kept in memory, named as the real store names them ("20240501T123045Z.flac", then
// "_002", ... in the same second), listed newest first with their lengths. Paths are
// "/takes/<course>/<part>/<sound>/<name>". failSaves() makes every later save fail with
// that error (nothing kept); markDamaged() makes a kept take list as damaged and fail to load.
class InMemoryTakeStore : public platform::TakeStore {
public:
    void failSaves(platform::Error error) { m_saveFailure = std::move(error); }
    void savesSucceed() { m_saveFailure.reset(); }
    void markDamaged(const platform::PracticeItem& item, const std::string& name);

    platform::Result<platform::TakeFile> save(
        const platform::PracticeItem& item, const platform::TakeSamples& take, std::chrono::system_clock::time_point made) override;
    platform::Result<std::vector<platform::TakeFile>> list(const platform::PracticeItem& item) const override;
    platform::Result<platform::TakeSamples> load(const platform::PracticeItem& item, const std::string& name) const override;
    platform::Status remove(const platform::PracticeItem& item, const std::string& name) override;

private:
    struct Kept {
        platform::TakeFile file;
        platform::TakeSamples samples;
    };
    const Kept* find(const platform::PracticeItem& item, const std::string& name) const;

    std::map<platform::PracticeItem, std::vector<Kept>> m_takes; // oldest first
    std::optional<platform::Error> m_saveFailure;
};

} // namespace fakes
