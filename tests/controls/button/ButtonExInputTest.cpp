// SPDX-License-Identifier: GPL-3.0-or-later
// ButtonEx pointer tracking, keys, focus and events.

#include "controls/button/ButtonEx.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/controls/button/ButtonHarness.h"

using namespace buttontest;
using controls::ButtonState;
using platform::ControlEvent;
using Names = std::vector<std::string>;

namespace {

// A skinned button 20 × 10 whose skin tells its look: Up, Over and Down skins.
void loadSkinned(ButtonHarness& h, int style = 0)
{
    // All five skins are stored, so each look has its own centre colour; style 0 is a push button
    // and 1 a toggle.
    platform::PropertyBag bag;
    bag.set("Appearance", 2);
    bag.set("Caption", std::string());
    bag.set("SkinUp", skin(20, 10, kUpSkin));
    bag.set("SkinOver", skin(20, 10, kOverSkin));
    bag.set("SkinDown", skin(20, 10, kDownSkin));
    bag.set("SkinDisabled", skin(20, 10, kDisabledSkin));
    bag.set("SkinFocus", skin(20, 10, kFocusSkin));
    bag.set("Style", style);
    h.load(bag);
}

// The button is tracking when its timer exists and is running, which is the polling that notices
// the pointer leave.
bool tracking(const ButtonHarness& h)
{
    return h.button.Timer1() && h.button.Timer1()->isRunning();
}

class ButtonExInputTest : public testing::Test, protected ButtonHarness { };

} // namespace

TEST_F(ButtonExInputTest, LooksAndEventsFollowTheStateTable)
{
    loadSkinned(*this);
    using Act = std::function<void(ButtonHarness&)>;
    // In the state table a first move over the button raises MouseEnter and MouseMove but keeps
    // the Up look; only the next move shows Over.
    const Act move = [](ButtonHarness& h) { h.moveOver(0); };
    const Act pressLeft = [](ButtonHarness& h) { h.button.mouseDown(1, 0, 5, 5); };
    // A polling button learns of the leave only at its next timer tick.
    const Act leaveAndTick = [](ButtonHarness& h) {
        h.leave();
        h.tick();
    };
    // Each row gives an input, the look, the events and whether tracking runs afterwards. A
    // release inside returns to Up until the next move. After leaving with left held, the first
    // move outside shows Up and the following one Down. A tick outside stops tracking, and a size
    // change redraws Up.
    const struct {
        const char* input;
        Act act;
        Argb look;
        Names events;
        bool tracking;
    } steps[] = {
        { "first move over the button", move, kUpSkin, { "MouseEnter", "MouseMove" }, true },
        { "next move, no button held", move, kOverSkin, { "MouseMove" }, true },
        { "a tick with the pointer still over it", [](ButtonHarness& h) { h.tick(); }, kOverSkin, {}, true },
        { "left press", pressLeft, kDownSkin, { "MouseDown" }, true },
        { "move inside with left held", [](ButtonHarness& h) { h.moveOver(1); }, kDownSkin, { "MouseMove" }, true },
        { "left release inside",
            [](ButtonHarness& h) {
                h.button.mouseUp(1, 0, 5, 5);
                h.button.click();
            },
            kUpSkin, { "MouseUp", "Click" }, true },
        { "next move", move, kOverSkin, { "MouseMove" }, true },
        { "pointer leaves, next tick", leaveAndTick, kUpSkin, { "MouseExit" }, false },
        { "first move back over it", move, kUpSkin, { "MouseEnter", "MouseMove" }, true },
        { "left press from Up", pressLeft, kDownSkin, { "MouseDown" }, true },
        { "pointer leaves with left held, next tick", leaveAndTick, kUpSkin, { "MouseExit" }, false },
        { "left held outside, next move", [](ButtonHarness& h) { h.button.mouseMove(1, 0, -5, -5); }, kUpSkin, {}, true },
        { "left held outside, following move", [](ButtonHarness& h) { h.button.mouseMove(1, 0, -6, -5); }, kDownSkin, {}, true },
        { "outside, next tick", [](ButtonHarness& h) { h.tick(); }, kUpSkin, {}, false },
        { "release outside", [](ButtonHarness& h) { h.button.mouseUp(1, 0, -6, -5); }, kUpSkin, { "MouseUp" }, false },
        { "move back over it, twice",
            [](ButtonHarness& h) {
                h.moveOver(0);
                h.moveOver(0);
            },
            kOverSkin, { "MouseEnter", "MouseMove", "MouseMove" }, true },
        { "size change", [](ButtonHarness& h) { h.site.resize(20, 10); }, kUpSkin, { "Resize" }, true },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.input);
        // All steps share the one harness, so each row starts from the state the previous row
        // left.
        step.act(*this);
        EXPECT_EQ(centre(), step.look);
        EXPECT_EQ(takeEvents(), step.events);
        EXPECT_EQ(tracking(*this), step.tracking);
    }
}

