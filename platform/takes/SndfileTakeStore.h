// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/takes/TakeStore.h"

#include <string>
#include <string_view>

namespace platform {

// The takes on disk, written and read with libsndfile:
//   <data folder>/takes/<course code>/<part>/<sound name>/<time>.flac
// <time> is the UTC second the take was made ("20240501T123045Z", platform/fs/TimeName.h);
// a second take in the same second is "<time>_002", then "_003", ... (names still sort in time
// order). Takes are FLAC, 16-bit; a take FLAC cannot hold (more than 8 channels, an odd rate)
// is written as WAV instead. Each file is written whole to a temporary file and renamed into
// place, never over another take; folders are made as needed, new ones with mode 0700, files
// with mode 0600.
//
// The three folder names come from lesson data and are used as they are (spaces and Chinese
// characters included), except that '/', '%', control characters (NUL among them) and a
// leading '.' are written as %XX (so "a/b" is "a%2Fb" and ".." is "%2E."): a take can never
// be written outside its item's folder, and two names never share a folder. An empty name, or
// one longer than a folder name may be, is refused.
//
// Listing reads only each file's header (through libsndfile): the length is the frames it
// declares. Files that are not ".flac" or ".wav", and hidden files (a take being written), are
// not takes. A take whose name is not of the store's making is dated by its modification time.
//
// Action log: "take.saved PATH", "take.save.failed PATH: why", "take.deleted PATH",
// "take.delete.failed PATH: why".
class SndfileTakeStore : public TakeStore {
public:
    static constexpr int kMaxTakesPerSecond = 999;

    explicit SndfileTakeStore(const std::string& dataFolder);

    const std::string& folder() const { return m_folder; } // <data folder>/takes
    // The folder of ITEM's takes, or why ITEM can have none.
    Result<std::string> itemFolder(const PracticeItem& item) const;

    Result<TakeFile> save(const PracticeItem& item, const TakeSamples& take, std::chrono::system_clock::time_point made) override;
    Result<std::vector<TakeFile>> list(const PracticeItem& item) const override;
    Result<TakeSamples> load(const PracticeItem& item, const std::string& name) const override;
    Status remove(const PracticeItem& item, const std::string& name) override;

private:
    Result<std::string> takePath(const PracticeItem& item, const std::string& name) const;

    std::string m_folder;
};

} // namespace platform
