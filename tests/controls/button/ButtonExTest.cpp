// SPDX-License-Identifier: GPL-3.0-or-later
// ButtonEx properties, setters and persistence.

#include "controls/button/ButtonEx.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/window/CustomControl.h"
#include "platform/window/Form.h"
#include "tests/controls/button/ButtonHarness.h"

using namespace buttontest;
using controls::ButtonEx;
using controls::ButtonState;

namespace {

// Each TEST_F gets a fresh ManualClock, FakeSite and ButtonEx through ButtonHarness, and the
// protected base lets the test bodies use site, button, placeNew and the other helpers directly.
class ButtonExTest : public testing::Test, protected ButtonHarness { };

} // namespace

TEST_F(ButtonExTest, NewInstanceHasTheDefaultsAndTheContainersFont)
{
    site.font = platform::FontInfo { "Tahoma", 8.0 };
    placeNew();
    EXPECT_EQ(button.Appearance(), 1);
    EXPECT_EQ(button.BackColor(), 0x8000000Fu);
    EXPECT_EQ(button.Caption(), "ButtonEx1");
    EXPECT_EQ(button.Font(), site.font);
    EXPECT_EQ(button.TransparentColor(), 0x00FF0000u);
    EXPECT_EQ(button.Value(), 1);
    EXPECT_EQ(button.CurrentState(), ButtonState::Up);
    EXPECT_EQ(button.LastHoverEvent(), "");
    EXPECT_EQ(button.Picture().kind(), Picture::Kind::Empty);
    EXPECT_EQ(button.SkinUp().kind(), Picture::Kind::Empty);
    EXPECT_EQ(button.MouseIcon().kind(), Picture::Kind::Empty);
    EXPECT_EQ(button.imgPicture().widthTwips(), 1215);
    EXPECT_EQ(button.imgPicture().heightTwips(), 495);
}

TEST_F(ButtonExTest, InitializeGivesTheContainerTheNewSize)
{
    // Only setSite is called, not site.host, so the site starts with no size and the sizes read
    // below can only come from initProperties.
    button.setSite(&site); // a site that has not sized the button yet
    button.initProperties();
    // 1200 × 360 twips is 80 × 24 pixels at 15 twips a pixel, which is the same ratio used in the
    // Form test's host.move.
    EXPECT_EQ(site.widthTwips, 1200);
    EXPECT_EQ(site.heightTwips, 360);
}

