// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>

#include <gtest/gtest.h>

#include "study/ItemAudio.h"
#include "study/VoiceRecording.h"
#include "tests/shell/WindowHarness.h"
#include "tests/support/LogCapture.h"

using harness::clip;
using harness::Window;

namespace {

// Drives a harness window through the repeat-read recording panel, the reference clip display, the
// study menu and the window chrome, and checks each step against the fake recorder, player,
// profile, launcher, effect and alert records. Most recording tests begin with repeatRead, which
// starts the window and presses menu button 3, and then read the panel back through panel. That
// function returns a Panel snapshot: whether start and stop are visible, whether play is enabled,
// the status text and the recordcount interval. Panel compares field by field, so one EXPECT_EQ
// checks the whole panel, and the stream operator lets a failed check print it. Tests that loop
// over cases build a fresh Window for each case, so no fake state carries over between them.
struct Panel {
    bool startShown;
    bool stopShown;
    bool playEnabled;
    std::string status;
    int monitor;
    bool operator==(const Panel&) const = default;
};

// Google Test prints a value through operator<< when one is available, so a failed Panel
// comparison shows the three flags as 0/1 digits, then the quoted status and the interval.
std::ostream& operator<<(std::ostream& o, const Panel& p)
{
    return o << "{" << p.startShown << p.stopShown << p.playEnabled << " '" << p.status << "' " << p.monitor << "}";
}

// Reads the values in Panel's field order; monitor is the recordcount timer interval, which the
// tests read as 0 once that timer has stopped.
Panel panel(Window& w)
{
    auto& c = w.c();
    return { c.startrec.visible(), c.stoprec.visible(), c.playrec->Enabled(), c.recordlabel->text(), c.recordcount->interval() };
}

// Menu button 3 gives studyMode 3 and shows the recording frame, as the menu table test confirms.
void repeatRead(Window& w)
{
    w.start();
    w.click(w.c().xuanxiang[3]);
}

} // namespace

TEST(VoiceRecording, RecordStopPlayBackFollowTheStateTable)
{
    Window w;
    repeatRead(w);
    auto& c = w.c();
    EXPECT_EQ(w.s().studyMode, 3);
    EXPECT_TRUE(c.recordframe->visible());
    EXPECT_TRUE(c.controlframe[1]->visible());
    EXPECT_EQ(panel(w), (Panel { true, false, false, "", 0 }));
    // Opening the screen closes the recorder, sets it up for wave audio and opens it on the
    // course's Recorder.wav before any press.
    EXPECT_EQ(w.recorder.calls(),
        (std::vector<std::string> {
            "close", "Notify=0", "Wait=1", "Shareable=0", "DeviceType=WaveAudio", "close", "FileName=/course/Recorder.wav", "open" }));
    // No monitor tick has run yet, so the length label still has its blank form rather than the
    // numbered one checked later.
    EXPECT_EQ(c.lenlabel->text(), "声音长度：      当前位置：    ");
    // Emptying the record here means the later check of calls holds only what the presses sent.
    w.recorder.clearCalls();

    w.click(c.startrec);
    // Starting a take hides start, shows stop and runs the monitor every 40 ms. Play stays
    // disabled until a take has been stopped.
    EXPECT_EQ(panel(w), (Panel { false, true, false, "正在进行录音.......", 40 }));
    EXPECT_EQ(c.recordbar->Style(), 1);
    w.recorder.setLength(300);
    w.recorder.setPosition(300);
    w.advance(40 * 150); // more than a hundred ticks: the marquee wraps
    // 40 × 150 is 6000 ms, or 150 ticks of 40 ms. That is past a hundred steps, so the value read
    // comes after a wrap and is not 150.
    EXPECT_EQ(c.recordbar->Value(), 51);
    // The label's numbers are the recorder's length and position, both set to 300 above.
    EXPECT_EQ(c.lenlabel->text(), "声音长度:300 当前位置:300");

    w.click(c.stoprec);
    // Stopping turns the monitor off (interval 0) and enables play.
    EXPECT_EQ(panel(w), (Panel { true, false, true, "已经停止录音.......", 0 }));
    w.recorder.setLength(1800);
    w.click(c.playrec);
    // Play-back polls every 250 ms and switches the bar from the marquee style to a plain range
    // sized to the take's length, 1800 here.
    EXPECT_EQ(panel(w), (Panel { true, false, true, "正在播放录音.......", 250 }));
    EXPECT_EQ(c.recordbar->Style(), 0);
    EXPECT_EQ(c.recordbar->Max(), 1800);
    w.recorder.setPosition(900);
    w.advance(250);
    // One 250 ms tick copies the recorder position, 900, into the bar.
    EXPECT_EQ(c.recordbar->Value(), 900);
    w.recorder.finishPlayback();
    w.advance(250);
    // When play-back has finished, the bar is set to its maximum of 1800. The monitor still runs
    // for one more tick before it stops.
    EXPECT_EQ(c.recordbar->Value(), 1800);
    EXPECT_EQ(c.recordcount->interval(), 250);
    w.advance(250); // one tick after reaching the end the monitor stops
    EXPECT_EQ(c.recordcount->interval(), 0);
    // The monitor stopping does not change the status; the playing text stays.
    EXPECT_EQ(c.recordlabel->text(), "正在播放录音.......");
    // Each press reached the recorder: Prev before Record, Stop, then Prev again before Play.
    EXPECT_EQ(w.recorder.calls(), (std::vector<std::string> { "Prev", "Record", "Stop", "Prev", "Play" }));

    // A short take's play-back leaves a small range; recording again never asks too much of it.
    w.recorder.setLength(40);
    w.click(c.playrec);
    w.click(c.startrec);
    // 120 ticks of 40 ms carry the marquee well past the 40-wide range that the short take's
    // play-back set. The check is that this raises no alert.
    w.advance(40 * 120);
    EXPECT_TRUE(w.alerts.alerts.empty());
}

