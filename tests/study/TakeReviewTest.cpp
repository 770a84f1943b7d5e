// SPDX-License-Identifier: GPL-3.0-or-later
// Takes kept and compared with their model, and the practice history, on the fakes.

#include <gtest/gtest.h>

#include "tests/study/StudyFixture.h"
#include "tests/support/LogCapture.h"

using namespace window::jiben;
using fakes::Study;

namespace {

const platform::PracticeItem kItem { "dext1", "基本课文", "b1" };

// A take of SECONDS of a voice, as the recorder gives it.
platform::TakeSamples takeOf(double seconds)
{
    platform::TakeSamples t;
    t.rate = 22050;
    t.channels = 1;
    t.samples.assign(static_cast<size_t>(seconds * t.rate), 1000);
    return t;
}

// Repeat-read on row 1, a take of SECONDS recorded and stopped.
void recordTake(Study& t, double seconds)
{
    t.s.studyMode = window::studymode::kRepeatRead;
    t.paneControls.list->select(1);
    t.navigation->listClick();
    t.recording->openDevice();
    t.recording->startrecClick();
    t.recorder.setTake(takeOf(seconds));
    t.recorder.setLength(static_cast<int>(seconds * 1000));
    t.recording->stoprecClick();
}

} // namespace

TEST(TakeReview, EveryTakeIsKeptCountedAndComparedWithItsModel)
{
    Study t;
    testpaths::LogCapture log;
    t.review->start();
    recordTake(t, 1.2);
    const auto kept = t.takes.list(kItem);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept.value().size(), 1u);
    EXPECT_EQ(t.takes.load(kItem, kept.value()[0].name).value(), takeOf(1.2));
    EXPECT_EQ(t.history.counts(kItem).takes, 1);
    ASSERT_TRUE(t.reviewControls.cmpview->comparison());
    const int figure = t.reviewControls.cmpview->comparison()->similarity.figure;
    EXPECT_EQ(t.reviewControls.cmplabel->text(), "相似度 " + std::to_string(figure) + " · 已听 0 遍 · 录音 1 次");
    EXPECT_EQ(t.analyser.filesAnalysed, (std::vector<std::string> { "/c/music/b1.mp3" }));
    const std::string shown = "compare.shown /c/music/b1.mp3 " + kept.value()[0].path + ": similarity " + std::to_string(figure);
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), shown), log.lines.end());
    // A second take: the model's features are not computed again.
    recordTake(t, 0.8);
    EXPECT_EQ(t.takes.list(kItem).value().size(), 2u);
    EXPECT_EQ(t.analyser.filesAnalysed.size(), 1u);
    EXPECT_TRUE(t.f.alerts.notices.empty());
}

TEST(TakeReview, ATakeThatCannotBeKeptStillPlaysAndTheNextTriesAgain)
{
    Study t;
    t.takes.failSaves(platform::Error { platform::Error::Code::WriteFailed, "/data/takes/dext1 is read-only" });
    recordTake(t, 1.0);
    ASSERT_EQ(t.f.alerts.notices.size(), 1u);
    EXPECT_EQ(t.f.alerts.notices[0].title, "录音无法保存");
    EXPECT_EQ(t.f.alerts.notices[0].message, "这次录音无法保存（文件夹不能写入或磁盘已满），但仍可回放：\n/data/takes");
    // Nothing else changes: the take is compared, counted and plays.
    EXPECT_TRUE(t.reviewControls.cmpview->comparison());
    EXPECT_EQ(t.history.counts(kItem).takes, 1);
    EXPECT_TRUE(t.recordControls.playrec->Enabled());
    t.takes.savesSucceed();
    recordTake(t, 1.0);
    EXPECT_EQ(t.takes.list(kItem).value().size(), 1u);
    EXPECT_EQ(t.f.alerts.notices.size(), 1u);
}

TEST(TakeReview, PassesAreCountedAndShownForTheItemOnScreen)
{
    Study t;
    t.review->start();
    t.s.repeatTimes = 2;
    t.modes->jibenbtnClick(kListen);
    t.player.finishClip();
    t.f.clock.runUntilIdle(5000);
    EXPECT_EQ(t.history.counts(kItem).passes, 2);
    EXPECT_EQ(t.reviewControls.historylabel1->text(), "已听 2 遍 · 录音 0 次");
    // Another item: its own counts, and no comparison of the other item's take.
    recordTake(t, 1.0);
    t.paneControls.list->select(2);
    t.navigation->listClick();
    EXPECT_EQ(t.reviewControls.historylabel1->text(), "已听 0 遍 · 录音 0 次");
    EXPECT_FALSE(t.reviewControls.cmpview->comparison());
}

