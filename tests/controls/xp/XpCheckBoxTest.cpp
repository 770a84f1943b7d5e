// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/xp/XpCheckBox.h"

#include <gtest/gtest.h>

#include "controls/xp/XpCheckBoxLooks.h"
#include "platform/window/PropertyBag.h"
#include "tests/controls/xp/XpTestSupport.h"
#include "tests/fakes/FakeSite.h"

using controls::XpCheckBox;
using platform::ControlEvent;
using platform::Point;
using platform::PropertyBag;
using platform::Surface;
using xptest::key;
using xptest::mouse;
using xptest::named;

namespace {

// The ambient font the rigs give the site before properties are set, and the font stored in the
// lesson bags.
const platform::FontInfo kLessonFont { "宋体", 10.5, 400, 134 };
// An OLE colour in 0x00BBGGRR order. The tests expect it to render as rgb(215, 213, 214).
constexpr platform::OleColour kFollowReadBack = 0x00D6D5D7;

// A check box hosted as the lesson window hosts one: site, stored properties (or a new
// instance's), then its size, 73 × 17 pixels (1095 × 255 twips). Events are recorded, with
// the value each Click handler would read.
struct Rig {
    fakes::ManualClock clock;
    fakes::FakeSite site { clock };
    XpCheckBox box;
    std::vector<ControlEvent> events;
    std::vector<int> valuesAtClick;

    // The order is font, site, event sink, properties, then size. Clearing changedProperties at
    // the end leaves each test only the notifications its own steps cause.
    explicit Rig(const PropertyBag* bag = nullptr)
    {
        site.font = kLessonFont;
        box.setSite(&site);
        // On every Click the sink also records Value at that moment, which shows whether the
        // toggle happens before or after the Click handler runs.
        box.setEventSink([this](const ControlEvent& e) {
            events.push_back(e);
            if (e.name == "Click")
                valuesAtClick.push_back(box.Value());
        });
        if (bag)
            box.readProperties(*bag);
        else
            box.initProperties();
        site.host(box, 73, 17);
        site.changedProperties.clear();
    }

    // The image box is 13 × 13, so an offset of 6 from its corner is its middle pixel.
    Point boxCentre() const { return { box.layout().box.x + 6, box.layout().box.y + 6 }; }
    void moveTo(Point p)
    {
        // moveTo updates the site's pointer (passing true) and then delivers the move.
        // leavePointerAt only updates the site (passing false), so the control sees no move and
        // must notice through its timer.
        site.setPointer(p, true);
        box.mouseMove(0, 0, p.x, p.y);
    }
    // A left click as the host delivers it: the pointer arrives, press, release, click.
    void leftClick(Point p)
    {
        moveTo(p);
        box.mouseDown(1, 0, p.x, p.y);
        box.mouseUp(1, 0, p.x, p.y);
        box.click();
    }
    void leavePointerAt(Point p) { site.setPointer(p, false); }
    // Crops the 13 × 13 image box out of the rendered surface, for comparison with a strip cell.
    Surface faceShown() const { return xptest::crop(box.surface(), box.layout().box); }
};

Surface cell(int look, int c)
{
    // Cell C of the look's strip starts at x = C × 13.
    return xptest::crop(controls::makeCheckBoxStrip(look), { c * 13, 0, 13, 13 });
}

// Only entries differing from the defaults are stored: Value when checked, Enabled when disabled,
// and BackColor for the follow-read colour. Caption and Font are always stored.
PropertyBag lessonBag(bool checked, bool enabled, const char* caption, bool followRead)
{
    PropertyBag bag;
    if (checked)
        bag.set("Value", 1);
    if (!enabled)
        bag.set("Enabled", false);
    bag.set("Caption", std::string(caption));
    if (followRead)
        bag.set("BackColor", static_cast<std::int32_t>(kFollowReadBack));
    bag.set("Font", kLessonFont);
    return bag;
}

} // namespace