TEST(VoiceRecording, WithoutADeviceTheLearnerIsToldAndNothingPretends)
{
    Window w;
    testpaths::LogCapture log;
    // The recorder's open fails, so the status text is already set when the screen opens.
    w.recorder.failOpen(platform::Error { platform::Error::Code::DeviceUnavailable, "no capture device" });
    repeatRead(w);
    auto& c = w.c();
    // The panel speaks Chinese; the device's own words are in its log line.
    EXPECT_EQ(c.recordlabel->text(), "无法录音：找不到可用的麦克风或声音设备");
    w.click(c.startrec);
    // With no device, a start press leaves start shown, play disabled and the monitor off; only
    // the status is said again.
    EXPECT_EQ(panel(w), (Panel { true, false, false, "无法录音：找不到可用的麦克风或声音设备", 0 }));
    w.click(c.playrec); // disabled: nothing
    EXPECT_TRUE(w.alerts.alerts.empty());
    // What the panel says is logged each time it says it: on opening and on the press.
    EXPECT_EQ(log.lines,
        (std::vector<std::string> {
            "record.status 无法录音：找不到可用的麦克风或声音设备", "record.status 无法录音：找不到可用的麦克风或声音设备" }));
}

TEST(VoiceRecording, ATakeThatReachesItsBoundStopsAsStopWould)
{
    Window w;
    repeatRead(w);
    w.click(w.c().startrec);
    // The take ends from the recorder's side with no stop press, and one 40 ms monitor tick has to
    // notice it.
    w.recorder.finishTake();
    w.advance(40);
    // The panel ends the same way as after a stop press.
    EXPECT_EQ(panel(w), (Panel { true, false, true, "已经停止录音.......", 0 }));
}

