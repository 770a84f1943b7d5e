// SPDX-License-Identifier: GPL-3.0-or-later
// ButtonEx: properties, persistence, input and events. The face is drawn in ButtonExRedraw.cpp.

#include "controls/button/ButtonEx.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/window/ControlSite.h"
#include "platform/window/PropertyBag.h"

namespace controls {
namespace {

using platform::OleColour;

// A new instance is 1200 × 360 twips.
constexpr int kNewWidthTwips = 1200;
// The constructor turns both sizes into pixels by integer division by kTwipsPerPixel, so any
// remainder is dropped.
constexpr int kNewHeightTwips = 360;
// Timer1 polls the pointer every millisecond (or as often as the platform's timers allow).
constexpr int kTrackingIntervalMs = 1;

// These are help texts for properties and events, looked up by exact, case-sensitive name.
// PictureDown, PictureFocus and PictureOver have no entry.
constexpr std::array<std::pair<std::string_view, std::string_view>, 37> kDescriptions { {
    { "Appearance", "Returns/sets whether or not the control is painted with 3-D effects." },
    { "BackColor", "Returns/sets the background color used to display text and graphics in the control." },
    { "Caption", "Returns/sets the text displayed in the control." },
    { "CaptionOffsetX", "Returns/sets the horizontal offset for displaying the caption." },
    { "CaptionOffsetY", "Returns/sets the vertical offset for displaying the caption." },
    { "Enabled", "Returns/sets a value that determines whether an object can respond to user-generated events." },
    { "ForeColor", "Returns/sets the foreground color used to display text and graphics in the control." },
    { "Font", "Returns/sets a Font object used to display text in the control." },
    { "HighlightColor", "Returns/sets the highlight color used to display text and graphics when the mouse is over the control." },
    { "HighlightPicture", "Returns/sets whether or not to highlight the object's picture with the HighlightColor." },
    { "MouseIcon", "Returns/sets a custom mouse icon." },
    { "MousePointer", "Returns/sets the type of mouse pointer displayed when over part of the control." },
    { "Picture", "Returns/sets a graphic to be displayed in the control." },
    { "PictureDisabled", "Returns/sets a graphic to be displayed in the control for the disabled state." },
    { "PictureOffsetX", "Returns/sets the horizontal offset for displaying the picture." },
    { "PictureOffsetY", "Returns/sets the vertical offset for displaying the picture." },
    { "RightToLeft", "Determines text display direction and control visual appearance on a bidirectional system." },
    { "SkinDisabled", "Returns/sets a graphic to be displayed for the control when it is disabled." },
    { "SkinDown", "Returns/sets a graphic to be displayed for the control the mouse has been pressed over it." },
    { "SkinFocus", "Returns/sets a graphic to be displayed for the control when it default." },
    { "SkinOver", "Returns/sets a graphic to be displayed for the control when the mouse is over it." },
    { "SkinUp", "Returns/sets a graphic to be displayed for the control." },
    { "Style", "Returns/sets the style for the control." },
    { "ToolTipText", "Returns/sets the text displayed when the mouse cursor is over the control." },
    { "TransparentColor", "Returns/sets the color of the Picture property to make transparent." },
    { "Value", "Returns/sets a default state for the control." },
    { "WhatsThisHelpID", "Returns/sets an associated help context ID for the control." },
    { "Click", "Occurs when the user presses and then releases a mouse button over the control." },
    { "KeyDown", "Occurs when the user presses a key while the control has the focus." },
    { "KeyPress", "Occurs when the user presses and releases an ANSI key." },
    { "KeyUp", "Occurs when the user releases a key while the control has the focus." },
    { "MouseDown", "Occurs when the user presses the mouse button while the control has the focus." },
    { "MouseEnter", "Occurs when the user moves the mouse over the control after MouseExit event." },
    { "MouseExit", "Occurs when the user moves the mouse out of the control after MouseEnter event." },
    { "MouseMove", "Occurs when the user moves the mouse." },
    { "MouseUp", "Occurs when the user releases the mouse button while the control has the focus." },
    { "Resize", "Occurs when a form is first displayed or the size of the control changes." },
} };

// HIMETRIC (0.01 mm) and twips (1/1440 inch), rounded to the nearest.
int himetricToTwips(std::int32_t himetric)
{
    // The arithmetic is done in double, so the product cannot overflow int. Example: 100 HIMETRIC
    // is 56.69 twips, which rounds to 57.
    return static_cast<int>(std::lround(himetric * 1440.0 / 2540.0));
}
std::int32_t twipsToHimetric(int twips)
{
    // Example: 57 twips is 100.54 HIMETRIC, which rounds to 101. A round trip through both helpers
    // can therefore drift by one unit.
    return static_cast<std::int32_t>(std::lround(twips * 2540.0 / 1440.0));
}

// The UTF-8 character starting at byte I of TEXT.
std::string characterAt(const std::string& text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return text.substr(i, length);
}

platform::ControlEvent mouseArgs(int button, int shift, int x, int y)
{
    platform::ControlEvent e;
    e.button = button;
    e.shift = shift;
    // Mouse positions arrive in pixels and leave in twips, as the container's events expect.
    e.x = static_cast<float>(x * kTwipsPerPixel);
    e.y = static_cast<float>(y * kTwipsPerPixel);
    return e;
}

} // namespace

// The tracking timer calls Timer1_Timer on every tick. The size starts at the default twips,
// converted to pixels.
ButtonEx::ButtonEx()
    : m_pictTempDestination(m_imgPicture.width, m_imgPicture.height, platform::toArgb(platform::kSysButtonFace))
    , m_pictTempHighlight(m_imgPicture.width, m_imgPicture.height, platform::toArgb(platform::kSysButtonFace))
    , m_tracking(*this, kTrackingIntervalMs, [this] { Timer1_Timer(); })
    , m_widthPx(kNewWidthTwips / kTwipsPerPixel)
    , m_heightPx(kNewHeightTwips / kTwipsPerPixel)
{
    // Initialize: the button's size; the container learns it with the first life-cycle call.
    m_surface.resize(m_widthPx, m_heightPx, platform::toArgb(m_backColor));
}

ButtonEx::~ButtonEx() = default;

// The search walks the table in order. An unknown name gives an empty view.
std::string_view ButtonEx::description(std::string_view name)
{
    for (const auto& [property, text] : kDescriptions)
        if (property == name)
            return text;
    return {};
}

// ---- Properties -------------------------------------------------------------------------

void ButtonEx::changed(const char* name)
{
    // Without a site the change is not reported. Each property setter calls this last, after
    // updating its state.
    if (site())
        site()->propertyChanged(name);
}

void ButtonEx::setAppearance(std::int32_t value)
{
    // Setters share one pattern. They store the value, copy it to m_imgPicture where the drawing
    // reads it, redraw in the current state, then report the change.
    m_appearance = value;
    Redraw(m_currentState);
    changed("Appearance");
}

void ButtonEx::setBackColor(OleColour value)
{
    m_backColor = value;
    m_imgPicture.backColor = value;
    Redraw(m_currentState);
    changed("BackColor");
}

void ButtonEx::setCaption(const std::string& value)
{
    m_caption = value;
    updateAccessKey();
    Redraw(m_currentState);
    changed("Caption");
}

void ButtonEx::updateAccessKey()
{
    // The first "&" that is not doubled marks the key; "&&" is a literal ampersand. A caption
    // without a marker leaves the key as it was.
    std::size_t p = m_caption.find('&');
    while (p != std::string::npos) {
        // A marker is any & that is not followed by another &. Example: in "Save && E&xit" the &
        // at byte 5 is doubled, so the search resumes at byte 7, finds the & at byte 9, and the
        // key becomes "x".
        if (p + 1 >= m_caption.size() || m_caption[p + 1] != '&') {
            // A caption ending in a single & passes an empty key to the site.
            const std::string key = p + 1 < m_caption.size() ? characterAt(m_caption, p + 1) : std::string();
            if (site())
                site()->setAccessKey(key);
            return;
        }
        // The search skips both bytes of "&&", so the second & of a pair is never taken as a
        // marker.
        p = m_caption.find('&', p + 2);
    }
}

void ButtonEx::setCaptionOffsetX(std::int32_t value)
{
    m_captionOffsetX = value;
    Redraw(m_currentState);
    changed("CaptionOffsetX");
}

void ButtonEx::setCaptionOffsetY(std::int32_t value)
{
    m_captionOffsetY = value;
    Redraw(m_currentState);
    changed("CaptionOffsetY");
}

void ButtonEx::setEnabled(bool value)
{
    m_enabled = value;
    // The site's window is enabled along with the flag, so a disabled button also stops getting
    // input at the window level.
    if (site())
        site()->setWindowEnabled(value);
    m_imgPicture.enabled = value;
    // Enabling always returns the face to Up. Disabling keeps the current state for the redraw.
    if (value)
        m_currentState = ButtonState::Up;
    Redraw(m_currentState);
    changed("Enabled");
}

void ButtonEx::setForeColor(OleColour value)
{
    m_foreColor = value;
    m_imgPicture.foreColor = value;
    Redraw(m_currentState);
    changed("ForeColor");
}

void ButtonEx::setFont(const platform::FontInfo& value)
{
    m_font = value;
    m_imgPicture.font = value;
    Redraw(m_currentState);
    changed("Font");
}

void ButtonEx::setHighlightColor(OleColour value)
{
    m_highlightColor = value;
    Redraw(m_currentState);
    changed("HighlightColor");
}

void ButtonEx::setHighlightPicture(bool value)
{
    m_highlightPicture = value;
    Redraw(ButtonState::Disabled);
    changed("HighlightPicture");
}

void ButtonEx::applyPointer()
{
    if (site())
        site()->setPointer(m_imgPicture.mousePointer, m_mouseIcon);
}

void ButtonEx::setMouseIcon(const platform::Picture& value)
{
    m_mouseIcon = value;
    m_imgPicture.mouseIcon = value;
    applyPointer();
    changed("MouseIcon");
}

platform::Status ButtonEx::setMousePointer(std::int32_t value)
{
    m_mousePointer = value;
    // The value is stored before the range check, so writeProperties saves even a rejected number.
    // A number outside −32768..32767 is not copied to the drawing, not applied to the pointer and
    // not reported.
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        return platform::Error { platform::Error::Code::Other, "MousePointer " + std::to_string(value) + " is not a 16-bit number" };
    m_imgPicture.mousePointer = value;
    applyPointer();
    changed("MousePointer");
    return platform::success();
}

void ButtonEx::setPicture(const platform::Picture& value)
{
    m_picture = value;
    m_imgPicture.setPicture(value);
    Redraw(m_currentState);
    changed("Picture");
}

void ButtonEx::setPictureDisabled(const platform::Picture& value)
{
    // The Disabled, Down, Focus and Over pictures are only stored and reported, with no redraw.
    m_pictureDisabled = value;
    changed("PictureDisabled");
}

void ButtonEx::setPictureDown(const platform::Picture& value)
{
    m_pictureDown = value;
    changed("PictureDown");
}

void ButtonEx::setPictureFocus(const platform::Picture& value)
{
    m_pictureFocus = value;
    changed("PictureFocus");
}

void ButtonEx::setPictureOffsetX(std::int32_t value)
{
    m_pictureOffsetX = value;
    Redraw(m_currentState);
    changed("PictureOffsetX");
}

void ButtonEx::setPictureOffsetY(std::int32_t value)
{
    m_pictureOffsetY = value;
    Redraw(m_currentState);
    changed("PictureOffsetY");
}

void ButtonEx::setPictureOver(const platform::Picture& value)
{
    m_pictureOver = value;
    changed("PictureOver");
}

void ButtonEx::setRightToLeft(bool value)
{
    m_rightToLeft = value;
    m_imgPicture.rightToLeft = value;
    Redraw(m_currentState);
    changed("RightToLeft");
}

void ButtonEx::setSkinDisabled(const platform::Picture& value)
{
    m_skinDisabled = value;
    Redraw(m_currentState);
    changed("SkinDisabled");
}

void ButtonEx::setSkinDown(const platform::Picture& value)
{
    m_skinDown = value;
    Redraw(m_currentState);
    changed("SkinDown");
}

void ButtonEx::setSkinFocus(const platform::Picture& value)
{
    m_skinFocus = value;
    Redraw(m_currentState);
    changed("SkinFocus");
}

void ButtonEx::setSkinOver(const platform::Picture& value)
{
    m_skinOver = value;
    Redraw(m_currentState);
    changed("SkinOver");
}

void ButtonEx::setSkinUp(const platform::Picture& value)
{
    m_skinUp = value;
    Redraw(m_currentState);
    changed("SkinUp");
}

void ButtonEx::setStyle(std::int32_t value)
{
    m_style = value;
    Redraw(m_currentState);
    changed("Style");
}

void ButtonEx::setToolTipText(const std::string& value)
{
    m_toolTipText = value;
    m_imgPicture.toolTipText = value;
    changed("ToolTipText");
}

void ButtonEx::setTransparentColor(OleColour value)
{
    m_transparentColor = value;
    Redraw(m_currentState);
    changed("TransparentColor");
}

void ButtonEx::setValue(std::int32_t value)
{
    m_value = value;
    // The number itself is cast to a ButtonState, so Value picks the state drawn.
    Redraw(static_cast<ButtonState>(value));
    changed("Value");
}

void ButtonEx::setWhatsThisHelpID(std::int32_t value)
{
    m_whatsThisHelpID = value;
    m_imgPicture.whatsThisHelpID = value;
    changed("WhatsThisHelpID");
}

// ---- Life cycle -------------------------------------------------------------------------

void ButtonEx::ensureSized()
{
    // The default size is requested only until the container has sized the button once (see
    // resized). It needs a site.
    if (!m_sizedByContainer && site())
        site()->setSizeTwips(kNewWidthTwips, kNewHeightTwips);
}

// Every property goes through its setter, so each value is drawn, copied to m_imgPicture and
// reported in turn. The size is settled first.
void ButtonEx::initProperties()
{
    using D = Defaults;
    const platform::Picture none = platform::Picture::empty();
    ensureSized();
    setAppearance(D::Appearance);
    setBackColor(D::BackColor);
    setCaption(std::string(D::Caption));
    setCaptionOffsetX(D::CaptionOffsetX);
    setCaptionOffsetY(D::CaptionOffsetY);
    setEnabled(D::Enabled);
    setForeColor(D::ForeColor);
    // The font is the container's ambient font, or a default FontInfo when there is no site.
    setFont(site() ? site()->ambientFont() : platform::FontInfo {});
    setHighlightColor(D::HighlightColor);
    setHighlightPicture(D::HighlightPicture);
    setMouseIcon(none);
    (void)setMousePointer(D::MousePointer);
    setPicture(none);
    setPictureDisabled(none);
    setPictureDown(none);
    setPictureFocus(none);
    setPictureOffsetX(D::PictureOffsetX);
    setPictureOffsetY(D::PictureOffsetY);
    setPictureOver(none);
    setRightToLeft(D::RightToLeft);
    setSkinDisabled(none);
    setSkinDown(none);
    setSkinFocus(none);
    setSkinOver(none);
    setSkinUp(none);
    setStyle(D::Style);
    setToolTipText(std::string(D::ToolTipText));
    setTransparentColor(D::TransparentColor);
    setValue(D::Value);
    setWhatsThisHelpID(D::WhatsThisHelpID);
}

void ButtonEx::readProperties(const platform::PropertyBag& bag)
{
    using D = Defaults;
    using platform::colourFromStored;
    using platform::storedColour;
    // The container's stored size comes first, as the container sizes an instance before
    // handing it its properties.
    if (bag.contains("_extentx") && bag.contains("_extenty") && site())
        site()->setSizeTwips(himetricToTwips(bag.readInt("_extentx", 0)), himetricToTwips(bag.readInt("_extenty", 0)));
    else
        ensureSized();

    setAppearance(bag.readInt("Appearance", D::Appearance));
    // Colours are kept in the bag as integers. The default goes through storedColour, so a missing
    // key gives back D::BackColor after colourFromStored.
    setBackColor(colourFromStored(bag.readInt("BackColor", storedColour(D::BackColor))));
    setCaption(bag.readString("Caption", std::string(D::Caption)));
    setCaptionOffsetX(bag.readInt("CaptionOffsetX", D::CaptionOffsetX));
    setCaptionOffsetY(bag.readInt("CaptionOffsetY", D::CaptionOffsetY));
    setEnabled(bag.readBool("Enabled", D::Enabled));
    setForeColor(colourFromStored(bag.readInt("ForeColor", storedColour(D::ForeColor))));
    setFont(bag.readFont("Font", site() ? site()->ambientFont() : platform::FontInfo {}));
    setHighlightColor(colourFromStored(bag.readInt("HighlightColor", storedColour(D::HighlightColor))));
    setHighlightPicture(bag.readBool("HighlightPicture", D::HighlightPicture));
    // Pictures are read without a default, so a missing key yields whatever readPicture returns
    // for it.
    setMouseIcon(bag.readPicture("MouseIcon"));
    // A stored pointer number outside 16 bits stays stored but is not applied.
    (void)setMousePointer(bag.readInt("MousePointer", D::MousePointer));
    setPicture(bag.readPicture("Picture"));
    setPictureDisabled(bag.readPicture("PictureDisabled"));
    setPictureDown(bag.readPicture("PictureDown"));
    setPictureFocus(bag.readPicture("PictureFocus"));
    setPictureOffsetX(bag.readInt("PictureOffsetX", D::PictureOffsetX));
    setPictureOffsetY(bag.readInt("PictureOffsetY", D::PictureOffsetY));
    setPictureOver(bag.readPicture("PictureOver"));
    setRightToLeft(bag.readBool("RightToLeft", D::RightToLeft));
    setSkinDisabled(bag.readPicture("SkinDisabled"));
    setSkinDown(bag.readPicture("SkinDown"));
    setSkinFocus(bag.readPicture("SkinFocus"));
    setSkinOver(bag.readPicture("SkinOver"));
    setSkinUp(bag.readPicture("SkinUp"));
    setStyle(bag.readInt("Style", D::Style));
    setToolTipText(bag.readString("ToolTipText", std::string(D::ToolTipText)));
    setTransparentColor(colourFromStored(bag.readInt("TransparentColor", storedColour(D::TransparentColor))));
    setValue(bag.readInt("Value", D::Value));
    setWhatsThisHelpID(bag.readInt("WhatsThisHelpID", D::WhatsThisHelpID));
}

void ButtonEx::writeProperties(platform::PropertyBag& bag) const
{
    using D = Defaults;
    using platform::storedColour;
    // Each write passes the value readProperties falls back on, and the font is paired with the
    // container's ambient font. Saving and loading therefore use the same defaults.
    const platform::FontInfo containerFont = site() ? site()->ambientFont() : platform::FontInfo {};
    bag.writeInt("Appearance", m_appearance, D::Appearance);
    bag.writeBool("Enabled", m_enabled, D::Enabled);
    bag.writeInt("BackColor", storedColour(m_backColor), storedColour(D::BackColor));
    bag.writeString("Caption", m_caption, std::string(D::Caption));
    bag.writeInt("CaptionOffsetX", m_captionOffsetX, D::CaptionOffsetX);
    bag.writeInt("CaptionOffsetY", m_captionOffsetY, D::CaptionOffsetY);
    bag.writeInt("ForeColor", storedColour(m_foreColor), storedColour(D::ForeColor));
    bag.writeFont("Font", m_font, containerFont);
    bag.writeInt("HighlightColor", storedColour(m_highlightColor), storedColour(D::HighlightColor));
    bag.writeBool("HighlightPicture", m_highlightPicture, D::HighlightPicture);
    bag.writePicture("Picture", m_picture);
    bag.writePicture("PictureDisabled", m_pictureDisabled);
    bag.writePicture("PictureDown", m_pictureDown);
    bag.writePicture("PictureFocus", m_pictureFocus);
    bag.writeInt("PictureOffsetX", m_pictureOffsetX, D::PictureOffsetX);
    bag.writeInt("PictureOffsetY", m_pictureOffsetY, D::PictureOffsetY);
    bag.writePicture("PictureOver", m_pictureOver);
    bag.writeBool("RightToLeft", m_rightToLeft, D::RightToLeft);
    bag.writeInt("TransparentColor", storedColour(m_transparentColor), storedColour(D::TransparentColor));
    bag.writePicture("MouseIcon", m_mouseIcon);
    bag.writeInt("MousePointer", m_mousePointer, D::MousePointer);
    bag.writePicture("SkinDisabled", m_skinDisabled);
    bag.writePicture("SkinDown", m_skinDown);
    bag.writePicture("SkinFocus", m_skinFocus);
    bag.writePicture("SkinOver", m_skinOver);
    bag.writePicture("SkinUp", m_skinUp);
    bag.writeInt("Style", m_style, D::Style);
    bag.writeString("ToolTipText", m_toolTipText, std::string(D::ToolTipText));
    bag.writeInt("Value", m_value, D::Value);
    bag.writeInt("WhatsThisHelpID", m_whatsThisHelpID, D::WhatsThisHelpID);
    // The container's own entries: the size as it stands, always stored.
    bag.set("_extentx", twipsToHimetric(m_widthPx * kTwipsPerPixel));
    bag.set("_extenty", twipsToHimetric(m_heightPx * kTwipsPerPixel));
}

// ---- Input and events -------------------------------------------------------------------

void ButtonEx::resized(int widthPx, int heightPx)
{
    m_widthPx = widthPx;
    m_heightPx = heightPx;
    // From now on ensureSized does nothing, so a later initProperties or readProperties without
    // extents keeps this size.
    m_sizedByContainer = true;
    // A resize always redraws as Up, whatever state was showing before.
    Redraw(ButtonState::Up);
    RaiseNamedEvent("Resize");
}

void ButtonEx::mouseDown(int button, int shift, int x, int y)
{
    // The tracking timer hears every press, whatever the button. Only the left button changes the
    // face.
    m_tracking.buttonDown();
    if (button == platform::buttons::kLeft) {
        // A press flips the requested state; only a toggle button (Style 1) draws it.
        m_value = m_currentState == ButtonState::Down ? 1 : 0;
        Redraw(ButtonState::Down);
    }
    RaiseNamedEvent("MouseDown", mouseArgs(button, shift, x, y));
}

void ButtonEx::mouseMove(int button, int shift, int x, int y)
{
    trackingStep(button);
    // The bounds include the width and height themselves. A move outside raises nothing here;
    // leaving is detected by the timer.
    if (x >= 0 && x <= m_widthPx && y >= 0 && y <= m_heightPx) {
        // MouseEnter is raised on every move inside, but RaiseNamedEvent passes it on only when
        // the last hover event was not MouseEnter.
        RaiseNamedEvent("MouseEnter");
        RaiseNamedEvent("MouseMove", mouseArgs(button, shift, x, y));
    }
}

void ButtonEx::mouseUp(int button, int shift, int x, int y)
{
    m_tracking.buttonUp();
    // A non-left release still notifies tracking and raises MouseUp, but does not change the face.
    if (button == platform::buttons::kLeft)
        Redraw(ButtonState::Up);
    RaiseNamedEvent("MouseUp", mouseArgs(button, shift, x, y));
}

void ButtonEx::click()
{
    RaiseNamedEvent("Click");
}

void ButtonEx::accessKeyPressed()
{
    // The access key raises Click directly, with no press, release or redraw.
    RaiseNamedEvent("Click");
}

void ButtonEx::keyDown(int keyCode, int shift)
{
    // The key code and shift state are forwarded unchanged. The control does not act on any key
    // itself.
    platform::ControlEvent e;
    e.keyCode = keyCode;
    e.shift = shift;
    RaiseNamedEvent("KeyDown", e);
}

void ButtonEx::keyPress(int keyAscii)
{
    platform::ControlEvent e;
    e.keyAscii = keyAscii;
    RaiseNamedEvent("KeyPress", e);
}

void ButtonEx::keyUp(int keyCode, int shift)
{
    platform::ControlEvent e;
    e.keyCode = keyCode;
    e.shift = shift;
    RaiseNamedEvent("KeyUp", e);
}

void ButtonEx::gotFocus()
{
    // Focus only adds emphasis to the current state's drawing. lostFocus clears it even if
    // DisplayAsDefault had set it.
    m_focusEmphasis = true;
    Redraw(m_currentState);
}

void ButtonEx::lostFocus()
{
    m_focusEmphasis = false;
    Redraw(m_currentState);
}

void ButtonEx::ambientChanged(const std::string& name)
{
    // Only the DisplayAsDefault ambient is handled, and only with a site.
    if (name != "DisplayAsDefault" || !site())
        return;
    m_focusEmphasis = site()->displayAsDefault();
    Redraw(m_currentState);
}

void ButtonEx::trackingStep(int button)
{
    // In run mode the first move starts the timer and returns. Without a site, or outside run
    // mode, tracking never starts and every move goes straight to the redraw below.
    if (site() && site()->isRunMode() && !m_tracking.isRunning()) {
        // The first move only starts tracking; the look changes with the next one.
        m_tracking.start(button != 0);
        return;
    }
    // A move with a button other than none or left, such as the right, leaves the face alone. Each
    // state is redrawn only when it changes.
    if (button == 0 && m_currentState != ButtonState::Over)
        Redraw(ButtonState::Over);
    else if (button == platform::buttons::kLeft && m_currentState != ButtonState::Down)
        Redraw(ButtonState::Down);
}

void ButtonEx::Timer1_Timer()
{
    // The hover check: the pointer has left when the button's own window is not the one under
    // it (another window on top, or the button hidden or disabled, counts as left).
    if (site() && site()->isUnderPointer())
        return;
    // The timer is stopped before MouseExit is raised. The next move inside then restarts tracking
    // through trackingStep.
    m_tracking.stop();
    RaiseNamedEvent("MouseExit");
    if (m_currentState != ButtonState::Up)
        Redraw(ButtonState::Up);
}

void ButtonEx::RaiseNamedEvent(const std::string& name, platform::ControlEvent args)
{
    args.name = name;
    // These events pass every time. Any name not listed here or below is dropped without being
    // raised.
    if (name == "Click" || name == "KeyDown" || name == "KeyPress" || name == "KeyUp" || name == "MouseDown" || name == "MouseMove"
        || name == "MouseUp" || name == "Resize") {
        raise(std::move(args));
    } else if (name == "MouseExit" || name == "MouseEnter") {
        // Hover events are passed on only when they alternate. Three MouseEnter calls in a row
        // raise one event, until a MouseExit has been raised.
        if (m_lastHoverEvent != name)
            raise(std::move(args));
        m_lastHoverEvent = name;
    }
}

} // namespace controls
