// The check box and the option button as a form hosts them: a click of either mouse button
// reaches them the same way, while the skinned button clicks with the left button only.

#include "controls/xp/XpChoiceControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/button/ButtonEx.h"
#include "controls/xp/XpCheckBox.h"
#include "controls/xp/XpRadioButton.h"
#include "platform/window/CustomControl.h"
#include "platform/window/Form.h"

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