TEST(VoiceRecording, ABoundReachedWhileTheReferenceClipHoldsTheMonitorIsNoticed)
{
    // Runs both orders: the reference clip still sounding when the take reaches its bound, and the
    // clip already ended before it.
    for (bool clipEndsFirst : { false, true }) {
        SCOPED_TRACE(clipEndsFirst ? "the reference clip ended before" : "the reference clip still sounds");
        Window w;
        w.player.setDuration(clip("b1"), 3.0);
        repeatRead(w);
        w.click(w.c().startrec);
        w.click(w.c().jibenbtn[4]); // the reference display takes the monitor
        // The reference display sets progressMode to 3, the same value the reference audio tests
        // check.
        EXPECT_EQ(w.s().progressMode, 3);
        if (clipEndsFirst) {
            w.player.setPosition(3.0);
            w.endClip();
        }
        w.recorder.finishTake();
        w.advance(100);
        // In both orders the bound is noticed within 100 ms, and the panel ends as after a stop
        // press.
        EXPECT_EQ(panel(w), (Panel { true, false, true, "已经停止录音.......", 0 }));
    }
}

TEST(ItemAudio, ReferenceDisplayEndsWithEveryHaltAndAnEndLeavesTheBarFull)
{
    // Each case ends the reference display a different way; barAfter is the bar value expected
    // afterwards.
    struct Case {
        const char* name;
        std::function<void(Window&)> end;
        int barAfter;
    } cases[] = {
        // The player reads position 0 once the clip has ended, before its end is reported.
        { "the clip ends",
            [](Window& w) {
                w.player.setPosition(0);
                w.advance(50);
                w.endClip();
            },
            4 },
        { "a category change", [](Window& w) { w.click(w.c().ddanxuan[2]); }, 1 },
        { "the study menu", [](Window& w) { w.click(w.c().xuanxiang[2]); }, 1 },
        { "a double-click on another row", [](Window& w) { w.doubleClickRow(2); }, 1 },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        Window w;
        w.player.setDuration(clip("b1"), 4.2);
        repeatRead(w);
        auto& c = w.c();
        w.click(c.jibenbtn[4]);
        w.player.setPosition(1.2);
        w.advance(50);
        // With a 4.2 s clip at position 1.2, the bar shows 1, the whole seconds.
        EXPECT_EQ(c.playbar->Value(), 1);
        t.end(w);
        EXPECT_EQ(c.playlabel->text(), study::ItemAudio::kStoppedText);
        EXPECT_EQ(c.recordcount->interval(), 0);
        // A real end fills the bar to 4, the whole seconds of 4.2, even though the player read
        // position 0. Every halt leaves the last value, 1.
        EXPECT_EQ(c.playbar->Value(), t.barAfter);
        w.advance(1000);
        // Another second of time moves nothing, which shows the monitor really stopped.
        EXPECT_EQ(c.playbar->Value(), t.barAfter);
    }
}

TEST(ItemAudio, ReferenceAudioFollowsTheClipAndStopsAtItsEnd)
{
    // max is the clip length in whole seconds, rounded down: 3.2 gives 3, 2.5 gives 2, 0.4 gives
    // 0, and a missing clip gives 0.
    struct Case {
        const char* name;
        double duration;
        bool missing;
        int max;
    } cases[] = { { "three seconds", 3.2, false, 3 }, { "two and a half", 2.5, false, 2 }, { "short", 0.4, false, 0 },
        { "missing", 0, true, 0 } };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Window w;
        if (t.missing)
            w.player.setMissing(clip("b1"));
        else
            w.player.setDuration(clip("b1"), t.duration);
        repeatRead(w);
        auto& c = w.c();
        // The result is ignored; the check two lines down holds only the press's calls.
        w.playerCalls();
        w.click(c.jibenbtn[4]);
        EXPECT_EQ(c.indexlabel->text(), "1");
        EXPECT_EQ(w.playerCalls(), (std::vector<std::string> { "PlayCount=1", "FileName=" + clip("b1"), "Play", "Hold", "Play" }));
        EXPECT_EQ(c.playbar->Max(), t.max);
        EXPECT_EQ(c.playlabel->text(), study::ItemAudio::kPlayingText);
        EXPECT_EQ(w.s().progressMode, 3);
        // The position runs a little past the rounded length before the end.
        w.player.setPosition(t.duration + 0.3);
        // Allows at most 200 ticks of 50 ms, ten seconds, for the end to be seen, and leaves the
        // loop as soon as the monitor stops.
        for (int tick = 0; tick < 200 && c.recordcount->interval() > 0; ++tick)
            w.advance(50);
        EXPECT_EQ(c.recordcount->interval(), 0);
        EXPECT_EQ(c.playlabel->text(), study::ItemAudio::kStoppedText);
        EXPECT_EQ(c.playbar->Value(), t.max);
        // Google Test streams the message only when the check fails, so front() is read only while
        // the list has an entry.
        EXPECT_TRUE(w.alerts.alerts.empty()) << w.alerts.alerts.front().message;
    }
}

