// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>

#include <gtest/gtest.h>

#include "tests/shell/WindowHarness.h"

using harness::clip;
using harness::Window;

namespace {

// A listen-read window on the main view with repeat count TIMES and pause setting PAUSE.
void listenRead(Window& w, int times, int pause)
{
    // Runs the study cycles on a harness window with a fake clock. A press plays an item's clip,
    // each endClip either starts a pause on Timer1 or ends the cycle, and the end of a pause
    // sounds the clip again until repeatTimes plays are done, after which repeatDone returns to 1.
    // listenRead opens listen-read mode and sets both spinners, and pauseLength measures a pause
    // by stepping the clock one millisecond at a time until Timer1 stops. The tests cover pause
    // lengths, spinner bounds, cycles interrupted or restarted, and automatic runs over the list's
    // rows that end with no timer left running.
    w.start();
    w.click(w.c().xuanxiang[2]);
    // A typed setting takes effect at the next spinner click: step away and back.
    auto set = [&](platform::Control* box, const std::array<shell::Button, 3>& spinner, int value) {
        box->setText(std::to_string(value));
        // Plus is pressed first, then minus, except at 16, where plus would stay at the bound and
        // minus would leave 15. Minus then plus there returns to 16.
        w.click(spinner[value == 16 ? 2 : 1]);
        w.click(spinner[value == 16 ? 1 : 2]);
    };
    set(w.c().cishutext, w.c().cishubtn, times);
    set(w.c().miaotext, w.c().miaoshubtn, pause);
    // Clears the calls made by setup, so each test's first check sees only its own presses.
    w.playerCalls();
}

// Milliseconds until the pause timer stops by itself (a pause ends with Play).
std::int64_t pauseLength(Window& w)
{
    const std::int64_t start = w.clock.now();
    // The 60000 ms cap stops the loop if Timer1 never stops.
    while (w.c().Timer1->interval() > 0 && w.clock.now() - start < 60000)
        w.advance(1);
    return w.clock.now() - start;
}

} // namespace

TEST(StudyModes, ListenReadRepeatsWithPausesThenStops)
{
    Window w;
    listenRead(w, 3, 1);
    EXPECT_EQ(w.s().repeatTimes, 3);
    EXPECT_EQ(w.s().pauseSeconds, 1);
    w.click(w.c().jibenbtn[10]);
    EXPECT_EQ(w.playerCalls(), (std::vector<std::string> { "PlayCount=1", "FileName=" + clip("b1"), "Play", "Hold", "Play" }));
    EXPECT_EQ(w.c().indexlabel->text(), "1");
    for (int repetition = 1; repetition <= 2; ++repetition) {
        SCOPED_TRACE(repetition);
        w.endClip();
        // A setting of 1 is two ticks of 500 ms, so the pause is 1000 ms and ends with exactly one
        // Play.
        EXPECT_EQ(pauseLength(w), 1000); // a setting of 1 pauses two ticks of 500 ms
        EXPECT_EQ(w.playerCalls(), (std::vector<std::string> { "Play" }));
    }
    w.endClip();
    // The third end completes the count of 3: no pause starts and repeatDone goes back to 1.
    EXPECT_EQ(w.s().repeatDone, 1);
    w.advance(10000);
    EXPECT_TRUE(w.playerCalls().empty());
}

TEST(StudyModes, PauseLastsOneTickMoreThanTheSetting)
{
    for (int setting : { 1, 5, 16 }) {
        SCOPED_TRACE(setting);
        Window w;
        listenRead(w, 2, setting);
        w.click(w.c().jibenbtn[10]);
        w.endClip();
        // Setting 1 gives 1000 ms, 5 gives 3000 ms and 16 gives 8500 ms.
        EXPECT_EQ(pauseLength(w), (setting + 1) * 500);
    }
}

TEST(StudyModes, RepeatCountOneStopsAfterOnePlay)
{
    Window w;
    listenRead(w, 1, 1);
    w.click(w.c().jibenbtn[10]);
    w.playerCalls();
    w.endClip();
    w.advance(5000);
    EXPECT_TRUE(w.playerCalls().empty());
}