TEST(XpCheckBox, NewInstanceTakesTheDefaultsInOrderAndStoresNothing)
{
    fakes::ManualClock clock;
    fakes::FakeSite site(clock);
    site.font = kLessonFont;
    XpCheckBox box;
    box.setSite(&site);
    box.initProperties();
    // A new instance reports all seven properties as changed, in this order, while taking its
    // defaults.
    EXPECT_EQ(site.changedProperties,
        (std::vector<std::string> { "Enabled", "BackColor", "CheckBoxLook", "Value", "Caption", "Font", "ForeColor" }));
    EXPECT_EQ(box.Caption(), "CheckBox1");
    EXPECT_EQ(box.Font(), kLessonFont);
    EXPECT_EQ(box.BackColor(), platform::kSysButtonFace);
    EXPECT_EQ(box.ForeColor(), 0u);
    EXPECT_EQ(box.CheckBoxLook(), 0);
    EXPECT_EQ(box.Value(), 0);
    // Face 0 is the unchecked normal cell, and hotFace 1 the unchecked hot cell.
    EXPECT_EQ(box.face(), 0);
    EXPECT_EQ(box.hotFace(), 1);
    EXPECT_FALSE(box.isHoverTimerRunning());
    PropertyBag bag;
    box.writeProperties(bag);
    // With every property at its default, nothing is written.
    EXPECT_TRUE(bag.empty());
}

TEST(XpCheckBox, StoredPropertiesAreWrittenInOrderAndReadBackThroughTheSetters)
{
    Rig a;
    a.box.setEnabled(false);
    ASSERT_TRUE(a.box.setCheckBoxLook(3).ok());
    a.box.setValue(2);
    a.box.setCaption("CheckBox"); // also the caption a designer starts from: it must survive
    a.box.setBackColor(kFollowReadBack);
    a.box.setFont({ "宋体", 12, 700, 134 });
    a.box.setForeColor(0x000000FF);
    PropertyBag bag;
    a.box.writeProperties(bag);
    std::vector<std::string> names;
    for (const auto& e : bag.entries())
        names.push_back(e.name);
    // Stored properties are written in a different order from the one initProperties notifies:
    // here BackColor comes after Caption.
    EXPECT_EQ(names, (std::vector<std::string> { "Enabled", "CheckBoxLook", "Value", "Caption", "BackColor", "Font", "ForeColor" }));

    Rig b(&bag);
    EXPECT_FALSE(b.box.Enabled());
    EXPECT_EQ(b.box.CheckBoxLook(), 3);
    EXPECT_EQ(b.box.Value(), 2);
    EXPECT_EQ(b.box.Caption(), "CheckBox");
    EXPECT_EQ(b.box.BackColor(), kFollowReadBack);
    EXPECT_EQ(b.box.Font(), (platform::FontInfo { "宋体", 12, 700, 134 }));
    EXPECT_EQ(b.box.ForeColor(), 0x000000FFu);
    // Value 2 while disabled gives face 4 × 2 + 3 = 11.
    EXPECT_EQ(b.box.face(), 11);
    EXPECT_EQ(xptest::firstDifference(b.faceShown(), cell(3, 11)), "");

    fakes::ManualClock clock;
    fakes::FakeSite site(clock);
    XpCheckBox c;
    c.setSite(&site);
    // Reading onto a box that is sited but not hosted reports the properties in the order they
    // were written and disables the site's window.
    c.readProperties(bag);
    EXPECT_EQ(site.changedProperties,
        (std::vector<std::string> { "Enabled", "CheckBoxLook", "Value", "Caption", "BackColor", "Font", "ForeColor" }));
    EXPECT_FALSE(site.windowEnabled);
}

TEST(XpCheckBox, MissingCaptionReadsAsCheckBox1)
{
    PropertyBag empty;
    // An empty bag still yields the default caption.
    Rig rig(&empty);
    EXPECT_EQ(rig.box.Caption(), "CheckBox1");
}

// The six display switches of the lesson window, as its form stores them.
TEST(XpCheckBox, LessonWindowInstancesShowTheirFaces)
{
    struct Case {
        const char* name;
        PropertyBag bag;
        int face;
        platform::Argb background;
        platform::Argb caption;
    };
    const platform::Argb buttonFace = platform::toArgb(platform::kSysButtonFace);
    // The same colour as kFollowReadBack, written out as red, green, blue.
    const platform::Argb followRead = platform::rgb(215, 213, 214);
    const platform::Argb black = platform::rgb(0, 0, 0);
    const platform::Argb grey = platform::toArgb(platform::kSysGrayText);
    // The checked, enabled boxes show face 4. The last box is unchecked and disabled, so it shows
    // face 3 with a grey caption.
    const Case cases[] = {
        { "richeck", lessonBag(true, true, "显示日语", false), 4, buttonFace, black },
        { "hancheck", lessonBag(true, true, "显示中文", false), 4, buttonFace, black },
        { "fycheck", lessonBag(true, true, "显示发音", false), 4, buttonFace, black },
        { "riyucheck", lessonBag(true, true, "显示日语", true), 4, followRead, black },
        { "cncheck", lessonBag(true, true, "显示中文", true), 4, followRead, black },
        { "fycheck1", lessonBag(false, false, "显示发音", true), 3, followRead, grey },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(&c.bag);
        const Surface& s = rig.box.surface();
        EXPECT_EQ(rig.box.face(), c.face);
        // At the rig's height of 17 the box sits 2 pixels down; the layout test below traces this.
        EXPECT_EQ(rig.box.layout().box, (platform::Rect { 0, 2, 13, 13 }));
        EXPECT_EQ(xptest::firstDifference(rig.faceShown(), cell(0, c.face)), "");
        const platform::Rect label = rig.box.layout().label;
        // The label starts 16 pixels in: the 13-pixel box, then 3 more.
        EXPECT_EQ(label.x, 16);
        // Four characters must need more than 48 pixels in this font.
        EXPECT_GT(label.width, 4 * 12);
        EXPECT_GT(xptest::countColour(s, label, c.caption), 10);
        // Outside the box and the label, every pixel must be the background colour.
        EXPECT_EQ(xptest::strayPixels(s, { rig.box.layout().box, label }, c.background), 0);
    }
}

