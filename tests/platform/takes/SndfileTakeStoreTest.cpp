// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/takes/SndfileTakeStore.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/fs/FileSizeLimit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using platform::Error;
using platform::PracticeItem;
using platform::SndfileTakeStore;
using platform::TakeFile;
using platform::TakeSamples;
using testing::ElementsAre;
using testing::HasSubstr;
using testpaths::LogCapture;
using testpaths::TempFolder;

// Its three parts become nested folders under data/takes, as itemFolder shows.
const PracticeItem kItem { "dext1", "基本课文", "jiben02" };
// Whole seconds, so a take's name carries the exact time; the trailing Z in the names marks UTC.
const std::chrono::system_clock::time_point kMay1st = std::chrono::sys_days(std::chrono::year(2024) / 5 / 1) + 12h + 30min + 45s;

// MILLISECONDS of a gliding tone with some noise on top, as a voice is neither silent nor plain.
TakeSamples voice(int milliseconds, int rate = 22050, int channels = 1)
{
    TakeSamples take;
    take.rate = rate;
    take.channels = channels;
    const int frames = rate * milliseconds / 1000;
    unsigned noise = 12345;
    for (int i = 0; i < frames; ++i) {
        noise = noise * 1103515245u + 12345u;
        const double t = static_cast<double>(i) / rate;
        const double s = 9000 * std::sin(2 * M_PI * (150 + 50 * t) * t) + static_cast<int>(noise >> 20) - 2048;
        for (int c = 0; c < channels; ++c)
            take.samples.push_back(static_cast<std::int16_t>(std::lround(s) + c));
    }
    return take;
}

std::vector<std::string> namesOf(const std::vector<TakeFile>& takes)
{
    std::vector<std::string> names;
    for (const TakeFile& take : takes)
        names.push_back(take.name);
    return names;
}

// m_dir is declared before m_store, so it is built first and m_store's initializer can ask it for
// a path.
class SndfileTakeStoreTest : public ::testing::Test {
protected:
    std::string itemFolder() const { return m_dir.file("data/takes/dext1/基本课文/jiben02"); }

    TempFolder m_dir;
    SndfileTakeStore m_store { m_dir.file("data") };
};

TEST_F(SndfileTakeStoreTest, SavedTakesListNewestFirstLoadExactlyAndDelete)
{
    LogCapture log;
    const TakeSamples first = voice(1500);
    const TakeSamples second = voice(2500);
    const auto saved1 = m_store.save(kItem, first, kMay1st);
    const auto saved2 = m_store.save(kItem, second, kMay1st + 90s);
    ASSERT_TRUE(saved1.ok()) << saved1.error().message;
    ASSERT_TRUE(saved2.ok()) << saved2.error().message;
    // The second save, 90 seconds later, gets the name ending in T123215Z.
    EXPECT_EQ(saved1.value().path, itemFolder() + "/20240501T123045Z.flac");
    EXPECT_EQ(saved2.value().path, itemFolder() + "/20240501T123215Z.flac");

    const auto listed = m_store.list(kItem);
    ASSERT_TRUE(listed.ok()) << listed.error().message;
    ASSERT_EQ(listed.value().size(), 2u);
    EXPECT_EQ(namesOf(listed.value()), (std::vector<std::string> { "20240501T123215Z.flac", "20240501T123045Z.flac" }));
    EXPECT_EQ(listed.value()[0].made, kMay1st + 90s);
    // The length follows from the sample count: 2500 ms of samples lists as 2500ms.
    EXPECT_EQ(listed.value()[0].length, 2500ms);
    EXPECT_EQ(listed.value()[1].length, 1500ms);
    EXPECT_FALSE(listed.value()[0].isDamaged);

    const auto loaded = m_store.load(kItem, "20240501T123045Z.flac");
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    EXPECT_TRUE(loaded.value() == first) << "the take did not come back sample for sample";

    ASSERT_TRUE(m_store.remove(kItem, "20240501T123045Z.flac").ok());
    EXPECT_EQ(namesOf(m_store.list(kItem).value()), (std::vector<std::string> { "20240501T123215Z.flac" }));
    // Removing the same take twice gives NotFound and a "take.delete.failed" log line.
    const platform::Status again = m_store.remove(kItem, "20240501T123045Z.flac");
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().code, Error::Code::NotFound);
    EXPECT_THAT(log.lines,
        ElementsAre("take.saved " + saved1.value().path, "take.saved " + saved2.value().path, "take.deleted " + saved1.value().path,
            testing::StartsWith("take.delete.failed " + saved1.value().path + ": ")));
}

