// SPDX-License-Identifier: GPL-3.0-or-later
// The check box and the option button as a form hosts them: a click of either mouse button
// reaches them the same way, while the skinned button clicks with the left button only.

#include "controls/xp/XpChoiceControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/button/ButtonEx.h"
#include "controls/xp/XpCheckBox.h"
#include "controls/xp/XpRadioButton.h"
#include "platform/window/CustomControl.h"
#include "platform/window/Form.h"
#include "tests/fakes/FakeSite.h"
#include "tests/fakes/ManualClock.h"

namespace {

using platform::CustomControl;
using Names = std::vector<std::string>;

// A form with two option buttons and a check box beside them, as the lesson window's
// category row; every event any of them raises is logged as "<control> <event>".
struct Row {
    platform::Form form { "test", {} };
    CustomControl& first = add("first", std::make_unique<controls::XpRadioButton>(), 0);
    CustomControl& second = add("second", std::make_unique<controls::XpRadioButton>(), 1200);
    CustomControl& box = add("box", std::make_unique<controls::XpCheckBox>(), 2400);
    CustomControl& button = add("button", std::make_unique<controls::ButtonEx>(), 3600);
    Names events;

    CustomControl& add(const std::string& name, std::unique_ptr<platform::HostedControl> hosted, int left)
    {
        auto& c = form.add<CustomControl>(name, -1, std::move(hosted));
        c.move(left, 0, 1095, 255);
        c.load(nullptr);
        for (const char* e : { "GotFocus", "LostFocus", "MouseDown", "MouseUp", "Click" })
            c.on(e, [this, name](const platform::ControlEvent& ev) { events.push_back(name + " " + ev.name); });
        return c;
    }
    // A press and release of MOUSE_BUTTON over CONTROL's image box.
    void click(CustomControl& control, int mouseButton)
    {
        control.deliverMouseDown(mouseButton, 0, 6, 8);
        control.deliverMouseUp(mouseButton, 0, 6, 8, true);
    }
    template <typename T> T& as(CustomControl& c) const { return *c.as<T>(); }
};

} // namespace

TEST(XpChoiceControlInAForm, TheRightButtonClicksAsTheLeftDoes)
{
    for (int button : { platform::buttons::kLeft, platform::buttons::kRight }) {
        SCOPED_TRACE(button == platform::buttons::kLeft ? "left" : "right");
        Row row;
        auto& first = row.as<controls::XpRadioButton>(row.first);
        auto& second = row.as<controls::XpRadioButton>(row.second);
        auto& box = row.as<controls::XpCheckBox>(row.box);
        first.setValue(true);
        // The option clicked is the one chosen and shows its normal chosen face (row 1, state 0).
        row.click(row.second, button);
        EXPECT_FALSE(first.Value());
        EXPECT_TRUE(second.Value());
        EXPECT_EQ(second.face(), 4);
        // The box is checked and shows its normal checked face: nothing is left pressed.
        row.click(row.box, button);
        EXPECT_EQ(box.Value(), 1);
        EXPECT_EQ(box.face(), 4);
        EXPECT_FALSE(box.isPressed());
        EXPECT_EQ(row.events,
            (Names { "second GotFocus", "second MouseDown", "second MouseUp", "second LostFocus", "box GotFocus", "box MouseDown",
                "box MouseUp", "box Click" }));
    }
}

TEST(XpChoiceControlInAForm, OnlyTheLeftButtonClicksTheSkinnedButton)
{
    Row row;
    row.click(row.button, platform::buttons::kRight);
    row.click(row.button, platform::buttons::kMiddle);
    row.click(row.box, platform::buttons::kMiddle);
    EXPECT_EQ(row.events,
        (Names {
            "button MouseDown", "button MouseUp", "button MouseDown", "button MouseUp", "box GotFocus", "box MouseDown", "box MouseUp" }));
    row.events.clear();
    row.click(row.button, platform::buttons::kLeft);
    EXPECT_EQ(row.events, (Names { "button MouseDown", "button MouseUp", "button Click" }));
}

// Where the site reports the pointer leaving, the check box waits for the report while the
// pointer rests on it, and its faces and events stay those of a box that polls: the same
// walk gives the same steps either way.
TEST(XpChoiceControlHover, ALeaveReportingSiteGivesTheSameStepsWithoutPolling)
{
    struct Step {
        int face;
        std::vector<std::string> events;
        bool watching;
    };
    const auto walk = [](bool reporting, std::vector<int>& timersWhileResting) {
        fakes::ManualClock clock;
        fakes::FakeSite site(clock);
        site.reportsLeave = reporting;
        controls::XpCheckBox box;
        std::vector<std::string> events;
        box.setSite(&site);
        box.setEventSink([&events](const platform::ControlEvent& e) { events.push_back(e.name); });
        box.initProperties();
        site.host(box, 73, 17);
        const auto move = [&](platform::Point p) {
            site.setPointer(p, true);
            box.mouseMove(0, 0, p.x, p.y);
        };
        // The pointer leaves the box's window to P: a reporting site tells the box, a polling
        // box finds out at its next tick.
        const auto leave = [&](platform::Point p) {
            if (reporting)
                site.pointerLeaves(p);
            else {
                site.setPointer(p, false);
                clock.advance(10);
            }
        };
        const std::vector<std::function<void()>> acts = {
            [&] {
                move({ 14, 8 });
            },
            [&] { clock.advance(1000); }, // the pointer rests on the box
            [&] {
                leave({ 120, 30 });
            },
            [&] {
                move({ 6, 8 });
            },
            [&] { box.mouseDown(1, 0, 6, 8); },
            [&] { // dragged away with the button held: no report comes, the box polls
                site.setPointer({ 120, 30 }, false);
                clock.advance(200);
            },
            [&] { // released outside; then the window reports the leave it held back
                box.mouseUp(1, 0, 120, 30);
                leave({ 120, 30 });
            },
            [&] {
                move({ 40, 8 });
            },
            [&] {
                leave({ 73, 17 });
            }, // the box counts its right and bottom edges as inside
            [&] {
                site.setPointer({ 90, 30 }, false);
                clock.advance(10);
            },
            [&] { box.gotFocus(); },
            [&] {
                box.lostFocus();
                clock.advance(10);
            },
        };
        std::vector<Step> steps;
        for (const auto& act : acts) {
            events.clear();
            act();
            steps.push_back({ box.face(), events, box.isHoverTimerRunning() });
            if (box.face() == 1 && box.isHoverTimerRunning())
                timersWhileResting.push_back(clock.runningTimers());
        }
        return steps;
    };
    std::vector<int> polled, reported;
    const std::vector<Step> polling = walk(false, polled);
    const std::vector<Step> reporting = walk(true, reported);
    ASSERT_EQ(polling.size(), reporting.size());
    for (size_t i = 0; i < polling.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i + 1);
        EXPECT_EQ(reporting[i].face, polling[i].face);
        EXPECT_EQ(reporting[i].events, polling[i].events);
        EXPECT_EQ(reporting[i].watching, polling[i].watching);
    }
    EXPECT_EQ(polling[2].events, (Names { "MouseOut" }));
    EXPECT_EQ(polling[6].events, (Names { "MouseUp", "MouseOut" }));
    EXPECT_EQ(polling[9].events, (Names { "MouseOut" }));
    // Resting on the box, only the polling one runs its timer; on the edge both poll.
    EXPECT_EQ(polled.front(), 1);
    EXPECT_EQ(reported.front(), 0);
}