TEST(TakeReview, AHistoryThatCannotBeUsedIsToldOnceAndNothingElseChanges)
{
    Study t;
    t.history.fail(platform::HistoryProblem { platform::HistoryProblem::Kind::Damaged, "/data/history.sqlite",
        "/data/history.sqlite.damaged-20261213T020000Z", "file is not a database" });
    t.review->start();
    ASSERT_EQ(t.f.alerts.notices.size(), 1u);
    EXPECT_EQ(t.f.alerts.notices[0].title, "练习记录无法使用");
    EXPECT_EQ(t.f.alerts.notices[0].message,
        "练习记录文件已损坏，已另存为：\n/data/history.sqlite.damaged-20261213T020000Z\n本次学习不记录练习次数。");
    recordTake(t, 1.0);
    t.modes->jibenbtnClick(kListen);
    EXPECT_EQ(t.f.alerts.notices.size(), 1u);
    EXPECT_EQ(t.reviewControls.historylabel1->text(), "");
    EXPECT_EQ(t.takes.list(kItem).value().size(), 1u);
}

TEST(TakeReview, TheCompareButtonPlaysTheModelOnceThenTheTake)
{
    Study t;
    t.s.repeatTimes = 3; // the model plays once all the same
    recordTake(t, 1.0);
    t.recorder.clearCalls();
    t.player.clearCalls();
    t.review->cmpbtnClick();
    EXPECT_EQ(t.player.calls(), (std::vector<std::string> { "FileName=/c/music/b1.mp3", "Play", "Hold", "Play" }));
    EXPECT_TRUE(t.recorder.calls().empty());
    t.player.finishClip();
    EXPECT_EQ(t.recorder.calls(), (std::vector<std::string> { "Prev", "Play" }));
    EXPECT_EQ(t.audioControls.Timer1->interval(), 0); // no repetition of the model
    // Halted before its end, the model is not followed by the take.
    t.recorder.clearCalls();
    t.review->cmpbtnClick();
    t.audio->halt();
    t.player.finishClip();
    EXPECT_TRUE(t.recorder.calls().empty());
}

TEST(TakeReview, AModelThatCannotBeReadLeavesTheTakeKeptAndNoComparison)
{
    Study t;
    testpaths::LogCapture log;
    t.analyser.setMissing("/c/music/b1.mp3");
    recordTake(t, 1.0);
    EXPECT_EQ(t.takes.list(kItem).value().size(), 1u);
    EXPECT_FALSE(t.reviewControls.cmpview->comparison());
    EXPECT_EQ(t.reviewControls.cmplabel->text(), "已听 0 遍 · 录音 1 次");
    EXPECT_NE(
        std::find(log.lines.begin(), log.lines.end(), "compare.failed /c/music/b1.mp3: the audio file /c/music/b1.mp3 does not exist"),
        log.lines.end());
}

TEST(TakeList, ListsTheItemsTakesNewestFirstAndPlaysComparesAndDeletesTheChosenOne)
{
    Study t;
    testpaths::LogCapture log;
    recordTake(t, 1.0);
    t.clockNow += std::chrono::hours(24 * 7);
    recordTake(t, 2.0);
    t.takeList->open();
    auto& list = *t.listControls.takelist;
    ASSERT_EQ(list.rowCount(), 2);
    const auto kept = t.takes.list(kItem).value();
    EXPECT_EQ(list.cell(1, 2), "2.0 秒"); // newest first
    EXPECT_EQ(list.cell(2, 2), "1.0 秒");
    EXPECT_EQ(list.selectedRow(), 1);
    EXPECT_EQ(t.listControls.takeitem->text(), "b1 jp");

    // The older take, chosen and played through the panel's own play-back.
    list.selectedByUser(2);
    t.takeList->takelistClick();
    t.recorder.clearCalls();
    t.takeList->takeplayClick();
    EXPECT_EQ(t.recorder.calls(), (std::vector<std::string> { "loadTake 22050 frames, 22050 Hz, 1 ch", "Prev", "Play" }));
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "take.play " + kept[1].path), log.lines.end());

    // Compared: shown here and in the panel.
    t.takeList->takecmpClick();
    ASSERT_TRUE(t.listControls.takeview->comparison());
    EXPECT_TRUE(t.reviewControls.cmpview->comparison());
    EXPECT_EQ(t.listControls.takesim->text().rfind("相似度 ", 0), 0u);

    // Deleted only once the learner says so.
    t.f.alerts.answer = false;
    t.takeList->takedelClick();
    EXPECT_EQ(t.takes.list(kItem).value().size(), 2u);
    t.f.alerts.answer = true;
    t.takeList->takedelClick();
    ASSERT_EQ(t.takes.list(kItem).value().size(), 1u);
    EXPECT_EQ(t.takes.list(kItem).value()[0].path, kept[0].path);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(t.f.alerts.questions.size(), 2u);

    // A new take appears at once while the window shows; another item has its own list.
    recordTake(t, 0.5);
    EXPECT_EQ(list.rowCount(), 2);
    t.paneControls.list->select(2);
    t.navigation->listClick();
    t.takeList->refresh();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_FALSE(t.listControls.takeplay->Enabled());
}
