// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "tests/shell/WindowHarness.h"

using harness::Window;
using platform::keys::kDown;
using platform::keys::kUp;

namespace {

// What the learner sees of one row: the list's selected row, the index label's text and the first
// pane's text, compared as one value with the defaulted equality.
struct Shown {
    int selected;
    std::string index;
    std::string pane;
    bool operator==(const Shown&) const = default;
};

Shown shown(Window& w)
{
    return { w.c().ListView1->selectedRow(), w.c().indexlabel->text(), w.pane(0) };
}

// Lets gtest print a Shown when an expectation fails.
std::ostream& operator<<(std::ostream& o, const Shown& s)
{
    return o << "{" << s.selected << ", '" << s.index << "', '" << s.pane << "'}";
}

} // namespace

// The harness rows read "bN jp" in the first pane for row N; jibenbtn[2] steps forward and
// jibenbtn[1] back.
TEST(Navigation, NextAndPreviousCountFromTheRecordedRow)
{
    Window w;
    w.store.setRows("dext1基本课文", harness::items("b", 6));
    w.start();
    auto next = [&] { w.click(w.c().jibenbtn[2]); };
    auto previous = [&] { w.click(w.c().jibenbtn[1]); };
    // Right after start-up row 1 is shown but not recorded: the steps count from it, so the
    // first next reaches row 2 and a previous before any step stays on row 1.
    previous();
    EXPECT_EQ(shown(w), (Shown { 1, "", "b1 jp" }));
    next();
    EXPECT_EQ(shown(w), (Shown { 2, "2", "b2 jp" }));
    previous();
    // From row 2, one previous reaches row 1 and the second stays there.
    previous();
    EXPECT_EQ(shown(w), (Shown { 1, "1", "b1 jp" }));
    w.clickRow(5);
    next();
    EXPECT_EQ(shown(w), (Shown { 6, "6", "b6 jp" }));
    // Next on the last of six rows stays on row 6.
    next();
    EXPECT_EQ(shown(w), (Shown { 6, "6", "b6 jp" }));
    // Previous/next never touch the player.
    EXPECT_EQ(w.playerCalls(),
        (std::vector<std::string> {
            "Halt", "PlayCount=1", "PlayCount=1", "PlayCount=1", "PlayCount=1", "PlayCount=1", "PlayCount=1", "PlayCount=1" }));
}

// The category button reloads the list from the store's default rows, whose first pane reads "wN
// jp".
TEST(Navigation, TheFirstNextAfterACategoryChangeReachesRowTwo)
{
    Window w;
    w.start();
    w.click(w.c().ddanxuan[2]);
    w.click(w.c().nextbtn);
    EXPECT_EQ(shown(w), (Shown { 2, "2", "w2 jp" }));
}

// Mode 1 moves only the list's selection, while modes 2 and 3 also move the panes and the index
// label to the new row.
TEST(Navigation, MovingKeysRefreshThePanesOnlyInTheListeningModes)
{
    // Home, End, Page Up and Page Down move the list's selection as the arrows do, and are
    // followed the same way.
    struct Key {
        int code;
        int rowAfter;
    };
    // With six rows, Home and Page Up land on row 1, End and Page Down on row 6.
    const Key moving[]
        = { { platform::keys::kHome, 1 }, { platform::keys::kEnd, 6 }, { platform::keys::kPageUp, 1 }, { platform::keys::kPageDown, 6 } };
    for (int mode : { 1, 2, 3 })
        for (const Key& key : moving) {
            SCOPED_TRACE(std::to_string(mode) + " key " + std::to_string(key.code));
            Window w;
            w.store.setRows("dext1基本课文", harness::items("b", 6));
            w.start();
            w.s().studyMode = mode;
            w.clickRow(3);
            // The harness gets the row the selection lands on along with the key.
            w.keyUp(key.code, key.rowAfter);
            const std::string row = std::to_string(key.rowAfter);
            // In mode 1 the panes still show row 3, the row clicked, whatever the selection.
            EXPECT_EQ(shown(w), mode == 1 ? (Shown { key.rowAfter, "3", "b3 jp" }) : (Shown { key.rowAfter, row, "b" + row + " jp" }));
            // The next button goes on from the row the panes show.
            w.click(w.c().nextbtn);
            // Only the rows that land on row 1 have a known next row; from row 6 the next step
            // depends on the row recorded.
            if (mode != 1 && key.rowAfter == 1) {
                EXPECT_EQ(shown(w), (Shown { 2, "2", "b2 jp" }));
            }
        }
}

