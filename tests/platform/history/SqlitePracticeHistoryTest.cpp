// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/history/SqlitePracticeHistory.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using platform::HistoryProblem;
using platform::PracticeCounts;
using platform::PracticeItem;
using platform::SqlitePracticeHistory;
using testing::HasSubstr;
using testing::StartsWith;
using testpaths::LogCapture;
using testpaths::TempFolder;

// Two items of the same lesson under different sections, which the history counts apart.
const PracticeItem kJiben02 { "dext1", "基本课文", "jiben02" };
const PracticeItem kWord { "dext1", "单词", "jia zu 家族" };
// A fixed time point, so last-practice times compare exactly.
const std::chrono::system_clock::time_point kMorning = std::chrono::sys_days(std::chrono::year(2024) / 5 / 1) + 8h;

// A second connection to the database, as another program would hold it.
class OtherConnection {
public:
    // Opens its own handle on the file, apart from the history's.
    explicit OtherConnection(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &m_db), SQLITE_OK); }
    ~OtherConnection() { sqlite3_close(m_db); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    // Runs the SQL and stops the test on failure, reporting SQLite's message.
    void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db); }
    std::string text(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        std::string out;
        // Returns the first column of the first row, or an empty string when preparing fails or
        // there is no row.
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // sqlite3_finalize does nothing on a null statement, so this line also covers a failed
        // prepare.
        sqlite3_finalize(statement);
        return out;
    }

private:
    sqlite3* m_db = nullptr;
};

std::string randomBytes(std::size_t size)
{
    // A fixed seed makes every call give the same bytes, so randomBytes(4096) is the first 4096
    // bytes of randomBytes(20000), and a test can compare a file with the bytes it wrote.
    std::mt19937 random(20240501);
    std::string out(size, '\0');
    for (char& c : out)
        c = static_cast<char>(random());
    return out;
}

class SqlitePracticeHistoryTest : public ::testing::Test {
protected:
    // The history lives in a data subfolder, which tests remove to start clean.
    std::string path() const { return m_dir.file("data/history.sqlite"); }
    // No busy wait in tests: a held lock is seen at once.
    std::unique_ptr<SqlitePracticeHistory> open() const { return std::make_unique<SqlitePracticeHistory>(path(), 0ms); }

    // A history of 400 items, closed, so its file spans many pages.
    std::string fullHistory() const
    {
        auto history = open();
        // 400 passes under different names make 400 rows.
        for (int i = 0; i < 400; ++i)
            history->countPass(PracticeItem { "dext1", "单词", "danci" + std::to_string(i) }, kMorning);
        // Closing the only connection lets SQLite write the WAL back into the main file, so the
        // bytes read hold every row.
        history.reset();
        return m_dir.read("data/history.sqlite");
    }

    // Opening met PROBLEM, said once; afterwards every call does nothing.
    static void expectOff(SqlitePracticeHistory& history)
    {
        EXPECT_FALSE(history.isWorking());
        // The caller has already taken the problem, so a second take must be empty.
        EXPECT_FALSE(history.takeProblem().has_value()) << "the problem was said twice";
        // Counting returns no problem and counts returns zeros, so the history stays silent once
        // it is off.
        EXPECT_FALSE(history.countPass(kJiben02, kMorning).has_value());
        EXPECT_FALSE(history.countTake(kJiben02, kMorning).has_value());
        EXPECT_EQ(history.counts(kJiben02), PracticeCounts {});
    }

    TempFolder m_dir;
};

TEST_F(SqlitePracticeHistoryTest, CountsPassesAndTakesAndKeepsThemAcrossSessions)
{
    {
        LogCapture log;
        auto history = open();
        EXPECT_FALSE(history->takeProblem().has_value());
        EXPECT_TRUE(history->isWorking());
        // No value returned means the count was kept without a problem.
        EXPECT_FALSE(history->countPass(kJiben02, kMorning).has_value());
        EXPECT_FALSE(history->countPass(kJiben02, kMorning + 1h).has_value());
        EXPECT_FALSE(history->countTake(kJiben02, kMorning - 1h).has_value()); // an earlier time is not the last
        EXPECT_FALSE(history->countTake(kWord, kMorning).has_value());
        // Two passes and one take; the last time is the latest of the three, kMorning + 1h,
        // because the take came earlier.
        EXPECT_EQ(history->counts(kJiben02), (PracticeCounts { 2, 1, kMorning + 1h }));
        EXPECT_EQ(history->counts(kWord), (PracticeCounts { 0, 1, kMorning }));
        // An item never counted gives all zeros.
        EXPECT_EQ(history->counts(PracticeItem { "dext1", "基本课文", "jiben03" }), PracticeCounts {});
        // One log line for opening and one per count, each naming lesson, section and item joined
        // by slashes.
        EXPECT_THAT(log.lines,
            testing::ElementsAre("history.open " + path() + ": ok", "history.count pass dext1/基本课文/jiben02",
                "history.count pass dext1/基本课文/jiben02", "history.count take dext1/基本课文/jiben02",
                "history.count take dext1/单词/jia zu 家族"));
    }
    // A new session on the same file sees the same counts.
    auto history = open();
    EXPECT_FALSE(history->takeProblem().has_value());
    EXPECT_EQ(history->counts(kJiben02), (PracticeCounts { 2, 1, kMorning + 1h }));
    EXPECT_EQ(history->counts(kWord), (PracticeCounts { 0, 1, kMorning }));

    OtherConnection other(path());
    // The schema version written is 1, and the file is in WAL mode.
    EXPECT_EQ(other.text("PRAGMA user_version"), "1");
    EXPECT_EQ(other.text("PRAGMA journal_mode"), "wal");
}