TEST(StudyMenu, ScreensFollowTheMenuTable)
{
    // Each row is a menu button, the studyMode it sets, the screens and buttons it shows, and its
    // pressed picture. Button 5 keeps mode 2 and shows no pressed picture.
    struct Case {
        int button;
        int mode;
        bool followRead, repeatBar, recording, listenButtons, listenButton;
        int pressed; // the pressed picture shown, 0 for none
    } cases[] = {
        { 1, 1, true, false, false, false, false, 0 },
        { 2, 2, false, false, false, true, true, 2 },
        { 3, 3, false, true, true, true, false, 3 },
        { 5, 2, false, false, false, true, false, 0 },
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.button);
        Window w;
        w.start();
        auto& c = w.c();
        w.playerCalls();
        w.click(c.xuanxiang[static_cast<size_t>(t.button)]);
        EXPECT_EQ(w.s().studyMode, t.mode);
        EXPECT_EQ(c.genduframe->visible(), t.followRead);
        EXPECT_EQ(c.controlframe[1]->visible(), t.repeatBar);
        EXPECT_EQ(c.recordframe->visible(), t.recording);
        EXPECT_EQ(c.jibenbtn[1].visible(), t.listenButtons);
        EXPECT_EQ(c.jibenbtn[10].visible(), t.listenButton);
        // For the pressed entry, xuanxiang1[i] replaces the plain button xuanxiang[i]. With
        // pressed 0, every plain button stays shown.
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(c.xuanxiang1[static_cast<size_t>(i)]->visible(), i == t.pressed) << i;
            EXPECT_EQ(c.xuanxiang[static_cast<size_t>(i)].visible(), i != t.pressed) << i;
        }
        // In every row, the press halts the player once, plays click.wav and sets autoPlayState
        // back to 1.
        EXPECT_EQ(w.playerCalls(), (std::vector<std::string> { "Halt" }));
        EXPECT_EQ(w.effects.paths().back(), "/course/music/click.wav");
        EXPECT_EQ(w.s().autoPlayState, 1);
    }
}

TEST(StudyMenu, ListenReadHaltsTheRepeatReadScreen)
{
    Window w;
    w.start();
    auto& c = w.c();
    w.click(c.xuanxiang[3]);
    w.click(c.jibenbtn[4]);
    w.recorder.clearCalls();
    w.playerCalls();
    // Leaving repeat-read for listen-read halts the reference clip, closes the recorder and stops
    // the monitor that the reference press started.
    w.click(c.xuanxiang[2]);
    EXPECT_EQ(w.playerCalls(), (std::vector<std::string> { "Halt" }));
    EXPECT_EQ(w.recorder.calls(), (std::vector<std::string> { "close" }));
    EXPECT_FALSE(c.recordframe->visible());
    EXPECT_EQ(c.recordcount->interval(), 0);
    EXPECT_TRUE(c.xuanxiang1[2]->visible());
    EXPECT_TRUE(c.jibenbtn[10].visible());
}