TEST(Navigation, ArrowKeysRefreshThePanesOnlyInTheListeningModes)
{
    // Each mode starts from a fresh window, so no state carries between the three runs.
    for (int mode : { 1, 2, 3 }) {
        SCOPED_TRACE(mode);
        Window w;
        w.store.setRows("dext1基本课文", harness::items("b", 6));
        w.start();
        w.s().studyMode = mode;
        w.clickRow(5);
        w.keyUp(kDown, 6);
        if (mode == 1)
            EXPECT_EQ(shown(w), (Shown { 6, "5", "b5 jp" }));
        else
            EXPECT_EQ(shown(w), (Shown { 6, "6", "b6 jp" }));
        w.keyUp(kUp, 5);
        w.keyUp(platform::keys::kRight, 4); // other keys do nothing
        // Next counts from the row recorded, whatever the selection.
        w.click(w.c().nextbtn);
        // Both modes end on row 6: in mode 1 the click on row 5 is still the row recorded, and in
        // modes 2 and 3 the Up key moved it back to row 5.
        EXPECT_EQ(shown(w), mode == 1 ? (Shown { 6, "6", "b6 jp" }) : (Shown { 6, "6", "b6 jp" }));
    }
}

TEST(Navigation, DoubleClickPlaysFromTheStartInTheListeningModes)
{
    for (int mode : { 1, 2, 3 }) {
        SCOPED_TRACE(mode);
        Window w;
        w.start();
        w.s().studyMode = mode;
        // Reading the player's calls empties its log, so only the double-clicks' calls are
        // compared below.
        w.playerCalls();
        w.doubleClickRow(2);
        // Each double-click hands the clip over and plays it afresh, so the expected calls are the
        // same four twice; mode 1 gives none at all.
        w.doubleClickRow(2); // again while it sounds: from the start once more
        EXPECT_EQ(shown(w), (Shown { 2, "2", "b2 jp" }));
        const std::vector<std::string> plays { "FileName=/course/music/b2.mp3", "Play", "Hold", "Play" };
        std::vector<std::string> expected;
        if (mode != 1) {
            expected = plays;
            expected.insert(expected.end(), plays.begin(), plays.end());
        }
        EXPECT_EQ(w.playerCalls(), expected);
    }
}

// Three ways of playing row 2's clip, which the player is told is missing; each must raise the
// same notice.
TEST(Navigation, AClipThatCannotBePlayedIsNamedToTheLearner)
{
    struct Case {
        const char* name;
        int menu; // the study screen: 2 listen-read, 3 repeat-read
        std::function<void(Window&)> play; // plays row 2 there
    } cases[] = {
        { "double-click", 2, [](Window& w) { w.doubleClickRow(2); } },
        { "listen button", 2,
            [](Window& w) {
                w.clickRow(2);
                w.click(w.c().jibenbtn[10]);
            } },
        { "reference audio", 3,
            [](Window& w) {
                w.clickRow(2);
                w.click(w.c().jibenbtn[4]);
            } },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        Window w;
        // Set before start-up, so only row 2's clip fails and row 1's still plays.
        w.player.setMissing(harness::clip("b2"));
        w.start();
        w.click(w.c().xuanxiang[t.menu]);
        // Row 1 plays without a notice, which shows the notice comes from the missing clip alone.
        w.doubleClickRow(1); // a clip that plays: nothing to say
        EXPECT_TRUE(w.alerts.notices.empty());
        w.playerCalls();
        t.play(w);
        // Exactly one notice: a single failed play is reported once.
        ASSERT_EQ(w.alerts.notices.size(), 1u);
        EXPECT_EQ(w.alerts.notices[0].title, "无法播放原音");
        EXPECT_EQ(w.alerts.notices[0].message, "原音文件不存在或无法播放：\n/course/music/b2.mp3");
        // The clip is handed over all the same: playing it ends at once.
        const auto calls = w.playerCalls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "FileName=/course/music/b2.mp3"), calls.end());
        EXPECT_NE(std::find(calls.begin(), calls.end(), "Play"), calls.end());
    }
}

