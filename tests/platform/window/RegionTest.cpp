// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/Region.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Region;

// The corner ellipses are 28 wide, so each corner's arc has radius 14: (3,3) lies about 15.6 from
// the arc centre (14,14) and is cut, while (10,10), about 5.7 away, stays, as do (14,0) and (0,14)
// where the arc meets the edges.
TEST(Region, RoundedWindowOutlineCutsOnlyTheCorners)
{
    // Taking away an ellipse of zero extent must leave the outline as it was, which the full
    // bounds and the kept edge points check.
    const Region r = Region::roundRect(0, 0, 800, 600, 28, 28).subtracted(Region::ellipse(0, 0, 0, 0));
    EXPECT_EQ(r.bounds(), (platform::Rect { 0, 0, 800, 600 }));
    struct Case {
        Point p;
        bool inside;
    } cases[] = {
        { { 0, 0 }, false },
        { { 799, 0 }, false },
        { { 0, 599 }, false },
        { { 799, 599 }, false }, // corners are cut
        { { 3, 3 }, false },
        { { 14, 0 }, true },
        { { 0, 14 }, true },
        { { 400, 0 }, true }, // edges stay
        { { 400, 300 }, true },
        { { 10, 10 }, true },
        { { 789, 589 }, true },
        { { 800, 300 }, false }, // right edge exclusive
        { { 400, 600 }, false },
    };
    for (const auto& c : cases) {
        // Names the failing point in the output, since every case runs through one assertion.
        SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(r.contains(c.p), c.inside);
    }
}

TEST(Region, SubtractingAnEllipseLeavesARing)
{
    const Region ring = Region::rect(0, 0, 20, 20).subtracted(Region::ellipse(5, 5, 15, 15));
    EXPECT_FALSE(ring.contains({ 10, 10 }));
    EXPECT_TRUE(ring.contains({ 1, 1 }));
    EXPECT_TRUE(ring.contains({ 10, 2 }));
    // Adding the square back over the hole fills the ring's centre again.
    EXPECT_TRUE(ring.united(Region::rect(5, 5, 15, 15)).contains({ 10, 10 }));
}
