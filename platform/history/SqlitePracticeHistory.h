// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"
#include "platform/history/PracticeHistory.h"

#include <chrono>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The practice history in an SQLite database, by default "<data folder>/history.sqlite"
// (platform/user/UserFolders.h): one row per item, in WAL mode (a count commits without
// waiting for the disk; a crash may lose the last counts, never the file), schema version in
// PRAGMA user_version.
//
// Opening (in the constructor) never fails; takeProblem() then says whether it worked:
//   - a file that is not a database, or one with a damaged page (checked with quick_check
//     before anything is written), is moved aside to "history.sqlite.damaged-<UTC time>"
//     (its "-wal" and "-shm" files beside it with the same suffix) and the session runs
//     without history: Damaged. It is never replaced or deleted.
//   - another program holding the database (SQLITE_BUSY after the busy timeout): Locked.
//   - a folder or file that cannot be made or written: Unwritable.
//   - a database of a later schema: Newer.
// The last three leave the file as it was. The same problems met later (a page found damaged,
// a lock held longer than the timeout) turn the history off the same way. Its folder is made
// with mode 0700 where missing.
//
// UI thread only. Action log: "history.open PATH: ok", "history.off <what happened>",
// "history.count pass|take COURSE/PART/SOUND".
class SqlitePracticeHistory : public PracticeHistory {
public:
    static constexpr const char* kFileName = "history.sqlite";
    static constexpr int kSchemaVersion = 1;
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout { 50 };

    explicit SqlitePracticeHistory(std::string path, std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    ~SqlitePracticeHistory() override;
    SqlitePracticeHistory(const SqlitePracticeHistory&) = delete;
    SqlitePracticeHistory& operator=(const SqlitePracticeHistory&) = delete;

    const std::string& path() const { return m_path; }

    std::optional<HistoryProblem> countPass(const PracticeItem& item, std::chrono::system_clock::time_point when) override;
    std::optional<HistoryProblem> countTake(const PracticeItem& item, std::chrono::system_clock::time_point when) override;
    PracticeCounts counts(const PracticeItem& item) override;
    std::optional<HistoryProblem> takeProblem() override;
    bool isWorking() const override { return m_db != nullptr; }

private:
    // A failed SQLite call: its result code and message.
    struct Failure {
        int code = 0;
        std::string message;
    };

    std::optional<Failure> open(std::chrono::milliseconds busyTimeout);
    std::optional<Failure> exec(const char* sql);
    std::optional<Failure> prepare(const char* sql, sqlite3_stmt** statement);
    std::optional<Failure> count(sqlite3_stmt* statement, const PracticeItem& item, std::chrono::system_clock::time_point when);
    Failure lastFailure(int code) const;
    void turnOff(const Failure& failure);
    void close(bool keepWal);
    Result<std::string> moveAside();

    std::string m_path;
    sqlite3* m_db = nullptr; // null: the history is off
    sqlite3_stmt* m_countPass = nullptr;
    sqlite3_stmt* m_countTake = nullptr;
    sqlite3_stmt* m_read = nullptr;
    std::optional<HistoryProblem> m_problem; // not yet said
};

} // namespace platform