// Each setter must report exactly its own property name, and must invalidate only if it changes
// the look. Picture, pointer, tooltip and help setters must leave the face pixel for pixel as it
// was.
TEST_F(ButtonExTest, SettersReportTheirChangeAndRedrawOnlyWhereTheyShould)
{
    const struct {
        const char* property;
        std::function<void(ButtonEx&)> set;
        bool redraws;
    } cases[] = {
        { "Appearance", [](ButtonEx& b) { b.setAppearance(0); }, true },
        { "BackColor", [](ButtonEx& b) { b.setBackColor(0x00FFFFFF); }, true },
        { "Caption", [](ButtonEx& b) { b.setCaption("Go"); }, true },
        { "CaptionOffsetX", [](ButtonEx& b) { b.setCaptionOffsetX(2); }, true },
        { "Enabled", [](ButtonEx& b) { b.setEnabled(false); }, true },
        { "Font",
            [](ButtonEx& b) {
                b.setFont({ "DejaVu Sans", 12.0 });
            },
            true },
        { "HighlightPicture", [](ButtonEx& b) { b.setHighlightPicture(true); }, true },
        { "Style", [](ButtonEx& b) { b.setStyle(1); }, true },
        { "Value", [](ButtonEx& b) { b.setValue(2); }, true },
        { "PictureDisabled", [](ButtonEx& b) { b.setPictureDisabled(framedSquare(8, kBlack)); }, false },
        { "PictureDown", [](ButtonEx& b) { b.setPictureDown(framedSquare(8, kBlack)); }, false },
        { "PictureFocus", [](ButtonEx& b) { b.setPictureFocus(framedSquare(8, kBlack)); }, false },
        { "PictureOver", [](ButtonEx& b) { b.setPictureOver(framedSquare(8, kBlack)); }, false },
        { "MouseIcon", [](ButtonEx& b) { b.setMouseIcon(framedSquare(8, kBlack)); }, false },
        { "MousePointer", [](ButtonEx& b) { (void)b.setMousePointer(11); }, false },
        { "ToolTipText", [](ButtonEx& b) { b.setToolTipText("Plays the item"); }, false },
        { "WhatsThisHelpID", [](ButtonEx& b) { b.setWhatsThisHelpID(7); }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        // A new harness for each case keeps one setter's changes and counters out of the next
        // case. placeNew ends with reset, so the counts start at zero.
        ButtonHarness h;
        h.placeNew();
        // The face is copied here so that the non-redrawing cases can compare it after the setter
        // has run.
        const Surface before = h.face();
        c.set(h.button);
        EXPECT_EQ(h.site.changedProperties, std::vector<std::string> { c.property });
        // Only whether any invalidation happened is compared, not how many, so a setter that
        // invalidates more than once still passes.
        EXPECT_EQ(h.site.invalidations > 0, c.redraws);
        if (!c.redraws) {
            EXPECT_EQ(h.face(), before);
        }
    }
}

TEST_F(ButtonExTest, PointerAndToolTipGoToTheirPlaces)
{
    placeNew();
    // A 32 × 32 cursor with its hot spot at (6, 0), the same shape the lesson-window bag stores.
    const Picture icon = Picture::cursor(Surface(32, 32), { 6, 0 });
    button.setMouseIcon(icon);
    // setMousePointer returns a status object. A shape that fits is pushed to the site together
    // with the current MouseIcon.
    ASSERT_TRUE(button.setMousePointer(99).ok());
    EXPECT_EQ(site.pointerShape, 99);
    EXPECT_EQ(site.pointerIcon, icon);

    // A pointer number beyond 16 bits is kept but not applied, and the caller hears of it.
    EXPECT_FALSE(button.setMousePointer(70000).ok());
    EXPECT_EQ(button.MousePointer(), 70000);
    // The site still shows the last shape that was applied, 99, and not the rejected one.
    EXPECT_EQ(site.pointerShape, 99);

    // The tooltip belongs to the hidden picture holder.
    button.setToolTipText("Next item");
    EXPECT_EQ(button.imgPicture().toolTipText, "Next item");
    // The site's own tooltip stays empty, so the text is not set in both places.
    EXPECT_EQ(site.toolTip, "");
}

TEST_F(ButtonExTest, CaptionSetsTheAccessKeyFromTheFirstSingleAmpersand)
{
    const struct {
        const char* caption;
        const char* expectedKey;
    } cases[] = {
        { "&Play", "P" },
        { "Re&cord", "c" },
        { "Fish && &Chips", "C" },
        { "&&&Quit", "Q" },
        { "More&", "" }, // a final ampersand gives an empty key
        { "Plain", "x" }, // no marker: the key stays
        { "Salt && pepper", "x" }, // only doubled ampersands: the key stays
        { "&日语", "日" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        ButtonHarness h;
        h.placeNew();
        // This first sets a known key "x", so the cases that must leave the key alone can be told
        // apart from ones that clear it.
        h.button.setCaption("&x");
        h.button.setCaption(c.caption);
        // Doubled ampersands are literal and skipped. The first single one picks the next whole
        // character, even a multi-byte one such as 日. For example, "&&&Quit" skips "&&" and then
        // takes Q.
        EXPECT_EQ(h.site.accessKey, c.expectedKey);
    }
}

TEST_F(ButtonExTest, EnabledTrueReturnsToUpAndFalseKeepsTheState)
{
    placeNew();
    // Value 2 draws the Over state, the same mapping the Form test checks for push buttons.
    button.setValue(2);
    button.setEnabled(false);
    // Disabling does not move the state to Disabled: the Over state set through Value is kept.
    EXPECT_EQ(button.CurrentState(), ButtonState::Over);
    EXPECT_FALSE(site.windowEnabled);
    button.setEnabled(true);
    // Enabling always returns the state to Up, whatever state came before.
    EXPECT_EQ(button.CurrentState(), ButtonState::Up);
    EXPECT_TRUE(site.windowEnabled);
}

// Appearance 2 draws skins. Each skin is 20 × 10 and has a colour of its own, so the centre pixel
// shows which state is drawn.
TEST_F(ButtonExTest, HighlightPictureDrawsTheDisabledLookUntilAnotherStateIsDrawn)
{
    platform::PropertyBag bag;
    bag.set("Appearance", 2);
    bag.set("Caption", std::string());
    bag.set("SkinUp", skin(20, 10, kUpSkin));
    bag.set("SkinDisabled", skin(20, 10, kDisabledSkin));
    const struct {
        const char* name;
        int style;
        ButtonState state;
        Argb shown;
    } cases[] = {
        { "push button", 0, ButtonState::Disabled, kDisabledSkin },
        { "toggle button, not latched", 1, ButtonState::Up, kUpSkin },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonHarness h;
        // The same bag is reused for every case, and each pass only overwrites Style.
        bag.set("Style", c.style);
        h.load(bag);
        h.button.setHighlightPicture(true);
        // With HighlightPicture on, a push button goes to Disabled while Enabled stays true
        // (checked below). A toggle button that is not latched stays Up.
        EXPECT_EQ(h.button.CurrentState(), c.state);
        EXPECT_EQ(h.centre(), c.shown);
        h.button.setCaptionOffsetX(1); // redraws in CurrentState
        // A later redraw uses CurrentState, so the disabled look lasts until the state itself
        // changes.
        EXPECT_EQ(h.centre(), c.shown);
        EXPECT_TRUE(h.button.Enabled());
    }
}

// A new instance's PictureDown is Empty, and drawing it hides Picture when the button is down. A
// loaded instance without a stored PictureDown has it Absent, so the Down state falls back to
// Picture.
TEST_F(ButtonExTest, AnEmptyPictureWinsOverThePictureFallbackButAnAbsentOneDoesNot)
{
    const Argb green = rgb(0, 160, 0);
    const struct {
        const char* name;
        bool loaded;
        bool pictureShownWhenDown;
    } cases[] = {
        { "new instance: PictureDown is empty", false, false },
        { "loaded instance: PictureDown is absent", true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonHarness h;
        if (c.loaded) {
            platform::PropertyBag bag;
            bag.set("Caption", std::string());
            bag.set("Picture", framedSquare(10, green));
            h.load(bag, 60, 24);
        } else {
            h.placeNew(60, 24);
            h.button.setCaption("");
            h.button.setPicture(framedSquare(10, green));
        }
        EXPECT_EQ(h.face().pixel(6 + 5, 7 + 5), green); // Up: at (6, 7), the centre of the frame
        // The arguments follow mouseMove's order: button 1 held, no shift, at (5, 5).
        h.button.mouseDown(1, 0, 5, 5);
        // When down, the picture is drawn one pixel right and one pixel down, so its centre is
        // probed at (12, 13) instead of (11, 12).
        EXPECT_EQ(h.face().pixel(7 + 5, 8 + 5) == green, c.pictureShownWhenDown);
    }
}

TEST_F(ButtonExTest, SavingAFreshInstanceStoresOnlyTheSize)
{
    placeNew(80, 24);
    platform::PropertyBag bag;
    button.writeProperties(bag);
    // Only the extent is written, because every other property still has its default.
    ASSERT_EQ(bag.entries().size(), 2u);
    // The extent is stored in HIMETRIC: 1200 twips × 2540 / 1440 = 2116.7, which rounds to 2117.
    // The y extent works the same way: 360 × 2540 / 1440 = 635.
    EXPECT_EQ(bag.readInt("_extentx", 0), 2117); // 1200 twips
    EXPECT_EQ(bag.readInt("_extenty", 0), 635); // 360 twips

    button.setCaption(""); // an empty caption differs from the default, so it is stored
    button.writeProperties(bag);
    // The default "none" tells a stored empty caption apart from a missing entry.
    EXPECT_EQ(bag.readString("Caption", "none"), "");
}

TEST_F(ButtonExTest, SaveAndReloadKeepsEveryStoredValue)
{
    placeNew(80, 24);
    const Picture up = skin(30, 12, kUpSkin), over = skin(30, 12, kOverSkin), icon = Picture::cursor(Surface(32, 32), { 6, 0 });
    button.setAppearance(2);
    button.setBackColor(0x00C0FFEE);
    button.setCaption("&Go");
    button.setCaptionOffsetY(-2);
    button.setForeColor(0x000000FF);
    button.setFont({ "DejaVu Sans", 11.0, 700, 0 });
    button.setHighlightPicture(true);
    button.setMouseIcon(icon);
    (void)button.setMousePointer(99);
    button.setPictureOffsetX(3);
    button.setRightToLeft(true);
    button.setSkinUp(up);
    button.setSkinOver(over);
    button.setStyle(1);
    button.setToolTipText("Go");
    button.setTransparentColor(0x00FF00FF);
    button.setWhatsThisHelpID(12);
    // Enabled is set last so that a disabled button still gets every other setter applied before
    // it.
    button.setEnabled(false);
    platform::PropertyBag saved;
    button.writeProperties(saved);

    ButtonHarness other;
    // The copy is loaded into a separate harness, so nothing is carried over from the first button
    // except what the bag holds.
    other.load(saved);
    platform::PropertyBag again;
    other.button.writeProperties(again);
    // Equal sizes, together with the lookups below, mean reloading neither drops nor adds an
    // entry.
    ASSERT_EQ(again.entries().size(), saved.entries().size());
    for (const auto& entry : saved.entries()) {
        SCOPED_TRACE(entry.name);
        // ASSERT ends the test before the dereference on the next line if the name is missing.
        ASSERT_NE(again.find(entry.name), nullptr);
        EXPECT_EQ(*again.find(entry.name), entry.value);
    }
    // The pictures are compared as whole values, not only as entries in the bag.
    EXPECT_EQ(other.button.SkinOver(), over);
    EXPECT_EQ(other.button.Caption(), "&Go");
    EXPECT_EQ(other.button.MousePointer(), 99);
    EXPECT_FALSE(other.button.Enabled());
    // Pictures never stored come back absent.
    EXPECT_EQ(other.button.Picture().kind(), Picture::Kind::Absent);
    EXPECT_EQ(other.button.SkinDown().kind(), Picture::Kind::Absent);
}

TEST_F(ButtonExTest, LessonWindowInstancesLoadAndShowTheirSkins)
{
    const Picture disabled = skin(98, 31, kDisabledSkin);
    const struct {
        const char* name;
        std::function<void(platform::PropertyBag&)> store;
        Argb atRest;
        Argb pressed;
    } cases[] = {
        { "plain", [](platform::PropertyBag&) {}, kUpSkin, kUpSkin },
        { "with a disabled skin and picture",
            [&](platform::PropertyBag& b) {
                // The names are lower case here, but the button still finds them, so stored names
                // match regardless of case.
                b.set("skindisabled", disabled);
                b.set("picturedisabled", disabled);
            },
            kUpSkin, kUpSkin },
        { "toggle", [](platform::PropertyBag& b) { b.set("style", 1); }, kUpSkin, kUpSkin },
        { "disabled",
            [&](platform::PropertyBag& b) {
                b.set("skindisabled", disabled);
                b.set("picturedisabled", disabled);
                b.set("enabled", false);
            },
            kDisabledSkin, kDisabledSkin },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own copy of the lesson bag before the case adds its entries.
        platform::PropertyBag bag = lessonButtonBag();
        c.store(bag);
        ButtonHarness h;
        // The button is hosted at 80 × 24, but the skin's 98 × 31 size wins. The stored extent
        // agrees with it: 2593 × 1440 / 2540 ≈ 1470 twips = 98 pixels, and 820 gives about 465
        // twips = 31 pixels.
        h.load(bag, 80, 24);
        EXPECT_EQ(h.site.widthPx(), 98);
        EXPECT_EQ(h.site.heightPx(), 31);
        EXPECT_EQ(h.face().size(), (platform::Size { 98, 31 }));
        // The pointer shape and icon stored in the bag are pushed to the site during load, without
        // any setter being called.
        EXPECT_EQ(h.site.pointerShape, 99);
        EXPECT_EQ(h.site.pointerIcon.hotSpot(), (platform::Point { 6, 0 }));
        // Even with disabled skins stored, an enabled button at rest shows its Up skin.
        EXPECT_EQ(h.centre(), c.atRest);
        if (!h.button.Enabled())
            continue; // the platform delivers no input to a disabled button
        h.moveOver();
        h.moveOver();
        // Two moves over the button come before the Over skin is expected.
        EXPECT_EQ(h.centre(), kOverSkin);
        h.button.mouseDown(1, 0, 5, 5);
        EXPECT_EQ(h.centre(), c.pressed); // no SkinDown is stored
        h.button.setEnabled(false);
        // Disabling after load shows SkinDisabled when one is stored, and otherwise keeps the Up
        // skin.
        EXPECT_EQ(h.centre(), bag.contains("skindisabled") ? kDisabledSkin : kUpSkin);
    }
}

// A form control loads a stored button as the lesson window loads its own: the container
// holds the stored extent already, so the button's own resize request changes nothing, and
// the state the stored Value draws is the one left on screen.
TEST(ButtonExInAForm, TheStoredValueIsTheStateShownAfterLoading)
{
    const struct {
        const char* name;
        int style;
        int value;
        Argb shown;
    } cases[] = {
        { "push button, Value 1", 0, 1, kUpSkin },
        { "push button, Value 0", 0, 0, kDownSkin },
        { "push button, Value 2", 0, 2, kOverSkin },
        { "toggle button, Value 0", 1, 0, kDownSkin },
        { "toggle button, Value 2", 1, 2, kOverSkin },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Form form("test", {});
        auto& host = form.add<platform::CustomControl>("button", -1, std::make_unique<ButtonEx>());
        // This is 20 × 10 pixels in twips, at 15 twips a pixel.
        host.move(0, 0, 20 * 15, 10 * 15);
        platform::PropertyBag bag;
        // The stored extent is the same 20 × 10 pixels the host already has, so the size the
        // button asks for matches it.
        bag.set("_extentx", static_cast<std::int32_t>(Picture::pixelsToHimetric(20)));
        bag.set("_extenty", static_cast<std::int32_t>(Picture::pixelsToHimetric(10)));
        bag.set("Appearance", 2);
        bag.set("Caption", std::string());
        bag.set("SkinUp", skin(20, 10, kUpSkin));
        bag.set("SkinOver", skin(20, 10, kOverSkin));
        bag.set("SkinDown", skin(20, 10, kDownSkin));
        bag.set("Style", c.style);
        // For a push button, Value 1 draws Up, 0 draws Down and 2 draws Over. A toggle button with
        // Value 0 also draws Down.
        bag.set("Value", c.value);
        host.load(&bag);
        const Surface& face = host.hosted().surface();
        EXPECT_EQ(face.size(), (platform::Size { 20, 10 }));
        // (10, 5) is the centre of the 20 × 10 face, away from the skins' key-coloured corner
        // holes.
        EXPECT_EQ(face.pixel(10, 5), c.shown);
    }
}

TEST(ButtonExDescriptions, NameWhatEachPropertyAndEventIs)
{
    const struct {
        const char* name;
        const char* description;
    } cases[] = {
        { "TransparentColor", "Returns/sets the color of the Picture property to make transparent." },
        { "SkinFocus", "Returns/sets a graphic to be displayed for the control when it default." },
        { "MouseExit", "Occurs when the user moves the mouse out of the control after MouseEnter event." },
        { "PictureDown", "" },
        { "Unknown", "" },
    };
    // Names without a description, whether known like PictureDown or unknown, give an empty string
    // rather than failing.
    for (const auto& c : cases)
        EXPECT_EQ(ButtonEx::description(c.name), std::string_view(c.description)) << c.name;
}