TEST(StudyMenu, CourseChoiceWritesTheKeyThenStartsTheChooserAndEnds)
{
    for (bool writeFails : { false, true }) {
        SCOPED_TRACE(writeFails ? "write fails" : "write works");
        Window w;
        if (writeFails)
            w.profile.failWrites(platform::Error { platform::Error::Code::WriteFailed, "read-only" });
        w.start();
        w.click(w.c().xuanxiang[4]);
        // A write is group, key, value; a course choice writes xuanze under tongji.
        EXPECT_EQ(w.profile.writes, (std::vector<fakes::InMemoryProfile::Write> { { "tongji", "xuanze", "main" } }));
        // In both cases the buffer keeps the value, the chooser is started and the window ends, so
        // a failed write changes none of these.
        EXPECT_EQ(w.s().profileBuffer, "main");
        EXPECT_EQ(w.launcher.started, (std::vector<std::string> { "/course/Selvorn.exe" }));
        EXPECT_EQ(w.ended, 1);
    }
}

TEST(StudyMenu, WithoutACourseChooserTheWindowStaysAndSaysWhy)
{
    Window w;
    w.start();
    w.launcher.failAll();
    w.click(w.c().xuanxiang[4]);
    // The key is written as always; the window stays and goes on working.
    EXPECT_EQ(w.profile.writes, (std::vector<fakes::InMemoryProfile::Write> { { "tongji", "xuanze", "main" } }));
    // A failed launch keeps the window open with one notice that names the program's path, and the
    // menu goes on working.
    EXPECT_EQ(w.ended, 0);
    ASSERT_EQ(w.alerts.notices.size(), 1u);
    EXPECT_EQ(w.alerts.notices[0].title, "无法打开课程选择");
    EXPECT_EQ(w.alerts.notices[0].message, "程序不存在：\n/course/Selvorn.exe");
    w.click(w.c().xuanxiang[2]);
    EXPECT_EQ(w.s().studyMode, 2);
}

TEST(StudyMenu, DictionaryStartsBesideTheWindowOrSaysWhyNot)
{
    Window w;
    w.start();
    w.click(w.c().xuanxiang[5]);
    EXPECT_EQ(w.launcher.started, (std::vector<std::string> { "/course/Lexaro.exe" }));
    // Unlike the course chooser, starting the dictionary leaves the window running.
    EXPECT_EQ(w.ended, 0);
    EXPECT_TRUE(w.alerts.notices.empty());
    w.launcher.failAll();
    w.click(w.c().xuanxiang[5]);
    ASSERT_EQ(w.alerts.notices.size(), 1u);
    // A failed dictionary launch gives one notice whose message holds the program path.
    EXPECT_NE(w.alerts.notices[0].message.find("/course/Lexaro.exe"), std::string::npos);
}

TEST(Chrome, BackAndCloseStartTheLauncherAndEnd)
{
    for (int which : { 0, 1 }) {
        SCOPED_TRACE(which == 0 ? "back" : "close");
        Window w;
        w.start();
        w.launcher.failAll(); // a missing launcher still ends the program
        w.click(which == 0 ? w.c().backbtn : w.c().exit[0]);
        EXPECT_EQ(w.launcher.started, (std::vector<std::string> { "/course/Tovanel.exe" }));
        // Back and close end the program even when the launcher fails, with no notice. They play
        // Clique.wav, not the menu's click.wav.
        EXPECT_EQ(w.ended, 1);
        EXPECT_TRUE(w.alerts.notices.empty());
        EXPECT_EQ(w.effects.paths().back(), "/course/music/Clique.wav");
    }
}

