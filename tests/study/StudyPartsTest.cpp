// SPDX-License-Identifier: GPL-3.0-or-later
// The study parts on their own: the audio part, the study-mode controller, the recording
// panel and the progress monitor, each made with only what it declares, on a bare form of
// fakes (manual clock, scripted player, fake recorder).

#include <gtest/gtest.h>

#include "tests/study/StudyFixture.h"
#include "tests/support/LogCapture.h"

using namespace window::jiben;
using fakes::Study;

TEST(StudyModes, ListeningSoundsTheCountSetThenRests)
{
    Study t;
    t.s.repeatTimes = 3;
    t.modes->jibenbtnClick(kListen);
    EXPECT_EQ(t.soundings(), (std::vector<std::string> { "b1.mp3", "b1.mp3", "b1.mp3" }));
    EXPECT_EQ(t.s.repeatDone, 1);
    EXPECT_EQ(t.effectPlayer.paths(), (std::vector<std::string> { "/c/music/Clique.wav" }));
}

TEST(StudyModes, TheRunSoundsEveryItemTheCountSetThenEnds)
{
    Study t;
    t.s.studyMode = window::studymode::kFollowRead;
    t.s.repeatTimes = 2;
    t.modes->jibenbtnClick(kStartRun);
    EXPECT_TRUE(t.modeControls.jibenbtn[kStopRun].visible());
    EXPECT_EQ(t.soundings(), (std::vector<std::string> { "b1.mp3", "b1.mp3", "b2.mp3", "b2.mp3", "b3.mp3", "b3.mp3", "b4.mp3", "b4.mp3" }));
    EXPECT_TRUE(t.modeControls.jibenbtn[kStartRun].visible());
    EXPECT_FALSE(t.modeControls.jibenbtn[kStopRun].visible());
    EXPECT_EQ(t.s.autoItemIndex, 5);
}

TEST(ItemAudio, TheReferenceDisplayFollowsOnePlayAndHandsTheMonitorBackToATake)
{
    Study t;
    t.s.studyMode = window::studymode::kRepeatRead;
    t.player.setDuration("/c/music/b1.mp3", 3.0);
    t.recording->openDevice();
    t.recording->startrecClick();
    EXPECT_EQ(t.s.progressMode, window::progress::kRecording);
    t.modes->jibenbtnClick(kReference);
    EXPECT_EQ(t.s.progressMode, window::progress::kReference);
    EXPECT_EQ(t.audioControls.playlabel->text(), study::ItemAudio::kPlayingText);
    t.player.setPosition(1.4);
    t.f.clock.advance(50);
    EXPECT_EQ(t.audioControls.playbar->Value(), 1);
    // The clip ends: the bar is full, the status says so, and the take has the monitor again.
    t.player.setPosition(0);
    t.player.finishClip();
    EXPECT_EQ(t.audioControls.playbar->Value(), 3);
    EXPECT_EQ(t.audioControls.playlabel->text(), study::ItemAudio::kStoppedText);
    EXPECT_EQ(t.s.progressMode, window::progress::kRecording);
    EXPECT_EQ(t.audioControls.recordcount->interval(), 40);
    // The take reaches its bound: the panel puts itself back as the stop button does.
    t.recorder.finishTake();
    t.f.clock.advance(40);
    EXPECT_FALSE(t.recordControls.stoprec.visible());
    EXPECT_TRUE(t.recordControls.startrec.visible());
    EXPECT_EQ(t.recordControls.recordlabel->text(), study::VoiceRecording::kStoppedText);
}

TEST(ItemAudio, ADoubleClickSoundsOnlyInTheListeningModes)
{
    for (int mode : { window::studymode::kFollowRead, window::studymode::kListenRead, window::studymode::kRepeatRead }) {
        SCOPED_TRACE(mode);
        Study t;
        t.s.studyMode = mode;
        t.paneControls.list->selectedByUser(3);
        t.audio->listDblClick();
        EXPECT_EQ(t.paneControls.jptext->text(), "b3 jp");
        const std::vector<std::string> sounded { "FileName=/c/music/b3.mp3", "Play", "Hold", "Play" };
        EXPECT_EQ(t.player.calls(), window::isListening(mode) ? sounded : std::vector<std::string> {});
    }
}

