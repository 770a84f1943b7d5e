// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>

#include <gtest/gtest.h>

#include "tests/shell/WindowHarness.h"

using harness::Window;
namespace keys = platform::keys;

namespace {

// Everything a key or a click could have done, for comparing the two.
struct Outcome {
    // The logs of the player, recorder, sound effects and started programs, plus the state numbers
    // and label texts; player calls are read through the harness, which empties its log.
    std::vector<std::string> player, recorder, effects, started;
    int mode, repeatDone, autoPlayState;
    // The record entry joins the record label with the first speed label, so a speed change shows
    // in it.
    std::string index, pane, record;
    bool operator==(const Outcome&) const = default;
};

// Prints an Outcome for gtest when a comparison fails, each list ended by " | ".
std::ostream& operator<<(std::ostream& o, const Outcome& r)
{
    auto list = [&o](const std::vector<std::string>& v) {
        for (const auto& s : v)
            o << s << ",";
        o << " | ";
    };
    list(r.player);
    list(r.recorder);
    list(r.effects);
    list(r.started);
    return o << r.mode << " " << r.index << " " << r.pane << " " << r.record;
}

// Reading the player's calls here also clears them, so an outcome holds only the calls since the
// last read.
Outcome outcome(Window& w)
{
    return { w.playerCalls(), w.recorder.calls(), w.effects.paths(), w.launcher.started, w.s().studyMode, w.s().repeatDone,
        w.s().autoPlayState, w.c().indexlabel->text(), w.pane(0), w.c().recordlabel->text() + " " + w.c().speedlabel[0]->text() };
}

// Raises a KeyDown event with the code directly on the main form, as the form would get it from
// the keyboard.
void key(Window& w, int code)
{
    platform::ControlEvent e { "KeyDown" };
    e.keyCode = code;
    w.main->raise(e);
}

} // namespace

// Each case sets up two windows the same way, then presses the key in one and clicks the button it
// stands for in the other; their outcomes must match.
TEST(Keys, EachKeyDoesWhatItsButtonDoes)
{
    struct Case {
        const char* name;
        // Runs on both windows, so the key and the click start from one state.
        std::function<void(Window&)> setUp; // the screen and state before the key
        int keyCode;
        std::function<void(Window&)> click; // what the key stands for
    } cases[] = {
        { "Space in listen-read: the selected row as a double-click",
            [](Window& w) {
                w.click(w.c().xuanxiang[2]);
                w.clickRow(2);
            },
            keys::kSpace, [](Window& w) { w.doubleClickRow(2); } },
        { "Space on the follow-read screen starts the run", [](Window& w) { w.click(w.c().xuanxiang[1]); }, keys::kSpace,
            [](Window& w) { w.click(w.c().jibenbtn[0]); } },
        { "Space on the follow-read screen stops the run",
            [](Window& w) {
                w.click(w.c().xuanxiang[1]);
                w.click(w.c().jibenbtn[0]);
            },
            keys::kSpace, [](Window& w) { w.click(w.c().jibenbtn[3]); } },
        { "Right in listen-read", [](Window& w) { w.click(w.c().xuanxiang[2]); }, keys::kRight,
            [](Window& w) { w.click(w.c().jibenbtn[2]); } },
        { "Left in repeat-read",
            [](Window& w) {
                w.click(w.c().xuanxiang[3]);
                w.clickRow(3);
            },
            keys::kLeft, [](Window& w) { w.click(w.c().jibenbtn[7]); } },
        { "Right on the follow-read screen, manual browsing",
            [](Window& w) {
                w.click(w.c().xuanxiang[1]);
                w.click(w.c().selmag[1]);
            },
            keys::kRight, [](Window& w) { w.click(w.c().nextbtn); } },
        { "R starts a take", [](Window& w) { w.click(w.c().xuanxiang[3]); }, 'R', [](Window& w) { w.click(w.c().startrec); } },
        { "R stops a take",
            [](Window& w) {
                w.click(w.c().xuanxiang[3]);
                w.click(w.c().startrec);
            },
            'R', [](Window& w) { w.click(w.c().stoprec); } },
        { "P plays the take",
            [](Window& w) {
                w.click(w.c().xuanxiang[3]);
                w.click(w.c().startrec);
                w.click(w.c().stoprec);
            },
            'P', [](Window& w) { w.click(w.c().playrec); } },
        { "M plays the reference clip", [](Window& w) { w.click(w.c().xuanxiang[3]); }, 'M',
            [](Window& w) { w.click(w.c().jibenbtn[4]); } },
        { "F1 on the main view", [](Window&) {}, keys::kF1, [](Window& w) { w.click(w.c().helpbtn[0]); } },
        { "[ in listen-read",
            [](Window& w) {
                w.click(w.c().xuanxiang[2]);
                w.doubleClickRow(1);
            },
            keys::kOpenBracket, [](Window& w) { w.click(w.c().speedbtn[1]); } },
        { "] on the follow-read screen", [](Window& w) { w.click(w.c().xuanxiang[1]); }, keys::kCloseBracket,
            [](Window& w) { w.click(w.c().speedbtn[4]); } },
        { "F1 on the follow-read screen", [](Window& w) { w.click(w.c().xuanxiang[1]); }, keys::kF1,
            [](Window& w) { w.click(w.c().helpbtn[1]); } },
        { "1 on the main view", [](Window&) {}, '1', [](Window& w) { w.click(w.c().xuanxiang[1]); } },
        { "3 in listen-read", [](Window& w) { w.click(w.c().xuanxiang[2]); }, '3', [](Window& w) { w.click(w.c().xuanxiang[3]); } },
        { "Backspace on the follow-read screen", [](Window& w) { w.click(w.c().xuanxiang[1]); }, keys::kBackspace,
            [](Window& w) { w.click(w.c().backbtn1); } },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        Window byKey, byClick;
        // Clearing every log after setup leaves only what the key or the click itself did.
        for (Window* w : { &byKey, &byClick }) {
            w->start();
            t.setUp(*w);
            w->effects.clear();
            w->recorder.clearCalls();
            w->playerCalls();
            w->launcher.started.clear();
        }
        // Taken before either action, so a case whose button does nothing cannot pass by both
        // sides being unchanged.
        const Outcome before = outcome(byClick);
        key(byKey, t.keyCode);
        t.click(byClick);
        const Outcome keyed = outcome(byKey), clicked = outcome(byClick);
        EXPECT_EQ(keyed, clicked);
        // Guards against a vacuous match: the click must change something.
        EXPECT_NE(clicked, before); // the button did something, and so did the key
    }
}