TEST_F(SqlitePracticeHistoryTest, DamagedFileIsMovedAsideAndTheSessionRunsWithout)
{
    std::string damagedPage = fullHistory();
    // At least four 4096-byte pages, so the last page lies well past the header.
    ASSERT_GE(damagedPage.size(), 4u * 4096);
    damagedPage.replace(damagedPage.size() - 4096, 4096, randomBytes(4096)); // the last page of the table
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "random bytes", randomBytes(20000) },
        { "a valid header over a damaged page", damagedPage },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_dir.file("data"));
        // The damaged bytes are written into a fresh data folder for each case.
        m_dir.write("data/history.sqlite", c.bytes);
        LogCapture log;
        auto history = open();
        const auto problem = history->takeProblem();
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->kind, HistoryProblem::Kind::Damaged);
        EXPECT_EQ(problem->path, path());
        // The file is moved aside within the same folder, under a name that adds .damaged- and a
        // time.
        EXPECT_THAT(problem->movedTo, StartsWith(path() + ".damaged-20"));
        // The moved file holds exactly the bytes that were written.
        EXPECT_EQ(m_dir.read("data/" + std::filesystem::path(problem->movedTo).filename().string()), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(path())) << "a new database was made in this session";
        // A single log line says that the history is off, that the file is damaged, and where it
        // went.
        EXPECT_THAT(log.lines, testing::ElementsAre(StartsWith("history.off " + path() + " is damaged (")));
        EXPECT_THAT(log.lines[0], HasSubstr("it was moved to " + problem->movedTo));
        expectOff(*history);
        for (const std::string& entry : m_dir.entries()) // the damaged file, and its log and index if any
            EXPECT_TRUE(entry == "data" || entry.rfind("data/history.sqlite.damaged-", 0) == 0) << entry;
    }
}

TEST_F(SqlitePracticeHistoryTest, DatabaseHeldByAnotherProgramIsLeftAsItIs)
{
    const struct {
        const char* name;
        bool ours; // our database in WAL mode, or a new one in the default journal mode
    } cases[] = { { "our database", true }, { "a database in rollback mode", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_dir.file("data"));
        std::filesystem::create_directories(m_dir.file("data"));
        if (c.ours)
            fullHistory();
        OtherConnection other(path());
        if (!c.ours)
            other.exec("CREATE TABLE kept (x)");
        // An exclusive transaction keeps the lock until COMMIT, so the history meets it while
        // opening.
        other.exec("BEGIN EXCLUSIVE");
        // The bytes before opening, kept to show that opening left the file untouched.
        const std::string before = m_dir.read("data/history.sqlite");

        auto history = open();
        const auto problem = history->takeProblem();
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->kind, HistoryProblem::Kind::Locked);
        EXPECT_EQ(problem->path, path());
        // The detail says the file was locked.
        EXPECT_THAT(problem->detail, HasSubstr("locked"));
        expectOff(*history);
        EXPECT_EQ(m_dir.read("data/history.sqlite"), before);
        other.exec("COMMIT");
        EXPECT_TRUE(open()->isWorking()); // the lock gone, the next session has its history
    }
}

TEST_F(SqlitePracticeHistoryTest, LockHeldLaterTurnsTheHistoryOffOnce)
{
    auto history = open();
    ASSERT_TRUE(history->isWorking());
    // One pass is counted while nothing else holds the file.
    ASSERT_FALSE(history->countPass(kJiben02, kMorning).has_value());
    OtherConnection other(path());
    other.exec("BEGIN EXCLUSIVE");
    LogCapture log;
    // The next count meets the lock, turns the history off and returns the problem.
    const auto problem = history->countPass(kJiben02, kMorning);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->kind, HistoryProblem::Kind::Locked);
    EXPECT_THAT(log.lines, testing::ElementsAre(StartsWith("history.off " + path() + " is in use by another program (")));
    expectOff(*history);
    other.exec("COMMIT");
    // Once the lock is gone, a new session finds only the first pass: the one refused under the
    // lock was not counted.
    EXPECT_EQ(open()->counts(kJiben02), (PracticeCounts { 1, 0, kMorning }));
}

// Root writes into read-only folders: the unwritable data folder lies under a regular file.
TEST_F(SqlitePracticeHistoryTest, UnwritableFolderAndLaterSchemaRunWithoutHistory)
{
    m_dir.write("plain file", "");
    const std::string underAFile = m_dir.file("plain file/data/history.sqlite");
    // The folder for this path would lie under a regular file, so it cannot be made.
    SqlitePracticeHistory unwritable(underAFile, 0ms);
    auto problem = unwritable.takeProblem();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->kind, HistoryProblem::Kind::Unwritable);
    EXPECT_EQ(problem->path, underAFile);
    // The detail says why: a part of the path is not a folder.
    EXPECT_THAT(problem->detail, HasSubstr("not a folder"));
    expectOff(unwritable);

    std::filesystem::create_directories(m_dir.file("data"));
    {
        OtherConnection later(path());
        // A table and schema version 2, higher than the 1 this history writes, as a later program
        // would leave the file.
        later.exec("CREATE TABLE practice (x); PRAGMA user_version = 2");
    }
    const std::string before = m_dir.read("data/history.sqlite");
    auto history = open();
    problem = history->takeProblem();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->kind, HistoryProblem::Kind::Newer);
    // The description names the newer schema it found.
    EXPECT_THAT(problem->describe(), HasSubstr("made by a later version of the program (schema 2"));
    expectOff(*history);
    // The newer file is left exactly as it was.
    EXPECT_EQ(m_dir.read("data/history.sqlite"), before);
}

} // namespace
