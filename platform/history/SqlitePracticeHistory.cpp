// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/history/SqlitePracticeHistory.h"

#include <utility>

#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/fs/Folders.h"
#include "platform/fs/MoveFile.h"
#include "platform/fs/TimeName.h"
#include "platform/log/ActionLog.h"

namespace platform {
namespace {

// Our own codes beside SQLite's, for what is not SQLite's to say.
constexpr int kNewerSchema = -1;
// Both of our own codes are negative, so no SQLite result code has their value. kindOf tests them
// before it masks.
constexpr int kNoFolder = -2;

// The whole creation runs in one write transaction. If a statement fails, exec rolls it back, so a
// table without its user_version is never committed.
constexpr const char* kCreateSchema = "BEGIN IMMEDIATE;"
                                      "CREATE TABLE IF NOT EXISTS practice ("
                                      " course TEXT NOT NULL, part TEXT NOT NULL, sound TEXT NOT NULL,"
                                      " passes INTEGER NOT NULL DEFAULT 0, takes INTEGER NOT NULL DEFAULT 0,"
                                      " last_practised INTEGER," // milliseconds since 1970 (UTC)
                                      " PRIMARY KEY (course, part, sound)) WITHOUT ROWID;"
                                      "PRAGMA user_version = 1;"
                                      "COMMIT;";

// Upsert: the first pass of an item inserts passes = 1 with the time, and later ones add one. The
// stored time only moves forward: with 5000 stored and 3000 given, 5000 stays. coalesce covers a
// row whose time is NULL.
constexpr const char* kCountPass = "INSERT INTO practice (course, part, sound, passes, takes, last_practised) VALUES (?1, ?2, ?3, 1, 0, ?4)"
                                   " ON CONFLICT (course, part, sound) DO UPDATE SET passes = passes + 1,"
                                   " last_practised = max(coalesce(last_practised, ?4), ?4)";
// The same as kCountPass, counting a take instead of a pass.
constexpr const char* kCountTake = "INSERT INTO practice (course, part, sound, passes, takes, last_practised) VALUES (?1, ?2, ?3, 0, 1, ?4)"
                                   " ON CONFLICT (course, part, sound) DO UPDATE SET takes = takes + 1,"
                                   " last_practised = max(coalesce(last_practised, ?4), ?4)";
// The key is the full primary key, so the query finds one row or none.
constexpr const char* kRead = "SELECT passes, takes, last_practised FROM practice WHERE course = ?1 AND part = ?2 AND sound = ?3";

// Extended codes carry their primary code in the low byte, so the mask turns SQLITE_IOERR_WRITE
// into SQLITE_IOERR and SQLITE_BUSY_SNAPSHOT into SQLITE_BUSY.
HistoryProblem::Kind kindOf(int code)
{
    if (code == kNewerSchema)
        return HistoryProblem::Kind::Newer;
    if (code == kNoFolder)
        return HistoryProblem::Kind::Unwritable;
    switch (code & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return HistoryProblem::Kind::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return HistoryProblem::Kind::Locked;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_IOERR: return HistoryProblem::Kind::Unwritable;
    default: return HistoryProblem::Kind::Failed;
    }
}

// lstat does not follow links, so a dangling link still takes a name in moveAside.
bool exists(const std::string& path)
{
    struct stat st { };
    return ::lstat(path.c_str(), &st) == 0;
}

// The item's three key parts joined with '/', for log lines only.
std::string nameOf(const PracticeItem& item)
{
    return item.course + "/" + item.part + "/" + item.sound;
}

} // namespace

// A failed open turns the history off at once. The problem waits in m_problem for the first
// takeProblem or count call.
SqlitePracticeHistory::SqlitePracticeHistory(std::string path, std::chrono::milliseconds busyTimeout)
    : m_path(std::move(path))
{
    if (const auto failure = open(busyTimeout))
        turnOff(*failure);
    else
        actionlog::write("history.open", m_path + ": ok");
}

// Closing with keepWal false lets SQLite checkpoint and tidy the log as usual.
SqlitePracticeHistory::~SqlitePracticeHistory()
{
    close(false);
}

// The order matters: the file is read (version, quick_check) before anything is written to it,
// then the journal is set up, then the write lock is tried, and only then are the three statements
// prepared. Any failure is returned at once, and the caller's turnOff closes what was opened.
std::optional<SqlitePracticeHistory::Failure> SqlitePracticeHistory::open(std::chrono::milliseconds busyTimeout)
{
    // A folder that cannot be made maps to Unwritable through kNoFolder.
    if (Status made = makeFolders(folderOf(m_path)); !made)
        return Failure { kNoFolder, made.error().message };
    // SQLite usually returns a connection handle even when the open fails, so lastFailure can
    // still read its message, and close releases it.
    const int opened = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK)
        return lastFailure(opened);
    // With extended codes on, lastFailure and kindOf see codes such as SQLITE_IOERR_WRITE rather
    // than only the primary ones.
    sqlite3_extended_result_codes(m_db, 1);
    // Waits up to busyTimeout, in milliseconds, for another connection's lock before a call
    // reports SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, static_cast<int>(busyTimeout.count()));