TEST(XpCheckBox, ClickRaisesClickBeforeTheValueToggles)
{
    struct Case {
        int before;
        int after;
        int faceAfter;
    };
    // 0 turns to 1 and 1 or 2 turn to 0. 5 stays 5, and with no cell for it the face falls back to
    // 0. After a click the normal face for the new value shows, not the hot one.
    for (const Case c : { Case { 0, 1, 4 }, Case { 1, 0, 0 }, Case { 2, 0, 0 }, Case { 5, 5, 0 } }) {
        SCOPED_TRACE(c.before);
        Rig rig;
        rig.box.setValue(c.before);
        rig.leftClick(rig.boxCentre());
        // (6, 6) inside the image box is (90, 90) twips.
        EXPECT_EQ(rig.events,
            (std::vector<ControlEvent> {
                mouse("MouseMove", 0, 0, 90, 90), mouse("MouseDown", 1, 0, 90, 90), mouse("MouseUp", 1, 0, 90, 90), named("Click") }));
        // Click sees the value from before the toggle.
        EXPECT_EQ(rig.valuesAtClick, std::vector<int> { c.before });
        EXPECT_EQ(rig.box.Value(), c.after);
        EXPECT_EQ(rig.box.face(), c.faceAfter);
    }
}

TEST(XpCheckBox, AfterAClickTheNextMoveBringsTheHotFaceBack)
{
    Rig rig;
    rig.leftClick(rig.boxCentre());
    EXPECT_EQ(xptest::firstDifference(rig.faceShown(), cell(0, 4)), "");
    rig.events.clear();
    rig.moveTo({ 20, 8 });
    // Moving over the label after the click brings back the hot checked face, 4 × 1 + 1 = 5, and
    // raises only MouseMove.
    EXPECT_EQ(rig.box.face(), 5);
    ASSERT_EQ(rig.events.size(), 1u);
    EXPECT_EQ(rig.events[0].name, "MouseMove");
}

TEST(XpCheckBox, OneSpaceStrokeRaisesClickTwiceAndTogglesOnce)
{
    Rig rig;
    // keyDown and keyPress of space together raise Click, then a MouseDown at 0, 0, and show the
    // pressed face 2. keyUp raises a second Click, and only then does the value toggle.
    rig.box.keyDown(32, 0);
    rig.box.keyPress(32);
    EXPECT_EQ(rig.box.face(), 2);
    EXPECT_TRUE(rig.box.isPressed());
    rig.box.keyUp(32, 0);
    EXPECT_EQ(rig.events,
        (std::vector<ControlEvent> {
            key("KeyDown", 32), xptest::keyPress(32), named("Click"), mouse("MouseDown", 1, 0, 0, 0), key("KeyUp", 32), named("Click") }));
    // Both Clicks see 0, the value from before the single toggle.
    EXPECT_EQ(rig.valuesAtClick, (std::vector<int> { 0, 0 }));
    EXPECT_EQ(rig.box.Value(), 1);
    EXPECT_EQ(rig.box.face(), 4);
    EXPECT_FALSE(rig.box.isPressed());
}