// Listen-read has no recording panel, so R, P and M must reach neither the recorder, the player
// nor the effects.
TEST(Keys, LettersWorkOnlyWhereTheirButtonIsUsable)
{
    Window w;
    w.start();
    w.click(w.c().xuanxiang[2]); // listen-read: no recording panel
    w.recorder.clearCalls();
    w.playerCalls();
    w.effects.clear();
    for (int code : { 'R', 'P', 'M' })
        key(w, code);
    EXPECT_TRUE(w.recorder.calls().empty());
    EXPECT_TRUE(w.playerCalls().empty());
    EXPECT_TRUE(w.effects.paths().empty());
    // The follow-read screen in automatic browsing: the arrows' buttons are disabled.
    w.click(w.c().xuanxiang[1]);
    w.effects.clear();
    // Automatic browsing is the follow-read screen's default here, so Right plays no sound and
    // leaves the index label empty.
    key(w, keys::kRight);
    EXPECT_TRUE(w.effects.paths().empty());
    EXPECT_EQ(w.c().indexlabel->text(), "");
}

// Escape must end whatever is going on: a run waiting in its pause, a take being recorded, and a
// take being played back.
TEST(Keys, EscapeSilencesTheClipTheCycleTheRunAndTheTake)
{
    {
        SCOPED_TRACE("a run in its repetition pause");
        Window w;
        w.start();
        // Setting a count of 3 and applying it gives the run repetitions, so ending the first clip
        // leaves it in a pause.
        w.c().cishutext->setText("3");
        w.click(w.c().cishubtn[1]);
        w.click(w.c().cishubtn[2]);
        w.click(w.c().xuanxiang[1]);
        w.click(w.c().jibenbtn[0]);
        w.endClip();
        key(w, keys::kEscape);
        // The pause timer is stopped and the start button comes back, with autoPlayState idle at
        // 1.
        EXPECT_EQ(w.c().Timer1->interval(), 0);
        EXPECT_TRUE(w.c().jibenbtn[0].visible());
        EXPECT_FALSE(w.c().jibenbtn[3].visible());
        EXPECT_EQ(w.s().autoPlayState, 1);
        w.playerCalls();
        // Ten seconds later the player still gets nothing, so the stopped pause did not carry on.
        w.advance(10000);
        EXPECT_TRUE(w.playerCalls().empty());
    }
    {
        SCOPED_TRACE("a take being recorded, then one being played back");
        Window w;
        w.start();
        w.click(w.c().xuanxiang[3]);
        w.click(w.c().startrec);
        w.recorder.clearCalls();
        key(w, keys::kEscape);
        // Escape while recording stops the recorder and brings the start button back.
        EXPECT_EQ(w.recorder.calls(), (std::vector<std::string> { "Stop" }));
        EXPECT_TRUE(w.c().startrec.visible());
        w.click(w.c().playrec);
        w.recorder.clearCalls();
        key(w, keys::kEscape);
        EXPECT_EQ(w.recorder.calls(), (std::vector<std::string> { "Stop" }));
        // During playback Escape stops the recorder and stops the recordcount timer.
        EXPECT_EQ(w.c().recordcount->interval(), 0);
    }
}

TEST(Keys, ToolTipsNameTheKeys)
{
    Window w;
    w.start();
    // The key follows the tip in full-width parentheses.
    EXPECT_EQ(w.c().startrec.host->toolTip(), "开始录音（R）");
    EXPECT_EQ(w.c().jibenbtn[4].host->toolTip(), "播放原音（M）");
    // A button's own tip stays, with its key after it.
    EXPECT_EQ(w.c().jibenbtn[2].host->toolTip(), "跟读模式不可用，听读模式可用（→）");
}

TEST(Keys, EqualsPutsTheSpeedBackToNormal)
{
    Window w;
    w.start();
    // From the normal 1.0×, three presses of "[" reach 0.7×.
    for (int i = 0; i < 3; ++i)
        key(w, keys::kOpenBracket);
    EXPECT_EQ(w.c().speedlabel[0]->text(), "0.7×");
    // Both screens' speed labels show the same speed.
    EXPECT_EQ(w.c().speedlabel[1]->text(), "0.7×");
    // "=" brings the speed back to 1.0× in one press.
    key(w, keys::kEquals);
    EXPECT_EQ(w.c().speedlabel[0]->text(), "1.0×");
}
