// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/draw/Surface.h"

#include <memory>
#include <string>

namespace platform {

// A page of styled text laid out at a width and drawn in slices, for a view that scrolls it:
// simple HTML (headings, paragraphs, lists, tables, bold, code, a <style> sheet in its head)
// in UTF-8. Sizes are pixels at 96 dots per inch.
class TextPage {
public:
    virtual ~TextPage() = default;
    // Lays the page out to WIDTH pixels and returns the height it then takes.
    virtual int layOut(int width) = 0;
    // The height at the last layout (0 before the first).
    virtual int height() const = 0;
    // Draws the page, from TOP pixels below its start, into AREA of TARGET: the area is
    // filled with the page's background first; nothing outside it changes.
    virtual void draw(Surface& target, Rect area, int top) const = 0;
};

// The page of HTML, drawn with Qt's rich-text engine on white, in the fonts the lesson window
// uses (Noto Sans CJK SC for Chinese; name "Noto Sans CJK JP" in the style sheet for Japanese).
std::unique_ptr<TextPage> makeTextPage(const std::string& html);

} // namespace platform