TEST(StudyModes, AHaltInsideACycleIsNotTheEndOfTheClip)
{
    Window w;
    listenRead(w, 3, 1);
    w.click(w.c().jibenbtn[10]);
    w.endClip(); // first play done: a pause starts
    w.advance(1000); // the second play sounds
    w.playerCalls();
    w.player.finishClipLater(); // it ends, but the notification is still on its way
    w.click(w.c().xuanxiang[3]); // the menu halts everything
    // The late end report arrives after the halt and must not start a pause; only the menu's Halt
    // appears.
    w.player.deliverPending();
    w.advance(20000);
    EXPECT_EQ(w.playerCalls(), (std::vector<std::string> { "Halt" }));
    EXPECT_EQ(w.c().Timer1->interval(), 0);
}

TEST(StudyModes, TypedSettingsOutsideTheRangeNeverMakeACycleEndless)
{
    struct Case {
        const char* typed;
        int kept; // after one plus
    } cases[] = { { "0", 2 }, { "-5", 2 }, { "99", 16 }, { "abc", 2 }, { "", 2 }, { "7", 8 } };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.typed);
        Window w;
        w.start();
        w.c().cishutext->setText(t.typed);
        w.click(w.c().cishubtn[1]); // plus, from the typed value kept within 1..16
        EXPECT_EQ(w.s().repeatTimes, t.kept);
        EXPECT_EQ(w.c().cishutext->text(), std::to_string(t.kept));
    }
    // A setting lowered below the running counter ends the cycle at once.
    Window w;
    listenRead(w, 4, 1);
    w.click(w.c().jibenbtn[10]);
    w.endClip();
    w.advance(1000);
    w.endClip();
    w.advance(1000); // two repetitions done, repeatDone is 3
    w.c().cishutext->setText("2");
    w.click(w.c().cishubtn[1]);
    w.click(w.c().cishubtn[2]);
    EXPECT_EQ(w.s().repeatTimes, 2);
    w.playerCalls();
    // repeatDone, 3, is already past the new count of 2, so this end stops the cycle with no pause
    // and resets the counter.
    w.endClip();
    w.advance(10000);
    EXPECT_TRUE(w.playerCalls().empty());
    EXPECT_EQ(w.s().repeatDone, 1);
}

TEST(StudyModes, SpinnersStepWithinOneToSixteen)
{
    struct Case {
        const char* start;
        int button;
        const char* after;
    } cases[] = { { "16", 1, "16" }, { "15", 1, "16" }, { "1", 2, "1" }, { "2", 2, "1" }, { "8", 1, "9" }, { "8", 2, "7" } };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::string(t.start) + (t.button == 1 ? " plus" : " minus"));
        Window w;
        w.start();
        w.c().miaotext->setText(t.start);
        w.click(w.c().miaoshubtn[static_cast<size_t>(t.button)]);
        EXPECT_EQ(w.c().miaotext->text(), t.after);
        EXPECT_EQ(w.c().miaoshulabel->text(), t.after);
        EXPECT_EQ(std::to_string(w.s().pauseSeconds), t.after);
    }
}