TEST(XpCheckBox, KeysOtherThanSpaceOnlyRaiseKeyDown)
{
    Rig rig;
    rig.box.keyDown(65, 1);
    rig.box.keyPress(65);
    rig.box.keyUp(65, 1);
    rig.box.keyPress(13);
    // Shift 1 is carried on the KeyDown. KeyPress of 65 or 13 and KeyUp of 65 raise nothing.
    EXPECT_EQ(rig.events, (std::vector<ControlEvent> { ControlEvent { .name = "KeyDown", .shift = 1, .keyCode = 65 } }));
    EXPECT_EQ(rig.box.Value(), 0);
    EXPECT_EQ(rig.box.face(), 0);
}

// The hover timer runs every 10 ms; the pointer counts as inside up to and including the
// right and bottom edges.
TEST(XpCheckBox, HoverTimerRestoresTheNormalFaceOnceThePointerIsOut)
{
    struct Case {
        Point pointer;
        bool out;
    };
    // The control is 73 × 17, and both (73, 17) and (0, 0) count as inside. One pixel past any
    // edge counts as out.
    for (const Case c : { Case { { 40, 8 }, false }, Case { { 73, 17 }, false }, Case { { 0, 0 }, false }, Case { { 74, 8 }, true },
             Case { { -1, 8 }, true }, Case { { 40, 18 }, true }, Case { { 40, -1 }, true } }) {
        SCOPED_TRACE(std::to_string(c.pointer.x) + ", " + std::to_string(c.pointer.y));
        Rig rig;
        // The expected events hold a MouseMove for the first position only.
        rig.moveTo({ 14, 8 }); // between the box and the label
        rig.moveTo({ 15, 8 });
        EXPECT_EQ(rig.box.face(), 1);
        EXPECT_TRUE(rig.box.isHoverTimerRunning());
        rig.leavePointerAt(c.pointer);
        // After 9 ms the timer has not run yet; the 10th ms makes it run once.
        rig.clock.advance(9);
        EXPECT_EQ(rig.box.face(), 1);
        rig.clock.advance(1);
        std::vector<ControlEvent> expected { mouse("MouseMove", 0, 0, 14 * 15, 8 * 15) };
        if (c.out)
            expected.push_back(named("MouseOut"));
        EXPECT_EQ(rig.events, expected);
        // Only a pointer outside raises MouseOut, restores face 0 and stops the timer.
        EXPECT_EQ(rig.box.face(), c.out ? 0 : 1);
        EXPECT_EQ(rig.box.isHoverTimerRunning(), !c.out);
    }
}

TEST(XpCheckBox, HeldPressKeepsThePressedFaceWhileThePointerIsOutside)
{
    Rig rig;
    rig.moveTo(rig.boxCentre());
    // Event positions are relative to the image box at y 2, so (6, 8) is reported as 90, 90 twips
    // and (120, 30) as 1800, 420.
    rig.box.mouseDown(1, 0, 6, 8);
    rig.box.mouseMove(1, 0, 120, 30); // dragged away: the box keeps the pointer
    rig.leavePointerAt({ 120, 30 });
    // While the button is held, the pressed face stays however long the pointer is outside.
    rig.clock.advance(200);
    EXPECT_EQ(rig.box.face(), 2);
    rig.box.mouseUp(1, 0, 120, 30); // released outside: no click follows
    // Releasing keeps the pressed face until the next timer run, which then restores face 0 and
    // raises MouseOut.
    EXPECT_EQ(rig.box.face(), 2);
    rig.clock.advance(10);
    EXPECT_EQ(rig.box.face(), 0);
    EXPECT_EQ(rig.events,
        (std::vector<ControlEvent> { mouse("MouseMove", 0, 0, 90, 90), mouse("MouseDown", 1, 0, 90, 90),
            mouse("MouseUp", 1, 0, 120 * 15, 28 * 15), named("MouseOut") }));
    EXPECT_EQ(rig.box.Value(), 0);
}

TEST(XpCheckBox, FocusKeepsTheHotFaceAndLosingItLetsTheTimerDecide)
{
    Rig rig;
    rig.leavePointerAt({ -50, -50 });
    // Focus shows the hot face without running the hover timer, so the face stays hot even with
    // the pointer far outside.
    rig.box.gotFocus();
    EXPECT_EQ(rig.box.face(), 1);
    EXPECT_FALSE(rig.box.isHoverTimerRunning());
    rig.clock.advance(100);
    EXPECT_EQ(rig.box.face(), 1);
    // Losing focus starts the timer, and its next run finds the pointer out. In the expected
    // events, gaining and losing focus each appear as a MouseMove at 0, 0.
    rig.box.lostFocus();
    EXPECT_EQ(rig.box.hotFace(), 1);
    EXPECT_TRUE(rig.box.isHoverTimerRunning());
    rig.clock.advance(10);
    EXPECT_EQ(rig.box.face(), 0);
    EXPECT_EQ(
        rig.events, (std::vector<ControlEvent> { mouse("MouseMove", 0, 0, 0, 0), mouse("MouseMove", 0, 0, 0, 0), named("MouseOut") }));
}

