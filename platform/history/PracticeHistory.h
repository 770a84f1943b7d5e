// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/user/PracticeItem.h"

#include <chrono>
#include <optional>
#include <string>

namespace platform {

// How much an item was practised: passes of its clip heard, takes made, and when last.
struct PracticeCounts {
    int passes = 0;
    int takes = 0;
    std::optional<std::chrono::system_clock::time_point> lastPractised; // nothing: never
    bool operator==(const PracticeCounts&) const = default;
};

// What kept the practice history from working this session, and where. The window tells the
// learner once; the history then does nothing until the program starts again.
struct HistoryProblem {
    enum class Kind {
        Damaged, // the file is not a database or is damaged; it was moved aside (movedTo)
        Locked, // another program holds the database; it is left as it is
        Unwritable, // the file or its folder cannot be written (read-only, not a folder, full)
        Newer, // a later version of the program made the file; it is left as it is
        Failed, // anything else the database said
    };
    Kind kind = Kind::Failed;
    std::string path; // the database
    std::string movedTo; // Damaged: where the damaged file now is; empty when it could not be moved
    std::string detail; // what the database or the system said

    // One line for people and the log, e.g. "/x/history.sqlite is damaged (file is not a
    // database); it was moved to /x/history.sqlite.damaged-20240501T123045Z".
    std::string describe() const;
};

// The learner's practice history, per item: passes heard, takes made, the last time
// practised. Writes are counted at once.
//
// Problems are values, each said once: takeProblem() returns the one not yet said (opening
// the history may already have met one), and the count calls return it too. After a problem
// every call does nothing (counts() reads zeros) and costs next to nothing.
class PracticeHistory {
public:
    virtual ~PracticeHistory() = default;

    // Counts a pass of ITEM's clip heard / a take of ITEM made at WHEN, which becomes the last
    // time practised unless a later one is kept. Returns the problem not yet said, if any.
    virtual std::optional<HistoryProblem> countPass(const PracticeItem& item, std::chrono::system_clock::time_point when) = 0;
    virtual std::optional<HistoryProblem> countTake(const PracticeItem& item, std::chrono::system_clock::time_point when) = 0;
    // ITEM's counts; zeros and no time when it was never practised or the history is off.
    virtual PracticeCounts counts(const PracticeItem& item) = 0;
    // The problem not yet said, once; nothing when there is none.
    virtual std::optional<HistoryProblem> takeProblem() = 0;
    // False once a problem has turned the history off.
    virtual bool isWorking() const = 0;
};

} // namespace platform