// With no rows, every step and play is tried against an empty list; nothing is selected (row 0),
// both counts read "0" and the player only ever sees "Halt" and "PlayCount=1".
TEST(Navigation, EmptyPartMovesAndPlaysNothing)
{
    Window w;
    w.store.setRows("dext1基本课文", {});
    w.start();
    w.s().studyMode = 2;
    w.click(w.c().jibenbtn[2]);
    w.click(w.c().jibenbtn[1]);
    w.clickRow(1);
    w.keyUp(kDown, 1);
    w.doubleClickRow(1);
    w.click(w.c().jibenbtn[10]);
    w.click(w.c().jibenbtn[4]);
    EXPECT_EQ(shown(w), (Shown { 0, "", "" }));
    EXPECT_EQ(w.c().listlabel->text(), "0");
    EXPECT_EQ(w.c().listclabel->text(), "0");
    EXPECT_EQ(w.c().fayinlabel->text(), "");
    for (const auto& call : w.playerCalls())
        EXPECT_TRUE(call == "Halt" || call == "PlayCount=1") << call;
}

// Each store row gives the Japanese text, the Chinese text, a sound name and a reading; the
// reading is shown in brackets, and an empty one gives "[]".
TEST(TextPanes, XiantextFillsEveryPaneOfBothScreens)
{
    Window w;
    w.store.setRows("dext1基本课文", { { "日本語", "日语", "s 一", "" }, { "家族", "家人", "s2", "かぞく" } });
    w.start();
    w.clickRow(2);
    const auto& c = w.c();
    const std::vector<std::string> texts { c.zhengwentext[0]->text(), c.zhengwentext[1]->text(), c.jptext->text(), c.cntext->text(),
        c.jplabel->text(), c.cnlabel->text(), c.fayintext[0]->text(), c.fayintext[1]->text(), c.fayintext[2]->text(),
        c.fayintext[3]->text(), c.fayintext[4]->text(), c.fayintext[5]->text(), c.fayinlabel->text(), c.listlabel->text(),
        c.listclabel->text(), c.soundlabel->text() };
    EXPECT_EQ(texts,
        (std::vector<std::string> { "家族", "家人", "家族", "家人", "家族", "家人", "家族", "[かぞく]", "家人", "家族", "[かぞく]", "家人",
            "[かぞく]", "2", "2", "s2" }));
    w.clickRow(1);
    EXPECT_EQ(c.fayintext[1]->text(), "[]");
    EXPECT_EQ(c.soundlabel->text(), "s 一");
}

TEST(TextPanes, SwitchesHideAndShowTheirTextsOnTheirOwnScreen)
{
    Window w;
    w.start();
    auto& c = w.c();
    w.clickRow(2);
    // Clicking the switch turns its value from 1 to 0 and hides the texts it governs.
    w.click(c.richeck); // was 1: the Japanese texts of the main view go
    EXPECT_EQ(c.richeck->Value(), 0);
    EXPECT_FALSE(c.zhengwentext[0]->visible());
    EXPECT_FALSE(c.fayintext[0]->visible());
    EXPECT_TRUE(c.jptext->visible()); // the other screen has its own switch
    w.click(c.richeck);
    EXPECT_TRUE(c.zhengwentext[0]->visible());
    // The pane keeps its text while hidden, so showing it again needs no reload.
    EXPECT_EQ(w.pane(0), "b2 jp"); // hiding did not clear it

    // Each switch and the controls it governs, which two clicks hide and then show again.
    struct Case {
        shell::CheckBox box;
        std::vector<platform::Control*> governed;
    } cases[] = {
        { c.hancheck, { c.zhengwentext[1], c.fayintext[2] } },
        { c.fycheck, { c.fayintext[1] } },
        { c.riyucheck, { c.jptext, c.jplabel, c.fayintext[3] } },
        { c.cncheck, { c.cntext, c.cnlabel, c.fayintext[5] } },
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.box.host->name());
        w.click(t.box);
        for (auto* control : t.governed)
            EXPECT_FALSE(control->visible()) << control->displayName();
        w.click(t.box);
        for (auto* control : t.governed)
            EXPECT_TRUE(control->visible()) << control->displayName();
    }
    // The follow-read screen's switches refresh its texts.
    w.click(c.riyucheck);
    // The pane still holds row 2's text after its switch is clicked.
    EXPECT_EQ(c.jptext->text(), "b2 jp");
    // The pronunciation switch of the follow-read screen starts disabled: nothing changes.
    w.click(c.fycheck1);
    // A click on a disabled switch changes neither its value nor the label it governs.
    EXPECT_EQ(c.fycheck1->Value(), 0);
    EXPECT_FALSE(c.fayinlabel->visible());
}