TEST(XpCheckBox, SettingValueRaisesNothingAndShowsTheNormalFaceEvenWhileHot)
{
    Rig rig;
    rig.moveTo(rig.boxCentre());
    rig.events.clear();
    // Value 1 gives 4, value 2 gives 8, and 0 or 9 give 0: always the normal face, even with the
    // pointer over the box.
    for (const auto& [value, face] : { std::pair { 1, 4 }, { 2, 8 }, { 0, 0 }, { 9, 0 } }) {
        rig.box.setValue(value);
        EXPECT_EQ(rig.box.face(), face) << value;
    }
    EXPECT_TRUE(rig.events.empty());
    // With a value no face matches, hovering and pressing change nothing visible.
    rig.box.setValue(9);
    rig.moveTo({ 30, 8 });
    // Value 9 has no cell, so the face stays 0 whatever the pointer does.
    rig.box.mouseDown(1, 0, 30, 8);
    EXPECT_EQ(rig.box.face(), 0);
}

TEST(XpCheckBox, DisabledBoxShowsTheDisabledFaceAGreyCaptionAndIgnoresThePointer)
{
    for (int value = 0; value < 3; ++value) {
        SCOPED_TRACE(value);
        Rig rig;
        rig.box.setValue(value);
        rig.moveTo(rig.boxCentre());
        rig.events.clear();
        rig.box.setEnabled(false);
        EXPECT_FALSE(rig.site.windowEnabled);
        EXPECT_FALSE(rig.box.isHoverTimerRunning());
        // Disabling shows face 4 × value + 3, stops the hover timer and disables the site's
        // window.
        EXPECT_EQ(rig.box.face(), 4 * value + 3);
        EXPECT_EQ(rig.box.captionColour(), platform::kSysGrayText);
        // While disabled the caption stays grey, but the new ForeColor is kept for later.
        rig.box.setForeColor(0x000000FF);
        EXPECT_EQ(rig.box.captionColour(), platform::kSysGrayText);
        rig.box.mouseMove(0, 0, 14, 8);
        rig.box.mouseDown(1, 0, 14, 8);
        EXPECT_EQ(rig.box.face(), 4 * value + 3);
        EXPECT_FALSE(rig.box.isPressed());
        // While disabled, mouseMove and mouseDown raise nothing; only MouseUp appears in the
        // events.
        rig.box.mouseUp(1, 0, 14, 8);
        rig.box.setEnabled(true);
        EXPECT_EQ(rig.box.face(), 4 * value);
        // 0x000000FF in 0x00BBGGRR order is pure red, which is why the label is checked for
        // rgb(255, 0, 0).
        EXPECT_EQ(rig.box.captionColour(), 0x000000FFu);
        EXPECT_GT(xptest::countColour(rig.box.surface(), rig.box.layout().label, platform::rgb(255, 0, 0)), 10);
        EXPECT_EQ(rig.events, (std::vector<ControlEvent> { mouse("MouseUp", 1, 0, 14 * 15, 8 * 15) }));
    }
}

TEST(XpCheckBox, LookChangesTheStripAndTheFace)
{
    Rig rig;
    rig.box.setValue(1);
    ASSERT_TRUE(rig.box.setCheckBoxLook(12).ok());
    // Value from the setValue call, then CheckBoxLook, each reported once.
    EXPECT_EQ(rig.site.changedProperties, (std::vector<std::string> { "Value", "CheckBoxLook" }));
    EXPECT_EQ(xptest::firstDifference(rig.box.lookStrip(), controls::makeCheckBoxStrip(12)), "");
    EXPECT_EQ(xptest::firstDifference(rig.faceShown(), cell(12, 4)), "");
    rig.box.setEnabled(false);
    // Cell 7 is the checked disabled face.
    EXPECT_EQ(xptest::firstDifference(rig.faceShown(), cell(12, 7)), "");
}

