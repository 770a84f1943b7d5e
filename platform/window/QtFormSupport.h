// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include <QCursor>
#include <QFont>
#include <QRegion>
#include <QString>

#include "platform/window/Control.h"

class QFocusEvent;

namespace platform {

class Region;

// What the widgets and the window of a form shown by Qt share: units, colours, fonts and
// text of the controls, and the translation of Qt's input into the controls' terms.

// Twips to pixels, as the window is designed (15 twips a pixel).
inline int px(int twips)
{
    return twipsToPixels(twips);
}
QColor qcolour(OleColour colour);

// FONT for text in LANGUAGE: Japanese ("ja") takes Japanese glyph forms whatever face the
// form names.
FontInfo withLanguage(FontInfo font, const std::string& language);
// The font of control C's text, in its language.
QFont controlFont(const Control& c);
// TEXT as shown: carriage returns dropped (the form keeps CR LF line ends).
QString displayText(const std::string& text);
// The pitch of a control's lines of text: one em, as the window's design font spaces its
// lines. The CJK faces standing in for it space theirs about 1.45 em apart, which would push a
// second line out of boxes drawn for two.
int linePitch(const QFont& font);

// The pointer shape of a control's MousePointer (99: ICON).
QCursor cursorFor(int pointer, const Picture& icon);
// The window's outline as a Qt region.
QRegion regionOf(const Region& region);

// The modifier mask of the controls' events: 1 Shift, 2 Ctrl, 4 Alt.
int shiftMask(Qt::KeyboardModifiers modifiers);
// The mouse-button mask of the controls' events, of the buttons held or of one button.
int buttonMask(Qt::MouseButtons held);
int buttonOf(Qt::MouseButton button);
// The virtual key code of a Qt key (letters and digits as their upper-case ASCII codes), 0
// for keys without one.
int virtualKey(int key);
// A mouse event NAME at POS (pixels) as the controls raise it, its place in twips.
ControlEvent mouseEvent(const char* name, int button, int shift, QPointF pos);
// Whether focus comes or goes with the window's activation (another program, minimising, a
// popup): the focus inside the window did not change, so the form hears nothing of it.
bool followsActivation(const QFocusEvent* e);

} // namespace platform