TEST(StudyModes, AutomaticRunOverTwoItemsEndsAndFreesTheSelector)
{
    Window w;
    w.store.setRows("dext1基本课文", harness::items("b", 2));
    w.start();
    auto& c = w.c();
    w.click(c.xuanxiang[1]);
    EXPECT_TRUE(c.genduframe->visible());
    EXPECT_EQ(w.s().studyMode, 1);
    EXPECT_EQ(c.cishulabel->text(), "1");
    w.playerCalls();
    w.click(c.jibenbtn[0]);
    // The run press sets the play count and halts before it loads the first row's clip.
    EXPECT_EQ(w.playerCalls(), (std::vector<std::string> { "PlayCount=1", "Halt", "FileName=" + clip("b1"), "Play", "Hold", "Play" }));
    EXPECT_TRUE(c.jibenbtn[3].visible());
    EXPECT_FALSE(c.jibenbtn[0].visible());
    EXPECT_EQ(c.jptext->text(), "b1 jp");
    w.endClip();
    // The next item is selected and held silent during the pause.
    EXPECT_EQ(w.playerCalls(), (std::vector<std::string> { "FileName=" + clip("b2"), "Play", "Hold" }));
    EXPECT_EQ(c.ListView1->selectedRow(), 2);
    EXPECT_EQ(w.pane(0), "b2 jp");
    // The follow-read text lags one pause behind the selection while the next clip is held.
    EXPECT_EQ(c.jptext->text(), "b1 jp"); // the follow-read screen catches up at the pause's end
    EXPECT_EQ(pauseLength(w), 1000);
    EXPECT_EQ(c.jptext->text(), "b2 jp");
    EXPECT_EQ(w.playerCalls(), (std::vector<std::string> { "Play" }));
    w.endClip();
    EXPECT_TRUE(c.jibenbtn[0].visible());
    EXPECT_FALSE(c.jibenbtn[3].visible());
    EXPECT_TRUE(c.selmag[1]->enabled());
    EXPECT_TRUE(c.selmag[3]->enabled());
    // After two items, autoItemIndex is one past the last row, and autoPlayState 2 marks the run
    // as ended, as the button swap shows.
    EXPECT_EQ(w.s().autoItemIndex, 3);
    EXPECT_EQ(w.s().autoPlayState, 2);
    w.advance(10000);
    EXPECT_TRUE(w.playerCalls().empty());
}

TEST(StudyModes, ACycleStartedInsideAnotherSoundsTheFullCount)
{
    // How many times the cycle's clip sounds after the interrupting action, with count 3.
    auto soundings = [](Window& w, const std::string& sound) {
        int n = 0;
        for (int guard = 0; guard < 20; ++guard) {
            // Counting stops once another clip is loaded, and the guard stops it after 20 rounds.
            if (w.player.fileName() != clip(sound))
                break;
            if (w.player.playState() == platform::ItemPlayer::kPlaying)
                ++n;
            w.endClip();
            // Timer1 off after an end means the cycle has finished.
            if (w.c().Timer1->interval() == 0)
                break;
            w.advance(1000);
        }
        return n;
    };
    struct Case {
        const char* name;
        int menu; // 1 follow-read, 2 listen-read
        std::function<void(Window&)> start; // starts the first cycle
        std::function<void(Window&)> interrupt; // starts a new one during its second pass
        std::string sound; // the clip of the new cycle
    } cases[] = {
        { "double-click", 2, [](Window& w) { w.doubleClickRow(2); }, [](Window& w) { w.doubleClickRow(3); }, "b3" },
        { "listen", 2, [](Window& w) { w.doubleClickRow(2); },
            [](Window& w) {
                w.clickRow(1);
                w.click(w.c().jibenbtn[10]);
            },
            "b1" },
        { "run restarted after a stop", 1, [](Window& w) { w.click(w.c().jibenbtn[0]); },
            [](Window& w) {
                w.click(w.c().jibenbtn[3]);
                w.click(w.c().jibenbtn[0]);
            },
            "b1" },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        Window w;
        w.start();
        auto& c = w.c();
        c.cishutext->setText("3");
        w.click(c.cishubtn[1]);
        w.click(c.cishubtn[2]);
        w.click(c.xuanxiang[t.menu]);
        t.start(w);
        w.endClip();
        w.advance(1000); // the second pass sounds
        t.interrupt(w);
        // The new cycle plays its full count of 3 however far the interrupted one had got.
        EXPECT_EQ(soundings(w, t.sound), 3);
    }
}

TEST(StudyModes, ClosingTheFollowReadScreenInAPauseSoundsNothingMore)
{
    Window w;
    w.start();
    auto& c = w.c();
    c.cishutext->setText("2");
    w.click(c.cishubtn[1]);
    w.click(c.cishubtn[2]);
    w.click(c.xuanxiang[1]);
    w.click(c.jibenbtn[0]);
    w.endClip(); // the repetition pause begins
    w.click(c.exit[1]);
    // Closing during the pause stops Timer1, so the pending repetition never sounds.
    EXPECT_EQ(c.Timer1->interval(), 0);
    w.playerCalls();
    w.advance(10000);
    EXPECT_TRUE(w.playerCalls().empty());
}