// There is no strip for a look outside 0-13: the setter refuses it and nothing changes, so
// the box never holds or saves a look it cannot draw.
TEST(XpCheckBox, RefusesALookOutside0To13)
{
    for (int look : { -1, 14, 100 }) {
        SCOPED_TRACE(look);
        Rig rig;
        ASSERT_TRUE(rig.box.setCheckBoxLook(7).ok());
        rig.site.changedProperties.clear();
        const Surface before = rig.box.surface();
        // The refusal comes back as a non-ok status, and the look, the notifications, the surface
        // and the strip all stay as they were.
        const platform::Status status = rig.box.setCheckBoxLook(look);
        EXPECT_FALSE(status.ok());
        EXPECT_EQ(rig.box.CheckBoxLook(), 7);
        EXPECT_TRUE(rig.site.changedProperties.empty());
        EXPECT_EQ(xptest::firstDifference(rig.box.surface(), before), "");
        EXPECT_EQ(xptest::firstDifference(rig.box.lookStrip(), controls::makeCheckBoxStrip(7)), "");
    }
    PropertyBag bag;
    bag.set("CheckBoxLook", 20);
    bag.set("Value", 1);
    bag.set("Caption", std::string("显示日语"));
    Rig loaded(&bag);
    // A stored look outside 0 to 13 reads as 0, while the other stored properties still load.
    EXPECT_EQ(loaded.box.CheckBoxLook(), 0);
    EXPECT_EQ(loaded.box.Value(), 1);
    EXPECT_EQ(loaded.box.Caption(), "显示日语");
    EXPECT_EQ(loaded.box.face(), 4);
}

TEST(XpCheckBox, EventPositionsAreTwipsWithinThePartUnderThePointer)
{
    Rig rig;
    const platform::Rect label = rig.box.layout().label;
    struct Case {
        const char* part;
        Point at;
        float x, y;
    };
    // Positions are in twips, 15 per pixel, relative to the part hit. The image box starts at y 2,
    // so (3, 4) gives (3, 2). Label points are offset from the label's corner, and the background
    // uses control coordinates.
    const Case cases[] = {
        { "image box", { 3, 4 }, 3 * 15, 2 * 15 },
        { "label", { label.x + 10, label.y + 5 }, 10 * 15, 5 * 15 },
        { "background", { 14, 1 }, 14 * 15, 1 * 15 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        rig.events.clear();
        rig.box.mouseDown(2, 4, c.at.x, c.at.y);
        rig.box.mouseUp(2, 4, c.at.x, c.at.y);
        EXPECT_EQ(rig.events, (std::vector<ControlEvent> { mouse("MouseDown", 2, 4, c.x, c.y), mouse("MouseUp", 2, 4, c.x, c.y) }));
    }
}

TEST(XpCheckBox, LayoutCentresBoxAndLabelInTwips)
{
    struct Case {
        int heightPx;
        int labelHeightPx;
        int boxTopTwips, boxY;
        int labelTopTwips, labelY;
    };
    // The box is 13 px (195 twips) and the label's height is given, both centred on the height in
    // twips, then divided by 15 for pixels. At 17 px (255 twips): (255 − 195) / 2 = 30 → y 2, and
    // (255 − 210) / 2 = 22 → y 1.
    const Case cases[] = {
        { 17, 14, 30, 2, 22, 1 }, // 255 twips, as in the lesson window
        { 18, 14, 37, 2, 30, 2 }, // odd difference: halved, truncated
        { 40, 13, 202, 13, 202, 13 }, { 10, 20, -22, -1, -75, -5 }, // smaller than the box: truncated towards zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heightPx);
        const auto l = controls::XpChoiceLayout::compute(c.heightPx, { 50, c.labelHeightPx });
        EXPECT_EQ(l.boxTopTwips, c.boxTopTwips);
        EXPECT_EQ(l.box, (platform::Rect { 0, c.boxY, 13, 13 }));
        EXPECT_EQ(l.labelTopTwips, c.labelTopTwips);
        EXPECT_EQ(l.label, (platform::Rect { 16, c.labelY, 50, c.labelHeightPx }));
    }
    // The control lays itself out again when resized or when its caption or font change.
    Rig rig;
    // At 40 pixels high the box sits 13 pixels down, as in the 40 case above.
    rig.site.resize(100, 40);
    EXPECT_EQ(rig.box.layout().box.y, 13);
    const int narrow = rig.box.layout().label.width;
    rig.box.setCaption("显示日语显示日语");
    EXPECT_GT(rig.box.layout().label.width, narrow);
    rig.box.setFont({ "宋体", 20 });
    // At size 20 the label must be taller than the same text in the lesson font.
    EXPECT_GT(rig.box.layout().label.height, platform::Surface::textSize("显示日语", kLessonFont).height);
}