TEST(ButtonExInput, ToggleButtonLatchesDownUntilTheNextPress)
{
    ButtonHarness h;
    loadSkinned(h, 1);
    // Two moves bring the button to Over: the first only enters, the second shows the Over look.
    h.moveOver();
    h.moveOver();
    // For a toggle, Value 0 is latched down and 1 up. A press flips it, the release keeps the
    // look, and while latched neither a move nor a size change lifts it.
    const struct {
        const char* input;
        std::function<void(ButtonHarness&)> act;
        Argb look;
        int value;
    } steps[] = {
        { "press", [](ButtonHarness& b) { b.button.mouseDown(1, 0, 5, 5); }, kDownSkin, 0 },
        { "release", [](ButtonHarness& b) { b.button.mouseUp(1, 0, 5, 5); }, kDownSkin, 0 },
        { "move", [](ButtonHarness& b) { b.moveOver(); }, kDownSkin, 0 },
        { "size change", [](ButtonHarness& b) { b.site.resize(20, 10); }, kDownSkin, 0 },
        { "press again", [](ButtonHarness& b) { b.button.mouseDown(1, 0, 5, 5); }, kUpSkin, 1 },
        { "release again", [](ButtonHarness& b) { b.button.mouseUp(1, 0, 5, 5); }, kUpSkin, 1 },
        { "move", [](ButtonHarness& b) { b.moveOver(); }, kOverSkin, 1 },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.input);
        step.act(h);
        EXPECT_EQ(h.centre(), step.look);
        EXPECT_EQ(h.button.Value(), step.value);
    }
}

TEST(ButtonExInput, ValueAndRequestedStatesFollowTheToggleRule)
{
    const struct {
        const char* name;
        int style;
        int value;
        std::optional<ButtonState> asked; // a later Redraw request
        // Push style maps Value 0, 1, 2, 3 to Down, Up, Over and the disabled look. Toggle style
        // maps 0 to Down and 3 to Up. A later Redraw leaves the latched look: Value 0 stays Down,
        // and Value 1 stays Up whatever is asked.
        Argb look;
    } cases[] = {
        { "push, Value 0", 0, 0, {}, kDownSkin },
        { "push, Value 1", 0, 1, {}, kUpSkin },
        { "push, Value 2", 0, 2, {}, kOverSkin },
        { "push, Value 3: the disabled look", 0, 3, {}, kDisabledSkin },
        { "toggle, Value 0 latches", 1, 0, {}, kDownSkin },
        { "toggle, Value 2", 1, 2, {}, kOverSkin },
        { "toggle, Value 3", 1, 3, {}, kUpSkin },
        { "toggle, Value 0, Over asked", 1, 0, ButtonState::Over, kDownSkin },
        { "toggle, Value 1, Down asked", 1, 1, ButtonState::Down, kUpSkin },
        { "toggle, Value 1, Disabled asked", 1, 1, ButtonState::Disabled, kUpSkin },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonHarness h;
        loadSkinned(h, c.style);
        h.button.setValue(c.value);
        if (c.asked)
            h.button.Redraw(*c.asked);
        EXPECT_EQ(h.centre(), c.look);
    }
}