TEST(StudyModes, PreviousAndNextDuringAPauseChangeTheTextsNotTheClip)
{
    Window w;
    listenRead(w, 2, 1);
    w.click(w.c().jibenbtn[10]);
    w.endClip();
    w.click(w.c().jibenbtn[2]);
    EXPECT_EQ(w.pane(0), "b2 jp");
    w.playerCalls();
    w.advance(1000);
    // The pause ends with Play of the loaded clip, b1, although the panes moved on to b2.
    EXPECT_EQ(w.playerCalls(), (std::vector<std::string> { "Play" }));
    EXPECT_EQ(w.player.fileName(), clip("b1"));
}

TEST(StudyModes, BrowseSelectorSwitchesManualAndAutomatic)
{
    Window w;
    w.start();
    auto& c = w.c();
    w.click(c.xuanxiang[1]);
    EXPECT_FALSE(c.soundbtn->Enabled());
    w.click(c.selmag[1]);
    EXPECT_EQ(w.s().studyMode, 2);
    EXPECT_FALSE(c.jibenbtn[0]->Enabled());
    EXPECT_FALSE(c.jibenbtn[3]->Enabled());
    EXPECT_TRUE(c.soundbtn->Enabled());
    EXPECT_TRUE(c.nextbtn->Enabled());
    // In manual mode selmag 0 and 3 are shown; in automatic mode 1 and 2 are, as checked at the
    // end.
    EXPECT_EQ((std::vector<bool> { c.selmag[0]->visible(), c.selmag[1]->visible(), c.selmag[2]->visible(), c.selmag[3]->visible() }),
        (std::vector<bool> { true, false, false, true }));
    w.click(c.selmag[0]); // the mark of the current choice: nothing
    EXPECT_EQ(w.s().studyMode, 2);
    w.playerCalls();
    w.click(c.soundbtn);
    EXPECT_EQ(w.playerCalls(), (std::vector<std::string> { "FileName=" + clip("b1"), "Play", "Hold", "Play" }));
    EXPECT_EQ(c.jptext->text(), "b1 jp");
    w.click(c.nextbtn);
    EXPECT_EQ(c.jptext->text(), "b2 jp");
    w.click(c.selmag[3]);
    EXPECT_EQ(w.s().studyMode, 1);
    EXPECT_TRUE(c.jibenbtn[0]->Enabled());
    EXPECT_FALSE(c.nextbtn->Enabled());
    EXPECT_EQ((std::vector<bool> { c.selmag[0]->visible(), c.selmag[1]->visible(), c.selmag[2]->visible(), c.selmag[3]->visible() }),
        (std::vector<bool> { false, true, true, false }));
}

TEST(StudyModes, AutomaticRunOverAThousandItemsEndsExactly)
{
    Window w;
    w.store.setRows("dext1基本课文", harness::items("b", 1000));
    w.start();
    auto& c = w.c();
    c.cishutext->setText("16");
    w.click(c.cishubtn[1]);
    w.click(c.xuanxiang[1]);
    w.click(c.jibenbtn[0]);
    const int timers = w.clock.liveTimers();
    int plays = 1;
    while (w.c().jibenbtn[3].visible()) {
        w.endClip();
        if (w.c().Timer1->interval() > 0) {
            w.advance(1000);
            ++plays;
        }
        ASSERT_LE(plays, 16000);
    }
    // 1000 items at 16 repetitions give 16000 plays. Each endClip that starts a pause adds one
    // play after a second passes, and the ASSERT stops the loop from running on if the count
    // overshoots.
    EXPECT_EQ(plays, 16000);
    EXPECT_EQ(w.s().autoItemIndex, 1001);
    // The run ends with as many timers as it started with, and none running.
    EXPECT_EQ(w.clock.liveTimers(), timers);
    EXPECT_EQ(w.clock.runningTimers(), 0);
}
