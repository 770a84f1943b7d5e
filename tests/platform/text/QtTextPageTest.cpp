// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/TextPage.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

constexpr Argb kWhite = rgb(255, 255, 255);
constexpr Argb kRed = rgb(255, 0, 0);

// Builds an HTML page of COUNT paragraphs, each holding its index and the same sentence, with a
// style rule that makes the text black.
std::string paragraphs(int count)
{
    std::string html = "<html><head><style>p { color: #000000; }</style></head><body>";
    for (int i = 0; i < count; ++i)
        html += "<p>第 " + std::to_string(i) + " 段：三种学习方式，按键，语速，遍数，录音与对比。</p>";
    return html + "</body></html>";
}

// The rows of AREA that hold a pixel other than white.
int inkedRows(const Surface& s, Rect area)
{
    int rows = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        bool inked = false;
        for (int x = area.x; x < area.x + area.width && !inked; ++x)
            inked = s.pixel(x, y) != kWhite;
        // A bool adds as 0 or 1, and the inner loop stops at the first non-white pixel of the row.
        rows += inked;
    }
    return rows;
}

TEST(QtTextPageTest, ANarrowerPageIsTaller)
{
    const auto page = makeTextPage(paragraphs(12));
    const int wide = page->layOut(600);
    // 12 × 15 = 180: the returned height must exceed 15 per paragraph, and height() must then
    // report the same value.
    EXPECT_GT(wide, 12 * 15);
    EXPECT_EQ(page->height(), wide);
    EXPECT_GT(page->layOut(200), wide);
}

TEST(QtTextPageTest, DrawsOnlyInsideItsAreaAndFromItsTop)
{
    const auto page = makeTextPage(paragraphs(40));
    page->layOut(300);
    const Rect area { 20, 10, 300, 200 };
    Surface top(340, 240, kRed);
    page->draw(top, area, 0);
    EXPECT_GT(inkedRows(top, area), 40);
    for (int x = 0; x < 340; ++x) {
        // Rows 5 and 215 lie just outside the area's rows 10 to 209, and columns 10 and 330 lie
        // outside its columns 20 to 319.
        EXPECT_EQ(top.pixel(x, 5), kRed); // above
        EXPECT_EQ(top.pixel(x, 215), kRed); // below
    }
    EXPECT_EQ(top.pixel(10, 100), kRed); // left
    EXPECT_EQ(top.pixel(330, 100), kRed); // right

    Surface lower(340, 240, kRed);
    // Drawing from offset 400 must give the same pixels each time and must differ from the draw
    // from offset 0.
    page->draw(lower, area, 400);
    Surface again(340, 240, kRed);
    page->draw(again, area, 400);
    EXPECT_TRUE(lower == again);
    EXPECT_FALSE(lower == top);
}

} // namespace
} // namespace platform
