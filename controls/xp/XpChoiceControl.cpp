// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/xp/XpChoiceControl.h"

#include <cmath>

#include "platform/window/ControlSite.h"

namespace controls {
namespace {

constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest pixel, with halves going away from zero. For example, 30 twips gives 2.0,
// so 2 pixels, and 22 twips gives 1.47, so 1 pixel.
int twipsToPixels(int twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

} // namespace

// Each top is computed in twips and only then turned into pixels. For a 17-pixel control with a
// 13-pixel label, the height is 255 twips. The box top is (255 - 195) / 2 = 30 twips, which is 2
// pixels, and the label top is also 30. For a 16-pixel control, the box top is (240 - 195) / 2 =
// 22 twips, which is 1 pixel. A control shorter than 13 pixels gets a negative top.
XpChoiceLayout XpChoiceLayout::compute(int controlHeightPx, platform::Size labelPx)
{
    const int height = controlHeightPx * kTwipsPerPixel;
    XpChoiceLayout l;
    l.boxTopTwips = (height - kBoxTwips) / 2;
    l.labelTopTwips = (height - labelPx.height * kTwipsPerPixel) / 2;
    // 195 / 15 is exactly 13, so this integer division loses nothing.
    const int boxPx = kBoxTwips / kTwipsPerPixel;
    l.box = { 0, twipsToPixels(l.boxTopTwips), boxPx, boxPx };
    l.label = { kLabelLeftTwips / kTwipsPerPixel, twipsToPixels(l.labelTopTwips), labelPx.width, labelPx.height };
    return l;
}

// The hover watch calls hoverTick through this lambda. m_hover is declared last, so everything
// hoverTick reads is built before it.
XpChoiceControl::XpChoiceControl(Traits traits, int initialFace)
    : m_traits(traits)
    , m_face(initialFace)
    , m_hover(*this, traits.hoverIntervalMs, [this] { hoverTick(); })
{
}

XpChoiceControl::~XpChoiceControl() = default;

// ---- shared properties

void XpChoiceControl::setFont(const platform::FontInfo& font)
{
    m_font = font;
    // The layout depends on the caption's size in the font, so it is redone, and the control
    // repainted, before the site hears of the change.
    layOut();
    markChanged("Font");
}

void XpChoiceControl::setCaption(const std::string& caption)
{
    m_caption = caption;
    layOut();
    markChanged("Caption");
}

void XpChoiceControl::setForeColor(platform::OleColour colour)
{
    m_foreColor = colour;
    // Stored even while disabled. The caption shows it only once the enabled look applies again.
    applyEnabledLook();
    markChanged("ForeColor");
}

void XpChoiceControl::setEnabledState(bool enabled)
{
    // Touches neither the face nor the caption colour. A caller that needs them must call
    // applyEnabledLook itself.
    m_enabled = enabled;
    if (site())
        site()->setWindowEnabled(enabled);
}

void XpChoiceControl::markChanged(const std::string& name)
{
    if (site())
        site()->propertyChanged(name);
}

platform::FontInfo XpChoiceControl::containerFont() const
{
    return site() ? site()->ambientFont() : platform::FontInfo {};
}

// ---- faces

void XpChoiceControl::showFace(int face)
{
    // Every face change redraws the whole surface at once.
    m_face = face;
    repaint();
}

void XpChoiceControl::showNormalFace()
{
    // While the look is disabled, a request for the normal face gives the disabled one instead.
    if (!isLookEnabled()) {
        showDisabledFace();
        return;
    }
    // When faceRow gives nothing, the current face stays.
    if (const auto row = faceRow())
        showFace(4 * *row);
}

void XpChoiceControl::showDisabledFace()
{
    if (const auto row = faceRow())
        showFace(4 * *row + 3);
}

void XpChoiceControl::applyEnabledLook()
{
    if (isLookEnabled()) {
        showNormalFace();
        // The caption colour is set after showNormalFace has already repainted, so the repaint at
        // the end is the one that draws it.
        m_captionColour = m_foreColor;
    } else {
        showDisabledFace();
        m_captionColour = platform::kSysGrayText;
        stopHoverTimer();
    }
    repaint();
}

// ---- pointer

void XpChoiceControl::pointerMoved(int button, int shift, float x, float y)
{
    // If the hot face is already shown, a further move returns here, so MouseMove fires once per
    // arrival. lostFocus changes m_hotFace to a different value, so this test no longer blocks the
    // next move.
    if (!isLookEnabled() || m_face == m_hotFace || m_pressed)
        return;
    startHoverTimer(button != 0);
    if (const auto row = faceRow()) {
        // For example, row 1 gives hot face 5.
        m_hotFace = 4 * *row + 1;
        showFace(m_hotFace);
    }
    raise({ .name = "MouseMove", .button = button, .shift = shift, .x = x, .y = y });
}

void XpChoiceControl::buttonPressed(int button, int shift, float x, float y)
{
    if (!isLookEnabled())
        return;
    if (const auto row = faceRow())
        showFace(4 * *row + 2);
    // While this is set, pointerMoved and hoverTick's MouseOut do nothing. mouseUp and keyUp clear
    // it.
    m_pressed = true;
    raise({ .name = "MouseDown", .button = button, .shift = shift, .x = x, .y = y });
}

XpChoiceControl::Part XpChoiceControl::partAt(platform::Point p) const
{
    // The box is tested before the label, so a point in both counts as the box.
    if (m_layout.box.contains(p))
        return Part::Box;
    if (m_layout.label.contains(p))
        return Part::Label;
    return Part::Surface;
}

platform::Point XpChoiceControl::twipsIn(Part part, platform::Point p) const
{
    platform::Point origin;
    if (part == Part::Box)
        origin = { m_layout.box.x, m_layout.box.y };
    else if (part == Part::Label)
        origin = { m_layout.label.x, m_layout.label.y };
    // For example, pixel (20, 5) over a label at (16, 2) gives (4, 3) pixels, which is (60, 45)
    // twips.
    return { (p.x - origin.x) * kTwipsPerPixel, (p.y - origin.y) * kTwipsPerPixel };
}

void XpChoiceControl::mouseDown(int button, int shift, int x, int y)
{
    m_hover.buttonDown();
    // A second button pressed while one is held keeps the part the first button captured.
    if (!m_capture)
        m_capture = partAt({ x, y });
    const platform::Point t = twipsIn(*m_capture, { x, y });
    buttonPressed(button, shift, static_cast<float>(t.x), static_cast<float>(t.y));
}

void XpChoiceControl::mouseMove(int button, int shift, int x, int y)
{
    // While captured, the coordinates stay relative to the pressed part, and they turn negative
    // when the pointer is left of or above it.
    const Part part = m_capture ? *m_capture : partAt({ x, y });
    platform::Point t = twipsIn(part, { x, y });
    if (part == Part::Box && m_traits.boxMoveReportsBoxPlace)
        t = { 0, m_layout.boxTopTwips };
    pointerMoved(button, shift, static_cast<float>(t.x), static_cast<float>(t.y));
}

void XpChoiceControl::mouseUp(int button, int shift, int x, int y)
{
    m_hover.buttonUp();
    const Part part = m_capture ? *m_capture : partAt({ x, y });
    // The part is read before the capture is cleared, so MouseUp still reports relative to the
    // pressed part.
    m_capture.reset();
    const platform::Point t = twipsIn(part, { x, y });
    raise({ .name = "MouseUp", .button = button, .shift = shift, .x = static_cast<float>(t.x), .y = static_cast<float>(t.y) });
    // Cleared only after MouseUp is raised, so MouseUp handlers still see isPressed() as true.
    m_pressed = false;
}

// ---- keyboard and focus

void XpChoiceControl::keyDown(int keyCode, int shift)
{
    raise({ .name = "KeyDown", .shift = shift, .keyCode = keyCode });
}

void XpChoiceControl::keyPress(int keyAscii)
{
    if (keyAscii != platform::keys::kSpace)
        return;
    raise({ .name = "KeyPress", .keyAscii = keyAscii });
    raiseSimple("Click");
    // This applies the pressed face and raises MouseDown at (0, 0) after KeyPress and Click.
    buttonPressed(platform::buttons::kLeft, 0, 0, 0);
}

void XpChoiceControl::keyUp(int keyCode, int shift)
{
    if (keyCode != platform::keys::kSpace)
        return;
    raise({ .name = "KeyUp", .shift = shift, .keyCode = keyCode });
    // activate runs while m_pressed is still set, and the flag is cleared after it.
    activate();
    m_pressed = false;
}

void XpChoiceControl::gotFocus()
{
    // Applies the hot face, if allowed, and starts the hover timer. stopHoverTimer then stops it,
    // so no MouseOut removes the face.
    pointerMoved(0, 0, 0, 0);
    stopHoverTimer();
}

void XpChoiceControl::lostFocus()
{
    m_hotFace = m_traits.focusLostHotFace;
    pointerMoved(0, 0, 0, 0);
}

void XpChoiceControl::raiseSimple(const char* name) const
{
    raise({ .name = name });
}

// ---- hover timer

void XpChoiceControl::startHoverTimer(bool buttonHeld)
{
    m_hover.start(buttonHeld);
}

void XpChoiceControl::stopHoverTimer()
{
    m_hover.stop();
}

// The pointer counts as inside up to and including the right and bottom edges.
void XpChoiceControl::hoverTick()
{
    if (!site())
        return;
    const platform::Point p = site()->pointerPosition();
    // For a 100 × 20 surface, (100, 20) counts as inside and (101, 20) as outside.
    const bool outside = p.x < 0 || p.y < 0 || p.x > m_surface.width() || p.y > m_surface.height();
    if (!outside || m_pressed)
        return;
    // The normal face comes back first, then the watch stops, then MouseOut is raised.
    showNormalFace();
    stopHoverTimer();
    raiseSimple("MouseOut");
}

// ---- layout and drawing

void XpChoiceControl::resized(int widthPx, int heightPx)
{
    // The surface is resized first, because layOut centres the parts on its new height.
    m_surface.resize(widthPx, heightPx, platform::toArgb(m_backColor));
    layOut();
}

void XpChoiceControl::layOut()
{
    m_layout = XpChoiceLayout::compute(m_surface.height(), platform::Surface::textSize(m_caption, m_font));
    repaint();
}

void XpChoiceControl::repaint()
{
    // While the surface is null, nothing is drawn and the site is not told.
    if (m_surface.isNull())
        return;
    m_surface.fill(platform::toArgb(m_backColor));
    // The face goes down after the fill, so BackColor shows through its transparent corners.
    drawFace(m_surface, { m_layout.box.x, m_layout.box.y }, m_face);
    m_surface.drawText(m_caption, { m_layout.label.x, m_layout.label.y }, m_font, platform::toArgb(m_captionColour));
    if (site())
        site()->invalidate();
}

} // namespace controls
