// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"
#include "platform/record/TakeSamples.h"
#include "platform/user/PracticeItem.h"

#include <chrono>
#include <string>
#include <vector>

namespace platform {

// One take kept on disk, as a list of an item's takes gives it.
struct TakeFile {
    std::string name; // the file's name in the item's folder, e.g. "20240501T123045Z.flac"
    std::string path; // the full path
    std::chrono::system_clock::time_point made; // when the take was made (its name says so)
    std::chrono::milliseconds length { 0 };
    bool isDamaged = false; // the file cannot be read as a take; length is then 0
    std::string problem; // why, when damaged
};

// The learner's takes, every one kept: saved when made, listed per item, loaded to be played
// again or compared, deleted at the learner's word. Takes are 16-bit sound files in one folder
// per item. Names hold the time the take was made and sort in that order; two takes of one
// item in the same second get names that differ and still sort so.
//
// Every error names the file or folder and says why. A damaged file never fails a list: it is
// listed as damaged.
class TakeStore {
public:
    virtual ~TakeStore() = default;

    // Keeps TAKE, made at MADE, as a new file among ITEM's takes; never replaces another.
    virtual Result<TakeFile> save(const PracticeItem& item, const TakeSamples& take, std::chrono::system_clock::time_point made) = 0;
    // ITEM's takes, newest first; none when it has none yet.
    virtual Result<std::vector<TakeFile>> list(const PracticeItem& item) const = 0;
    // The samples of ITEM's take NAME (a name from list()).
    virtual Result<TakeSamples> load(const PracticeItem& item, const std::string& name) const = 0;
    // Deletes ITEM's take NAME.
    virtual Status remove(const PracticeItem& item, const std::string& name) = 0;
};

} // namespace platform
