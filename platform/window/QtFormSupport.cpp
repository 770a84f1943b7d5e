// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/QtFormSupport.h"

#include <algorithm>

#include <QFocusEvent>
#include <QFontInfo>
#include <QPixmap>

#include "platform/draw/QtDraw.h"
#include "platform/window/Region.h"

namespace platform {

QColor qcolour(OleColour colour)
{
    // The colour goes through toArgb, so system colours and plain RGB colours come out as concrete
    // RGB.
    return QColor::fromRgb(toArgb(colour));
}

FontInfo withLanguage(FontInfo font, const std::string& language)
{
    // Controls whose language is "ja" get a fixed font name in place of their stored one; every
    // other language keeps the font as it is.
    if (language == "ja")
        font.name = "MS Mincho";
    return font;
}

QFont controlFont(const Control& c)
{
    return qtFont(withLanguage(c.font(), c.language()));
}

QString displayText(const std::string& text)
{
    QString s = qs(text);
    // Carriage returns are dropped, so a CR LF line end shows as a single line break.
    s.remove(u'\r');
    return s;
}

int linePitch(const QFont& font)
{
    // Clamped so the pitch is at least 1 pixel, even when QFontInfo reports a pixel size of 0.
    return std::max(1, QFontInfo(font).pixelSize());
}

QCursor cursorFor(int pointer, const Picture& icon)
{
    // The custom pointer number uses the icon's image with its hot spot; without an image it falls
    // back to the pointing hand, and unknown numbers give the arrow.
    if (pointer == 99 && icon.hasImage())
        return QCursor(QPixmap::fromImage(imageOf(icon.image())), icon.hotSpot().x, icon.hotSpot().y);
    switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 15: return Qt::SizeAllCursor;
    case 99: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}

QRegion regionOf(const Region& region)
{
    QRegion r;
    for (const auto& run : region.runs())
        r += QRect(run.x0, run.y, run.x1 - run.x0, 1);
    return r;
}

int shiftMask(Qt::KeyboardModifiers modifiers)
{
    // Shift is 1, Ctrl 2 and Alt 4, so Shift+Ctrl gives 3.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) | (modifiers & Qt::AltModifier ? 4 : 0);
}

int buttonMask(Qt::MouseButtons held)
{
    return (held & Qt::LeftButton ? buttons::kLeft : 0) | (held & Qt::RightButton ? buttons::kRight : 0)
        | (held & Qt::MiddleButton ? buttons::kMiddle : 0);
}

int buttonOf(Qt::MouseButton button)
{
    // One button goes through the same mask; buttons other than left, right and middle give 0.
    return buttonMask(Qt::MouseButtons(button));
}

int virtualKey(int key)
{
    switch (key) {
    case Qt::Key_Space: return 32;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    default: break;
    }
    // Digits and letters pass through because Qt's codes for them equal their upper-case ASCII
    // codes, so Key_A gives 65.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;
    // F1 to F12 map to consecutive codes from 112, so F5 gives 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 112 + (key - Qt::Key_F1);
    // Keys the table does not know give 0.
    return 0;
}

ControlEvent mouseEvent(const char* name, int button, int shift, QPointF pos)
{
    ControlEvent e { name };
    e.button = button;
    e.shift = shift;
    // Pixel positions become twips through kTwipsPerPixel, and fractional positions are kept in
    // the float.
    e.x = static_cast<float>(pos.x() * kTwipsPerPixel);
    e.y = static_cast<float>(pos.y() * kTwipsPerPixel);
    return e;
}

bool followsActivation(const QFocusEvent* e)
{
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

} // namespace platform