    // Read first: nothing is written to a file that may be damaged or of a later schema.
    sqlite3_stmt* version = nullptr;
    if (auto failure = prepare("PRAGMA user_version", &version))
        return failure;
    int step = sqlite3_step(version);
    // A new, empty file reads user_version 0, which later makes the schema get created.
    const int schema = step == SQLITE_ROW ? sqlite3_column_int(version, 0) : 0;
    sqlite3_finalize(version);
    if (step != SQLITE_ROW)
        return lastFailure(step);
    // A file from a later program is left untouched: Newer is not Damaged, so it is neither
    // written nor moved.
    if (schema > kSchemaVersion)
        return Failure { kNewerSchema, "schema " + std::to_string(schema) + "; this version knows " + std::to_string(kSchemaVersion) };

    sqlite3_stmt* check = nullptr;
    if (auto failure = prepare("PRAGMA quick_check", &check))
        return failure;
    step = sqlite3_step(check);
    const auto* verdict = step == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    // A missing text counts as "", which is not "ok" and so makes the file count as damaged.
    const std::string result = verdict ? reinterpret_cast<const char*>(verdict) : "";
    sqlite3_finalize(check);
    if (step != SQLITE_ROW)
        return lastFailure(step);
    // Reported as SQLITE_CORRUPT so that kindOf gives Damaged and turnOff moves the file aside.
    if (result != "ok")
        return Failure { SQLITE_CORRUPT, "quick_check: " + result };

    // WAL keeps the log in "-wal" and "-shm" beside the file, which is why moveAside moves those
    // too.
    if (auto failure = exec("PRAGMA journal_mode = WAL"))
        return failure;
    if (auto failure = exec("PRAGMA synchronous = NORMAL"))
        return failure;
    // Creating the schema, or else taking the write lock for a moment, finds a database another
    // program holds now rather than at the first count.
    if (auto failure = exec(schema < kSchemaVersion ? kCreateSchema : "BEGIN IMMEDIATE; COMMIT;"))
        return failure;
    // The persistent statements are reused for every count and are finalized only in close.
    if (auto failure = prepare(kCountPass, &m_countPass))
        return failure;
    if (auto failure = prepare(kCountTake, &m_countTake))
        return failure;
    return prepare(kRead, &m_read);
}

std::optional<SqlitePracticeHistory::Failure> SqlitePracticeHistory::exec(const char* sql)
{
    // sqlite3_exec runs every statement in SQL in turn and stops at the first error.
    const int done = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (done == SQLITE_OK)
        return std::nullopt;
    // The failure is taken before the ROLLBACK, which would replace the connection's error
    // message.
    const Failure failure = lastFailure(done);
    // A statement that failed after BEGIN leaves a transaction open; it is rolled back so the
    // connection is not left holding the lock.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failure;
}

std::optional<SqlitePracticeHistory::Failure> SqlitePracticeHistory::prepare(const char* sql, sqlite3_stmt** statement)
{
    // -1 reads SQL up to its terminating NUL.
    const int prepared = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (prepared == SQLITE_OK)
        return std::nullopt;
    return lastFailure(prepared);
}

SqlitePracticeHistory::Failure SqlitePracticeHistory::lastFailure(int code) const
{
    // Without a connection, the code given is all there is to go on.
    const int extended = m_db ? sqlite3_extended_errcode(m_db) : code;
    // The connection's message, unless it speaks of another call.
    std::string message = m_db && (extended & 0xFF) == (code & 0xFF) ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
    // The connection's extended code and message are used only when they agree with CODE's primary
    // code. Example: a step returning 5 (SQLITE_BUSY) with extended 517 keeps 517. The message
    // always ends with CODE as it was given.
    return Failure { (extended & 0xFF) == (code & 0xFF) ? extended : code, message + " (code " + std::to_string(code) + ")" };
}