TEST(PassCounter, ShowsAndLogsEachPassAndClearsWhenTheCycleEndsOrIsHalted)
{
    // What both screens show while each pass sounds, and what the log got.
    auto shown = [](Study& t) {
        const std::string main = t.f.form.find("passlabel")->text();
        EXPECT_EQ(main, t.f.form.find("passlabel1")->text());
        return main;
    };
    auto passLines = [](const testpaths::LogCapture& log) {
        std::vector<std::string> lines;
        for (const std::string& line : log.lines)
            if (line.rfind("study.pass ", 0) == 0)
                lines.push_back(line);
        return lines;
    };
    {
        SCOPED_TRACE("a listening cycle of three");
        Study t;
        testpaths::LogCapture log;
        t.s.repeatTimes = 3;
        t.modes->jibenbtnClick(kListen);
        std::vector<std::string> seen { shown(t) };
        for (int pass = 2; pass <= 3; ++pass) {
            t.player.finishClip();
            EXPECT_EQ(shown(t), "第 " + std::to_string(pass - 1) + "/3 遍"); // the pause keeps the last pass
            t.f.clock.runUntilIdle(5000);
            seen.push_back(shown(t));
        }
        EXPECT_EQ(seen, (std::vector<std::string> { "第 1/3 遍", "第 2/3 遍", "第 3/3 遍" }));
        t.player.finishClip();
        EXPECT_EQ(shown(t), "");
        EXPECT_EQ(passLines(log), (std::vector<std::string> { "study.pass 1/3 b1", "study.pass 2/3 b1", "study.pass 3/3 b1" }));
    }
    {
        SCOPED_TRACE("a run over two items, counted per item");
        Study t;
        testpaths::LogCapture log;
        t.s.studyMode = window::studymode::kFollowRead;
        t.s.repeatTimes = 2;
        t.modes->jibenbtnClick(kStartRun);
        for (int end = 0; end < 4; ++end) {
            t.player.finishClip();
            t.f.clock.runUntilIdle(5000);
        }
        EXPECT_EQ(passLines(log),
            (std::vector<std::string> {
                "study.pass 1/2 b1", "study.pass 2/2 b1", "study.pass 1/2 b2", "study.pass 2/2 b2", "study.pass 1/2 b3" }));
        EXPECT_EQ(shown(t), "第 1/2 遍");
        // Stopping the run halts the player: the counter clears at once.
        t.modes->jibenbtnClick(kStopRun);
        EXPECT_EQ(shown(t), "");
    }
    {
        SCOPED_TRACE("one pass");
        Study t;
        t.modes->jibenbtnClick(kListen);
        EXPECT_EQ(shown(t), "第 1/1 遍");
        t.player.finishClip();
        EXPECT_EQ(shown(t), "");
    }
}

TEST(Speed, RisingPassesGoFromTheChosenSpeedUpToNormal)
{
    struct Case {
        int tenths, count;
        bool rising;
        std::vector<std::string> plays; // how the player was asked to play each pass
    } cases[] = {
        { 6, 3, true, { "Play (speed 0.6)", "Play (speed 0.8)", "Play" } },
        { 5, 4, true, { "Play (speed 0.5)", "Play (speed 0.7)", "Play (speed 0.8)", "Play" } }, { 6, 1, true, { "Play (speed 0.6)" } },
        { 7, 3, false, { "Play (speed 0.7)", "Play (speed 0.7)", "Play (speed 0.7)" } },
        { 13, 2, true, { "Play (speed 1.3)", "Play (speed 1.3)" } }, // rising only speeds up to 1.0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tenths) + " x" + std::to_string(c.count) + (c.rising ? " rising" : ""));
        Study t;
        t.preferences.put("speed", std::to_string(c.tenths / 10) + "." + std::to_string(c.tenths % 10));
        t.preferences.put("rising", c.rising ? "on" : "off");
        t.speed->load();
        t.s.repeatTimes = c.count;
        t.modes->jibenbtnClick(kListen);
        for (int pass = 1; pass < c.count; ++pass) {
            t.player.finishClip();
            t.f.clock.runUntilIdle(5000);
        }
        // Each pass's play is the one from the stopped clip; the hold and resume of a start
        // are not passes.
        std::vector<std::string> plays;
        bool heldBefore = false;
        for (const std::string& call : t.player.calls()) {
            if ((call == "Play" || call.rfind("Play (", 0) == 0) && !heldBefore)
                plays.push_back(call);
            heldBefore = call == "Hold";
        }
        EXPECT_EQ(plays, c.plays);
    }
}

TEST(Speed, StepsWithinItsRangeShowsEverywhereAndIsKept)
{
    Study t;
    t.speed->load();
    EXPECT_EQ(t.speedControls.speedlabel[0]->text(), "1.0×");
    for (int i = 0; i < 3; ++i)
        t.speed->speedbtnClick(1); // slower
    EXPECT_EQ(t.speedControls.speedlabel[0]->text(), "0.7×");
    EXPECT_EQ(t.speedControls.speedlabel[1]->text(), "0.7×");
    EXPECT_EQ(t.preferences.storedText("speed"), "0.7");
    EXPECT_DOUBLE_EQ(t.player.speed(), 0.7);
    for (int i = 0; i < 10; ++i)
        t.speed->speedbtnClick(1);
    EXPECT_EQ(t.speed->tenths(), 5);
    for (int i = 0; i < 20; ++i)
        t.speed->speedbtnClick(4); // faster, on the follow-read screen
    EXPECT_EQ(t.speed->tenths(), 15);
    t.speed->normal();
    EXPECT_EQ(t.preferences.storedText("speed"), "1.0");
    // The rising switch: the box clicked flips itself, its twins follow, and it is kept.
    t.speed->risecheckClick(1);
    t.speedControls.risecheck[1]->setValue(1);
    EXPECT_TRUE(t.speed->rising());
    EXPECT_EQ(t.speedControls.risecheck[0]->Value(), 1);
    EXPECT_EQ(t.speedControls.risecheck[2]->Value(), 1);
    EXPECT_EQ(t.preferences.storedText("rising"), "on");
    // A new session starts where the learner left off.
    Study next;
    next.preferences = t.preferences;
    next.speed->load();
    EXPECT_TRUE(next.speed->rising());
    EXPECT_EQ(next.speedControls.risecheck[2]->Value(), 1);
}