TEST(ButtonExInput, OtherMouseButtonsRaiseTheirEventsButLeaveLookAndValue)
{
    const struct {
        const char* input;
        std::function<void(controls::ButtonEx&)> act;
        // The button argument is a bit mask: 1 left, 2 right, 4 middle. The cases with 2, 3 and 4
        // raise their events but leave the Over look and Value 1.
        Names events;
    } cases[] = {
        { "right press", [](controls::ButtonEx& b) { b.mouseDown(2, 0, 5, 5); }, { "MouseDown" } },
        { "middle release", [](controls::ButtonEx& b) { b.mouseUp(4, 0, 5, 5); }, { "MouseUp" } },
        { "left and right press", [](controls::ButtonEx& b) { b.mouseDown(3, 0, 5, 5); }, { "MouseDown" } },
        { "move with right held", [](controls::ButtonEx& b) { b.mouseMove(2, 0, 5, 5); }, { "MouseMove" } },
        { "move with left and right held", [](controls::ButtonEx& b) { b.mouseMove(3, 0, 5, 5); }, { "MouseMove" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        ButtonHarness h;
        loadSkinned(h);
        h.moveOver();
        h.moveOver();
        // Events from the two setup moves are dropped, so only those of the act are compared.
        h.takeEvents();
        c.act(h.button);
        EXPECT_EQ(h.centre(), kOverSkin);
        EXPECT_EQ(h.button.Value(), 1);
        EXPECT_EQ(h.takeEvents(), c.events);
    }
}

TEST_F(ButtonExInputTest, AccessKeyAndKeysRaiseTheirEventsOnly)
{
    loadSkinned(*this);
    // The access key raises Click, and each key raises its own event. None of them changes the
    // look or the Value.
    button.accessKeyPressed();
    button.keyDown(platform::keys::kSpace, 0);
    button.keyPress(platform::keys::kSpace);
    button.keyUp(platform::keys::kSpace, 0);
    button.keyDown(platform::keys::kReturn, 1);
    // Space carries its code on KeyDown and KeyUp and its character on KeyPress; Enter carries
    // shift 1.
    ControlEvent click { "Click" }, down { "KeyDown" }, press { "KeyPress" }, up { "KeyUp" }, enter { "KeyDown" };
    down.keyCode = up.keyCode = platform::keys::kSpace;
    press.keyAscii = platform::keys::kSpace;
    enter.keyCode = platform::keys::kReturn;
    enter.shift = 1;
    EXPECT_EQ(events, (std::vector<ControlEvent> { click, down, press, up, enter }));
    EXPECT_EQ(centre(), kUpSkin);
    EXPECT_EQ(button.Value(), 1);
}

TEST_F(ButtonExInputTest, MouseEventsCarryTwipsAndCountBothEdgesAsInside)
{
    site.runMode = false; // no tracking start, so every move is a plain move
    loadSkinned(*this);
    // Coordinates are scaled to twips at 15 per pixel: (3,4) becomes (45,60) and (20,10) becomes
    // (300,150).
    button.mouseDown(1, 2, 3, 4);
    button.mouseMove(1, 0, 20, 10); // the far edge is inside
    // Moves at (21,10) and (0,−1) are outside and raise nothing, not even MouseExit; the first
    // move inside raises MouseEnter ahead of its MouseMove.
    button.mouseMove(1, 0, 21, 10);
    button.mouseMove(1, 0, 0, -1);
    button.mouseUp(1, 0, 0, 0);
    const auto mouse = [](const char* name, int b, int shift, float x, float y) {
        ControlEvent e { name };
        e.button = b;
        e.shift = shift;
        e.x = x;
        e.y = y;
        return e;
    };
    EXPECT_EQ(events,
        (std::vector<ControlEvent> { mouse("MouseDown", 1, 2, 45, 60), ControlEvent { "MouseEnter" }, mouse("MouseMove", 1, 0, 300, 150),
            mouse("MouseUp", 1, 0, 0, 0) }));
}

TEST_F(ButtonExInputTest, DisablingUnderThePointerRaisesMouseExitAtTheNextTick)
{
    loadSkinned(*this);
    moveOver();
    moveOver();
    // Disabling redraws the disabled look at once, but MouseExit waits for the next tick, which
    // also stops tracking.
    button.setEnabled(false);
    EXPECT_EQ(centre(), kDisabledSkin);
    takeEvents();
    tick();
    EXPECT_EQ(takeEvents(), Names { "MouseExit" });
    EXPECT_FALSE(tracking(*this));
    EXPECT_EQ(centre(), kDisabledSkin);
    button.setEnabled(true);
    // Enabling again returns the state to Up rather than to the Over it had before.
    EXPECT_EQ(button.CurrentState(), ButtonState::Up);
    EXPECT_EQ(centre(), kUpSkin);
}

TEST_F(ButtonExInputTest, MouseEnterAndMouseExitStrictlyAlternateStartingWithEitherOne)
{
    loadSkinned(*this);
    // A repeated MouseExit or MouseEnter is dropped, and the first may be either one.
    for (const char* name : { "MouseExit", "MouseExit", "MouseEnter", "MouseEnter", "MouseExit" })
        button.RaiseNamedEvent(name);
    button.RaiseNamedEvent("Paint");
    // The Paint raised after the hover events does not appear among the events taken here.
    EXPECT_EQ(takeEvents(), (Names { "MouseExit", "MouseEnter", "MouseExit" }));
    EXPECT_EQ(button.LastHoverEvent(), "MouseExit");
}

TEST(ButtonExInput, InADesignerNeitherTrackingNorEmphasisHappens)
{
    ButtonHarness h;
    h.site.runMode = false;
    h.placeNew(40, 20);
    h.button.setCaption("");
    // Without tracking, a single move shows Over at once.
    h.moveOver();
    EXPECT_EQ(h.button.CurrentState(), ButtonState::Over); // no tracking start swallows the move
    EXPECT_FALSE(tracking(h));
    h.button.gotFocus();
    h.button.Redraw(ButtonState::Up);
    // In a designer, focus adds no emphasis: the raised edge stays at (0,0) and no dotted
    // rectangle appears at (4,4).
    EXPECT_EQ(h.face().pixel(0, 0), kLight);
    EXPECT_EQ(h.face().pixel(4, 4), kFace);
}

TEST_F(ButtonExInputTest, FocusAndDisplayAsDefaultGiveTheEmphasis)
{
    loadSkinned(*this);
    site.displayAsDefaultValue = true;
    // A change to another ambient property does not reread DisplayAsDefault, so the look stays Up.
    button.ambientChanged("BackColor");
    EXPECT_EQ(centre(), kUpSkin);
    button.ambientChanged("DisplayAsDefault");
    // Displaying as default gives the same focus emphasis as having the focus: the SkinFocus look.
    EXPECT_TRUE(button.FocusEmphasis());
    EXPECT_EQ(centre(), kFocusSkin);
    site.displayAsDefaultValue = false;
    button.ambientChanged("DisplayAsDefault");
    EXPECT_EQ(centre(), kUpSkin);
    button.gotFocus();
    EXPECT_EQ(centre(), kFocusSkin);
    button.lostFocus();
    EXPECT_EQ(centre(), kUpSkin);
}

TEST_F(ButtonExInputTest, SizeChangeAlwaysRedrawsUpAndRaisesResize)
{
    placeNew(40, 20);
    button.setCaption("");
    button.Redraw(ButtonState::Over);
    takeEvents();
    // A resize from Over redraws Up at the new size, so the raised edge's dark shadow moves to the
    // new corner (49,21).
    site.resize(50, 22);
    EXPECT_EQ(button.CurrentState(), ButtonState::Up);
    EXPECT_EQ(face().size(), (platform::Size { 50, 22 }));
    EXPECT_EQ(face().pixel(49, 21), kDarkShadow);
    EXPECT_EQ(takeEvents(), Names { "Resize" });
}

// Where the container reports the pointer leaving, the button waits for the report instead of
// polling while the pointer rests on it, and the looks and events stay those of a polling
// button: the same walk through the state table gives the same steps either way.
TEST(ButtonExInput, ALeaveReportingContainerGivesTheSameStepsWithoutPolling)
{
    // One recorded step: the centre colour, the events taken and whether the button is tracking.
    struct Step {
        Argb look;
        Names events;
        bool tracking;
    };
    // walk runs the same acts in both modes and collects a step after each act. It also records
    // how many timers run whenever the button is tracking in the Over state.
    const auto walk = [](bool reporting, std::vector<int>& timersWhileResting) {
        ButtonHarness h;
        h.site.reportsLeave = reporting;
        loadSkinned(h);
        // The pointer leaves with no button held: a reporting container tells the button, a
        // polling button finds out at its next tick.
        const auto leave = [&] {
            if (reporting)
                h.site.pointerLeaves();
            else {
                h.leave();
                h.tick();
            }
        };
        const std::vector<std::function<void()>> acts = {
            [&] { h.moveOver(0); },
            [&] { h.moveOver(0); },
            [&] { h.clock.advance(1000); }, // the pointer rests on the button
            [&] { h.button.mouseDown(1, 0, 5, 5); },
            [&] {
                h.button.mouseUp(1, 0, 5, 5);
                h.button.click();
            },
            [&] { h.moveOver(0); },
            leave,
            [&] { h.moveOver(0); },
            [&] { h.button.mouseDown(1, 0, 5, 5); },
            [&] { // leaving with the left held: no report comes, the button polls
                h.leave();
                h.tick();
            },
            [&] { h.button.mouseMove(1, 0, -5, -5); },
            [&] { h.button.mouseMove(1, 0, -6, -5); },
            [&] { h.tick(); },
            [&] { h.button.mouseUp(1, 0, -6, -5); },
            [&] {
                h.moveOver(0);
                h.moveOver(0);
            },
            [&] { h.clock.advance(1000); },
            [&] { // disabled under the pointer: the report, or the next tick
                h.button.setEnabled(false);
                h.takeEvents();
                if (reporting)
                    h.site.pointerLeaves({ 5, 5 });
                else
                    h.tick();
            },
        };
        std::vector<Step> steps;
        for (const auto& act : acts) {
            act();
            steps.push_back({ h.centre(), h.takeEvents(), h.button.isTracking() });
            // Timers are counted only while Over and tracking, which is when the pointer rests on
            // the button.
            if (h.button.CurrentState() == ButtonState::Over && h.button.isTracking())
                timersWhileResting.push_back(h.clock.runningTimers());
        }
        return steps;
    };
    std::vector<int> polled, reported;
    const std::vector<Step> polling = walk(false, polled);
    const std::vector<Step> reporting = walk(true, reported);
    // Both walks run the same acts, so any size difference means a step went missing.
    ASSERT_EQ(polling.size(), reporting.size());
    for (size_t i = 0; i < polling.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i + 1);
        EXPECT_EQ(reporting[i].look, polling[i].look);
        EXPECT_EQ(reporting[i].events, polling[i].events);
        EXPECT_EQ(reporting[i].tracking, polling[i].tracking);
    }
    // The last step must end in MouseExit, so the disable-under-the-pointer act is checked in
    // polling mode.
    EXPECT_EQ(polling.back().events, Names { "MouseExit" });
    // While the pointer rests on the button, only the polling one runs a timer.
    EXPECT_EQ(polled, std::vector<int>(polled.size(), 1));
    EXPECT_EQ(reported, std::vector<int>(reported.size(), 0));
    // A non-empty list keeps the zero-timer check from passing on no samples at all.
    EXPECT_FALSE(reported.empty());
}