std::optional<SqlitePracticeHistory::Failure> SqlitePracticeHistory::count(
    sqlite3_stmt* statement, const PracticeItem& item, std::chrono::system_clock::time_point when)
{
    // SQLITE_STATIC binds the item's bytes without copying them, so ITEM must live until the step
    // is done. The bindings are cleared before returning, so the statement keeps no pointer to it.
    sqlite3_bind_text(statement, 1, item.course.data(), static_cast<int>(item.course.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, item.part.data(), static_cast<int>(item.part.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 3, item.sound.data(), static_cast<int>(item.sound.size()), SQLITE_STATIC);
    // Milliseconds since 1970, the unit last_practised holds.
    sqlite3_bind_int64(statement, 4, std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count());
    // An upsert returns no rows, so anything but SQLITE_DONE is a failure.
    const int done = sqlite3_step(statement);
    std::optional<Failure> failure;
    if (done != SQLITE_DONE)
        failure = lastFailure(done);
    // The reset also comes after a failure, so the statement can be stepped again.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return failure;
}

std::optional<HistoryProblem> SqlitePracticeHistory::countPass(const PracticeItem& item, std::chrono::system_clock::time_point when)
{
    // Once off, m_db is null and nothing is counted, but a problem not yet said is still returned.
    if (m_db) {
        if (const auto failure = count(m_countPass, item, when))
            turnOff(*failure);
        else
            actionlog::write("history.count", "pass " + nameOf(item));
    }
    return takeProblem();
}

std::optional<HistoryProblem> SqlitePracticeHistory::countTake(const PracticeItem& item, std::chrono::system_clock::time_point when)
{
    // The same as countPass, using the take statement.
    if (m_db) {
        if (const auto failure = count(m_countTake, item, when))
            turnOff(*failure);
        else
            actionlog::write("history.count", "take " + nameOf(item));
    }
    return takeProblem();
}

PracticeCounts SqlitePracticeHistory::counts(const PracticeItem& item)
{
    PracticeCounts counts;
    // Off: zeros and no time, as for an item never practised.
    if (!m_db)
        return counts;
    sqlite3_bind_text(m_read, 1, item.course.data(), static_cast<int>(item.course.size()), SQLITE_STATIC);
    sqlite3_bind_text(m_read, 2, item.part.data(), static_cast<int>(item.part.size()), SQLITE_STATIC);
    sqlite3_bind_text(m_read, 3, item.sound.data(), static_cast<int>(item.sound.size()), SQLITE_STATIC);
    const int step = sqlite3_step(m_read);
    // No row (SQLITE_DONE) leaves the zeros: the item was never practised.
    if (step == SQLITE_ROW) {
        counts.passes = sqlite3_column_int(m_read, 0);
        counts.takes = sqlite3_column_int(m_read, 1);
        // A NULL time stays nothing rather than reading as 1970.
        if (sqlite3_column_type(m_read, 2) != SQLITE_NULL)
            counts.lastPractised = std::chrono::system_clock::time_point(std::chrono::milliseconds(sqlite3_column_int64(m_read, 2)));
    }
    // The failure is taken before the reset, which can change the connection's error.
    const std::optional<Failure> failure = step == SQLITE_ROW || step == SQLITE_DONE ? std::nullopt : std::optional(lastFailure(step));
    sqlite3_reset(m_read);
    sqlite3_clear_bindings(m_read);
    if (failure) {
        turnOff(*failure);
        // A failed read gives zeros, not what was read so far; the problem comes out of the next
        // takeProblem or count call.
        return {};
    }
    return counts;
}

std::optional<HistoryProblem> SqlitePracticeHistory::takeProblem()
{
    // exchange hands the problem out once and leaves nothing behind, so each problem is said once.
    return std::exchange(m_problem, std::nullopt);
}

void SqlitePracticeHistory::turnOff(const Failure& failure)
{
    HistoryProblem problem;
    problem.kind = kindOf(failure.code);
    problem.path = m_path;
    problem.detail = failure.message;
    // A damaged file is closed first, keeping its log, and then moved aside; if moving fails, the
    // reason is added to detail and movedTo stays empty.
    if (problem.kind == HistoryProblem::Kind::Damaged) {
        close(true);
        Result<std::string> moved = moveAside();
        if (moved)
            problem.movedTo = moved.value();
        else
            problem.detail += "; moving it aside failed: " + moved.error().message;
    } else {
        close(false);
    }
    // Every problem is logged, even one that is not kept.
    actionlog::write("history.off", problem.describe() + "; the program runs without practice history");
    // Only the first problem is kept until it is taken; a later one does not replace it.
    if (!m_problem)
        m_problem = std::move(problem);
}

void SqlitePracticeHistory::close(bool keepWal)
{
    // The statements are finalized before the connection, so close_v2 can close it fully now.
    // Finalizing a null statement does nothing, so this also holds when open stopped early.
    for (sqlite3_stmt** statement : { &m_countPass, &m_countTake, &m_read }) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (!m_db)
        return;
    // Without a checkpoint on close, the log is neither written into the damaged file nor removed.
    if (keepWal) // a damaged file keeps its log as it is, to be moved aside with it
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

Result<std::string> SqlitePracticeHistory::moveAside()
{
    // Example: "/x/history.sqlite.damaged-20240501T123045Z", then "..._2" up to "..._99" when a
    // name is taken.
    const std::string base = m_path + ".damaged-" + TimeName::of(std::chrono::system_clock::now());
    for (int n = 1; n <= 99; ++n) {
        const std::string target = n == 1 ? base : base + "_" + std::to_string(n);
        // A name already in use is never overwritten; the next one is tried.
        if (exists(target))
            continue;
        // moveFile never replaces an existing file.
        Status moved = moveFile(m_path, target);
        if (!moved) {
            // If the target appeared just now, another process took that name, so the next one is
            // tried; any other failure is returned.
            if (exists(target))
                continue; // taken a moment ago
            return moved.error();
        }
        // Its log and index go with it: a new database must never take up the old one's log.
        for (const char* side : { "-wal", "-shm" })
            if (exists(m_path + side))
                if (Status sideMoved = moveFile(m_path + side, target + side); !sideMoved)
                    actionlog::write("history.off", sideMoved.error().message);
        return target;
    }
    // Reached only when all 99 names were in use.
    return Error { Error::Code::WriteFailed, "every name for the damaged file is taken" };
}

} // namespace platform