TEST_F(SndfileTakeStoreTest, TakesInOneSecondGetNamesThatSortInOrder)
{
    // Twelve saves 10 ms apart all fall in the same second, since i × 10 is at most 110 ms. Each
    // lasts 100 + i ms at 8000 Hz, which is a whole 800 + 8i frames.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(m_store.save(kItem, voice(100 + i, 8000), kMay1st + std::chrono::milliseconds(i * 10)).ok());
    const auto listed = m_store.list(kItem).value();
    ASSERT_EQ(listed.size(), 12u);
    // The first save gets the plain name and the later ones get _002 to _012. '.' sorts before
    // '_', so the plain name comes last in newest-first order.
    EXPECT_EQ(listed.front().name, "20240501T123045Z_012.flac");
    EXPECT_EQ(listed[10].name, "20240501T123045Z_002.flac");
    EXPECT_EQ(listed.back().name, "20240501T123045Z.flac");
    for (std::size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(listed[i].length, std::chrono::milliseconds(111 - i)) << listed[i].name;
    // The names alone sort the same way.
    std::vector<std::string> sorted = namesOf(listed);
    // Reverse iterators give a descending sort, matching newest first.
    std::sort(sorted.rbegin(), sorted.rend());
    EXPECT_EQ(sorted, namesOf(listed));
}

TEST_F(SndfileTakeStoreTest, NamesFromLessonDataStayInsideTheTakesFolder)
{
    // Worked escapes: a leading '.' becomes %2E, '/' becomes %2F, '%' becomes %25, NUL becomes %00
    // and a line feed becomes %0A, while blanks and Chinese stay. Each part is therefore one
    // folder, never "." or "..".
    const struct {
        PracticeItem item;
        const char* folder; // below <data>/takes
    } cases[] = {
        { { "dext1", "单词", "jia zu 家族" }, "dext1/单词/jia zu 家族" },
        { { "dext1", "单词", "../../../escaped" }, "dext1/单词/%2E.%2F..%2F..%2Fescaped" },
        { { "..", "..", "." }, "%2E./%2E./%2E" },
        { { "/etc", "a/b", "100%" }, "%2Fetc/a%2Fb/100%25" },
        { { "dext1", "单词", std::string("nul\0and\nline", 12) }, "dext1/单词/nul%00and%0Aline" },
        { { "dext1", "单词", ".hidden" }, "dext1/单词/%2Ehidden" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const auto saved = m_store.save(c.item, voice(50), kMay1st);
        ASSERT_TRUE(saved.ok()) << saved.error().message;
        EXPECT_EQ(saved.value().path, m_dir.file("data/takes/") + c.folder + "/20240501T123045Z.flac");
        EXPECT_EQ(namesOf(m_store.list(c.item).value()), std::vector<std::string> { "20240501T123045Z.flac" });
    }
    // Every entry must start with "data", so no escaped name reached outside it.
    for (const auto& entry : m_dir.entries())
        EXPECT_EQ(entry.rfind("data", 0), 0u) << entry << " lies outside the data folder";

    // An empty part, or one of 300 characters, is refused, and the log names the takes folder.
    for (const PracticeItem& empty : { PracticeItem { "", "单词", "x" }, PracticeItem { "dext1", "", "x" },
             PracticeItem { "dext1", "单词", "" }, PracticeItem { "dext1", "单词", std::string(300, 'x') } }) {
        LogCapture log;
        const auto saved = m_store.save(empty, voice(50), kMay1st);
        ASSERT_FALSE(saved.ok());
        EXPECT_THAT(saved.error().message, testing::AnyOf(HasSubstr("is empty"), HasSubstr("too long")));
        EXPECT_THAT(log.lines, ElementsAre(testing::StartsWith("take.save.failed " + m_dir.file("data/takes") + ": ")));
    }
    // A name from a list is a file name in the item's folder, nothing else.
    for (const char* name : { "../基本课文/jiben02/20240501T123045Z.flac", "..", "", "notes.txt", ".20240501T123045Z.flac.tmp-abc" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(m_store.load(kItem, name).error().code, Error::Code::NotFound);
        EXPECT_EQ(m_store.remove(kItem, name).error().code, Error::Code::NotFound);
    }
}

// Root writes into read-only folders: the unwritable data folder lies under a regular file,
// and a full disk is a limit on the size of files the process may write.
TEST_F(SndfileTakeStoreTest, FailedSaveSaysWhyAndLeavesNothingHalfWritten)
{
    // A regular file at "plain file" means the data folder under it cannot be created, whoever
    // runs the test.
    m_dir.write("plain file", "");
    SndfileTakeStore underAFile(m_dir.file("plain file/data"));
    {
        LogCapture log;
        const auto saved = underAFile.save(kItem, voice(500), kMay1st);
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error().code, Error::Code::WriteFailed);
        EXPECT_THAT(saved.error().message, HasSubstr(m_dir.file("plain file") + " is a file, not a folder"));
        EXPECT_THAT(saved.error().message, HasSubstr("not a folder"));
        EXPECT_THAT(log.lines,
            ElementsAre("take.save.failed " + m_dir.file("plain file/data/takes/dext1/基本课文/jiben02") + ": " + saved.error().message));
    }
    // This takes the plain name for the fixed time, so the next save in that second would be _002.
    ASSERT_TRUE(m_store.save(kItem, voice(500), kMay1st).ok());
    const std::set<std::string> before = m_dir.entries();
    {
        // Caps the size of files the process may write at 2000 bytes; a 5000 ms take is larger
        // than that.
        fstest::FileSizeLimit limit(2000);
        LogCapture log;
        const auto saved = m_store.save(kItem, voice(5000), kMay1st);
        ASSERT_FALSE(saved.ok());
        EXPECT_THAT(saved.error().message, HasSubstr(itemFolder() + "/20240501T123045Z_002.flac could not be written"));
        EXPECT_THAT(saved.error().message, HasSubstr("larger than allowed"));
        EXPECT_THAT(log.lines, ElementsAre("take.save.failed " + itemFolder() + "/20240501T123045Z_002.flac: " + saved.error().message));
    }
    // The failed save must leave no partial or temporary file behind.
    EXPECT_EQ(m_dir.entries(), before);
}

TEST_F(SndfileTakeStoreTest, DamagedFilesAreListedAsDamagedAndRefuseToLoad)
{
    ASSERT_TRUE(m_store.save(kItem, voice(1000), kMay1st).ok());
    const std::string good = m_dir.read("data/takes/dext1/基本课文/jiben02/20240501T123045Z.flac");
    // 3000 repeated bytes with no audio header at all.
    m_dir.write("data/takes/dext1/基本课文/jiben02/20240501T123046Z.flac", std::string(3000, '\x5a'));
    // Half of a good take: its header is intact, so listing reads a length but loading fails.
    m_dir.write("data/takes/dext1/基本课文/jiben02/20240501T123047Z.flac", good.substr(0, good.size() / 2));
    // An empty .wav is listed; notes.txt is not a take and is left out.
    m_dir.write("data/takes/dext1/基本课文/jiben02/20240501T123048Z.wav", "");
    m_dir.write("data/takes/dext1/基本课文/jiben02/notes.txt", "not a take");

    const auto listed = m_store.list(kItem);
    ASSERT_TRUE(listed.ok()) << listed.error().message;
    EXPECT_EQ(namesOf(listed.value()),
        (std::vector<std::string> { "20240501T123048Z.wav", "20240501T123047Z.flac", "20240501T123046Z.flac", "20240501T123045Z.flac" }));
    for (const TakeFile& take : listed.value()) {
        SCOPED_TRACE(take.name);
        const auto loaded = m_store.load(kItem, take.name);
        if (take.name == "20240501T123045Z.flac") {
            EXPECT_FALSE(take.isDamaged);
            EXPECT_TRUE(loaded.ok());
            continue;
        }
        if (take.isDamaged)
            EXPECT_THAT(take.problem, HasSubstr(take.path));
        else // cut short: only its header is read when listing
            EXPECT_EQ(take.length, 1000ms);
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error().code, Error::Code::BadFormat);
        EXPECT_THAT(loaded.error().message, HasSubstr(take.path));
    }
    // The empty .wav and the 3000-byte file are damaged; the halved take is not.
    EXPECT_TRUE(listed.value()[0].isDamaged);
    EXPECT_TRUE(listed.value()[2].isDamaged);
}

TEST_F(SndfileTakeStoreTest, TakeFlacCannotHoldIsKeptAsWav)
{
    // Ten channels, more than FLAC holds, so the take is stored as WAV instead.
    const TakeSamples wide = voice(200, 22050, 10); // FLAC holds at most 8 channels
    const auto saved = m_store.save(kItem, wide, kMay1st);
    ASSERT_TRUE(saved.ok()) << saved.error().message;
    EXPECT_EQ(saved.value().name, "20240501T123045Z.wav");
    EXPECT_TRUE(m_store.load(kItem, saved.value().name).value() == wide);
    // A take with no samples is refused as BadFormat.
    EXPECT_EQ(m_store.save(kItem, TakeSamples { {}, 22050, 1 }, kMay1st).error().code, Error::Code::BadFormat);
}

TEST_F(SndfileTakeStoreTest, NoFolderMeansNoTakesAndAnUnreadableOneSaysSo)
{
    // A missing item folder is an empty list, not an error.
    EXPECT_TRUE(m_store.list(kItem).value().empty());
    m_dir.write("data/takes/dext1/基本课文/jiben02", "a file where the folder should be");
    const auto listed = m_store.list(kItem);
    ASSERT_FALSE(listed.ok());
    // A file where the folder should be is Unreadable, and the message names the folder.
    EXPECT_EQ(listed.error().code, Error::Code::Unreadable);
    EXPECT_THAT(listed.error().message, HasSubstr(itemFolder()));
}

} // namespace