TEST(Chrome, FollowReadCloseStopsTheClipAndBackLetsItPlayOn)
{
    for (bool close : { true, false }) {
        SCOPED_TRACE(close ? "close" : "back");
        Window w;
        w.start();
        auto& c = w.c();
        w.click(c.xuanxiang[1]);
        w.click(c.jibenbtn[0]);
        w.playerCalls();
        w.click(close ? c.exit[1] : c.backbtn1);
        EXPECT_FALSE(c.genduframe->visible());
        // Close halts the clip and puts autoPlayState to 1; back leaves the clip sounding with
        // autoPlayState 2.
        EXPECT_EQ(w.playerCalls(), close ? std::vector<std::string> { "Halt" } : std::vector<std::string> {});
        EXPECT_EQ(w.s().autoPlayState, close ? 1 : 2);
        // Both return to the browse selector, with selmag[1] shown and enabled and the run button
        // enabled again.
        EXPECT_TRUE(c.selmag[1]->visible());
        EXPECT_TRUE(c.selmag[1]->enabled());
        EXPECT_TRUE(c.jibenbtn[0]->Enabled());
        EXPECT_EQ(w.ended, 0);
    }
}

TEST(Chrome, MinimiseHidesTheWindowUntilTheEntryIsRestored)
{
    Window w;
    w.start();
    using State = platform::Form::WindowState;
    // Before any minimise press, the entry's state leaves the window alone.
    w.mirror->windowStateChangedByUser(State::Minimized);
    EXPECT_TRUE(w.main->visible());
    w.mirror->windowStateChangedByUser(State::Normal);

    // The minimise press minimises the mirror entry and the main window and hides the main one.
    // Restoring the entry then shows main again and ends the following.
    w.click(w.c().Minimize[0]);
    EXPECT_EQ(w.mirror->windowState(), State::Minimized);
    EXPECT_FALSE(w.main->visible());
    EXPECT_EQ(w.main->windowState(), State::Minimized);
    w.mirror->windowStateChangedByUser(State::Normal);
    EXPECT_TRUE(w.main->visible());
    EXPECT_EQ(w.main->windowState(), State::Normal);
    EXPECT_FALSE(w.window->chrome().isFollowing());
}

TEST(Chrome, OnlyTheLeftButtonDragsTheWindow)
{
    struct MoveCounter : platform::Form::FormObserver {
        int moves = 0;
        void formChanged(platform::Form&) override { }
        void systemMoveRequested(platform::Form&) override { ++moves; }
    } counter;
    Window w;
    w.start();
    w.main->setFormObserver(&counter);
    w.mouseDown(w.c().mainmag, platform::buttons::kRight);
    w.mouseDown(w.c().gendumag, platform::buttons::kMiddle);
    EXPECT_EQ(counter.moves, 0);
    // Only the left button asks the form for a system move, once per press, on either picture.
    w.mouseDown(w.c().mainmag, platform::buttons::kLeft);
    w.mouseDown(w.c().gendumag, platform::buttons::kLeft);
    EXPECT_EQ(counter.moves, 2);
    // Detaching leaves the form with no pointer to the local counter.
    w.main->setFormObserver(nullptr);
}

TEST(Chrome, HelpStartsTheViewerOrSaysWhyNot)
{
    Window w;
    w.start();
    w.launcher.failAll();
    w.click(w.c().helpbtn[0]);
    EXPECT_EQ(w.launcher.started, (std::vector<std::string> { "/course/Nuvessa.exe" }));
    // A failed help launch gives one notice and still plays the click sound.
    ASSERT_EQ(w.alerts.notices.size(), 1u);
    EXPECT_EQ(w.effects.paths().back(), "/course/music/click.wav");
}

TEST(VoiceRecording, TheTakesWindowOpensFromThePanelAndClosesWithTheScreen)
{
    Window w;
    w.start();
    EXPECT_FALSE(w.takesWindow->visible());
    w.click(w.c().xuanxiang[3]);
    w.click(w.c().takesbtn);
    EXPECT_TRUE(w.takesWindow->visible());
    // The takes window shows the selected row's text, b1 jp, the same as the first pane.
    EXPECT_EQ(w.c().takes.takeitem->text(), "b1 jp");
    w.click(w.c().takes.takeclose);
    EXPECT_FALSE(w.takesWindow->visible());
    w.click(w.c().takesbtn);
    w.click(w.c().xuanxiang[2]); // leaving the repeat-read screen
    // The takes window closes with the screen it was opened from.
    EXPECT_FALSE(w.takesWindow->visible());
}