// The category reload queries the store by id "dext1单词" and keeps the full query text in the
// state.
TEST(CategoryChange, WordsShowThePronunciationFramesOnBothScreens)
{
    Window w;
    w.start();
    auto& c = w.c();
    w.click(c.ddanxuan[2]); // 词组单词 on the main view
    EXPECT_EQ(w.store.queries.back().id, "dext1单词");
    EXPECT_EQ(w.s().lessonQuery, "SELECT * FROM study WHERE id = 'dext1单词'");
    EXPECT_TRUE(c.fayinframe->visible());
    EXPECT_TRUE(c.fayinframe1->visible());
    EXPECT_TRUE(c.fycheck1->Enabled());
    // The follow-read label stays hidden until its own switch is checked.
    EXPECT_FALSE(c.fayinlabel->visible());
    EXPECT_EQ(c.ListView1->rowCount(), 2);
    // After a reload the first row is selected but not recorded, so the index label is empty, as
    // at start-up.
    EXPECT_EQ(c.ListView1->selectedRow(), 1);
    EXPECT_EQ(c.indexlabel->text(), "");
    EXPECT_EQ(c.fayintext[1]->text(), "[fy1]");
    // Both screens show the same category chosen.
    std::vector<bool> chosen;
    // Six category buttons, three per screen: indices 2 and 5 are the same category, both chosen.
    for (const auto& r : c.ddanxuan)
        chosen.push_back(r->Value());
    EXPECT_EQ(chosen, (std::vector<bool> { false, false, true, false, false, true }));
    EXPECT_EQ(w.effects.paths().back(), "/course/music/Clique.wav");

    // On the follow-read screen the label follows the checked switch.
    w.click(c.xuanxiang[1]);
    w.click(c.fycheck1);
    EXPECT_EQ(c.fycheck1->Value(), 1);
    // Another category hides the frame and disables the follow-read switch again.
    w.click(c.ddanxuan[3]);
    EXPECT_FALSE(c.fayinframe->visible());
    EXPECT_FALSE(c.fycheck1->Enabled());
    w.click(c.ddanxuan[5]);
    // The follow-read switch stayed checked while disabled, so choosing words again on that screen
    // brings its label back.
    EXPECT_TRUE(c.fayinlabel->visible());
    w.click(c.ddanxuan[0]);
    EXPECT_FALSE(c.fayinframe1->visible());
    EXPECT_FALSE(c.fayinlabel->visible());
}

// A run on two rows: autoPlayState is 2 while it runs and 1 when idle, and selmag[1] is disabled
// during it.
TEST(CategoryChange, ReloadingEndsARunAndPlaybackAndReturnsToRowOne)
{
    Window w;
    w.store.setRows("dext1基本课文", harness::items("b", 2));
    w.start();
    auto& c = w.c();
    w.click(c.xuanxiang[1]);
    w.click(c.jibenbtn[0]); // start the automatic run
    EXPECT_EQ(w.s().autoPlayState, 2);
    EXPECT_FALSE(c.selmag[1]->enabled());
    w.endClip();
    // After the first clip ends, the timer holds the pause before item 2.
    EXPECT_GT(c.Timer1->interval(), 0); // the pause before item 2
    w.playerCalls();
    w.store.setRows("dext1基本课文", harness::items("b", 1));
    // The store now returns one row, and reloading the same part queries again.
    w.click(c.ddanxuan[3]); // the part already shown: loaded again, now a single row
    // The only player call on reload is the halt.
    EXPECT_EQ(w.playerCalls(), (std::vector<std::string> { "Halt" }));
    EXPECT_EQ(w.s().autoPlayState, 1);
    EXPECT_EQ(c.Timer1->interval(), 0);
    EXPECT_TRUE(c.jibenbtn[0].visible());
    EXPECT_FALSE(c.jibenbtn[3].visible());
    EXPECT_TRUE(c.selmag[1]->enabled());
    EXPECT_TRUE(c.selmag[3]->enabled());
    EXPECT_EQ(w.s().autoItemIndex, 1);
    EXPECT_EQ(c.ListView1->rowCount(), 1);
    EXPECT_EQ(c.ListView1->selectedRow(), 1);
    // Two queries in all: the one at start-up and the reload.
    EXPECT_EQ(w.store.queryCount(), 2);
    // Nothing plays on after the halt, however long we wait.
    w.advance(20000);
    EXPECT_TRUE(w.playerCalls().empty());
}
