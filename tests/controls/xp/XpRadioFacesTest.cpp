// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/xp/XpRadioFaces.h"

#include <gtest/gtest.h>

#include "tests/controls/xp/XpTestSupport.h"

using controls::makeRadioFace;
using platform::Argb;
using platform::Surface;
using xptest::hex;

namespace {

// The circle, row by row: the first and last column it covers.
constexpr int kCircle[13][2] = { { 4, 8 }, { 2, 10 }, { 1, 11 }, { 1, 11 }, { 0, 12 }, { 0, 12 }, { 0, 12 }, { 0, 12 }, { 0, 12 },
    { 1, 11 }, { 1, 11 }, { 2, 10 }, { 4, 8 } };

// Looks up row Y's first and last covered column in kCircle and tests X against them. Y must lie
// in 0 to 12, since nothing bounds the index. Row 0 spans 4 to 8, so (3, 0) is outside and (4, 0)
// is inside.
bool inCircle(int x, int y)
{
    return x >= kCircle[y][0] && x <= kCircle[y][1];
}

} // namespace

// Faces 0 to 7 must each be 13 by 13, fully opaque exactly on the circle's pixels and fully
// transparent elsewhere, and radioCircleContains must agree on every pixel. Index 8 is past the
// faces and must give a null surface.
TEST(XpRadioFaces, CornersOutsideTheCircleAreTransparent)
{
    for (int face = 0; face < 8; ++face) {
        SCOPED_TRACE(face);
        const Surface s = makeRadioFace(face);
        ASSERT_EQ(s.size(), (platform::Size { 13, 13 }));
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x) {
                // Shifting by 24 keeps only the alpha byte, so the check is 0xFF inside and 0
                // outside, whatever the colour.
                EXPECT_EQ(s.pixel(x, y) >> 24, inCircle(x, y) ? 0xFFu : 0u) << x << ", " << y;
                EXPECT_EQ(controls::radioCircleContains(x, y), inCircle(x, y));
            }
    }
    EXPECT_TRUE(makeRadioFace(8).isNull());
}

// Each case names one pixel and every face that must show the same colour there. The colour is
// given as RGB, and hex adds the opaque alpha. The groupings show faces 0 to 2 and 4 to 6 sharing
// one ring, and faces 3 and 7 sharing the pale one.
TEST(XpRadioFaces, RingInteriorAndDotColours)
{
    struct Case {
        const char* name;
        std::vector<int> faces;
        int x, y;
        std::uint32_t colour;
    };
    const std::vector<Case> cases = {
        { "ring", { 0, 1, 2, 4, 5, 6 }, 6, 0, 0x235682 },
        { "ring at the left", { 0, 1, 2, 4, 5, 6 }, 0, 6, 0x235682 },
        { "ring at a diagonal", { 0, 1, 2, 4, 5, 6 }, 2, 1, 0x215481 },
        { "ring at the opposite diagonal", { 0, 1, 2, 4, 5, 6 }, 11, 10, 0x215481 },
        { "pale ring", { 3, 7 }, 6, 12, 0xCBC9BB },
        { "pale ring at a diagonal", { 3, 7 }, 10, 11, 0xD3D1C3 },
        { "normal interior top-left", { 0, 4 }, 4, 1, 0xE0E0DB },
        { "normal interior bottom-right", { 0, 4 }, 8, 11, 0xFDFDFC },
        { "pressed interior top-left", { 2, 6 }, 1, 4, 0xB7B7AD },
        { "pressed interior bottom-right", { 2, 6 }, 11, 8, 0xEDEBDB },
        { "hot ring top-left", { 1, 5 }, 4, 1, 0xFEDF9C },
        { "hot ring bottom-right", { 1, 5 }, 11, 8, 0xF9B93E },
        { "hot centre", { 1 }, 6, 6, 0xFFFFFF },
        { "hot centre's edge", { 1, 5 }, 3, 6, 0xFFFFFF },
        { "disabled interior", { 3 }, 6, 6, 0xFFFFFF },
        { "disabled interior near the ring", { 3, 7 }, 2, 5, 0xFFFFFF },
        { "dot top-left", { 4, 5, 6 }, 5, 5, 0x55D551 },
        { "dot top", { 4, 5, 6 }, 6, 4, 0x55D551 },
        { "dot left", { 4, 5, 6 }, 4, 6, 0x55D551 },
        { "dot bottom-right", { 4, 5, 6 }, 7, 7, 0x139210 },
        { "dot right", { 4, 5, 6 }, 8, 6, 0x139210 },
        { "dot bottom", { 4, 5, 6 }, 6, 8, 0x139210 },
        { "grey dot", { 7 }, 6, 6, 0xC0BFB5 },
        { "grey dot's tip", { 7 }, 6, 4, 0xC0BFB5 },
    };
    for (const Case& c : cases)
        for (int face : c.faces) {
            // The trace names both the case and the face, since one case checks up to six faces.
            SCOPED_TRACE(std::string(c.name) + ", face " + std::to_string(face));
            EXPECT_EQ(makeRadioFace(face).pixel(c.x, c.y), hex(c.colour));
        }
}

// The dot's corners blend into the interior: neither interior nor dot colour. Unchosen
// faces have no dot.
TEST(XpRadioFaces, DotCornersBlendAndOnlyChosenFacesHaveADot)
{
    // Face F in 4 to 6 is compared with face F − 4, the same face without the dot. Face 7 has no
    // partner checked here.
    for (int face = 4; face < 7; ++face) {
        SCOPED_TRACE(face);
        const Surface chosen = makeRadioFace(face), unchosen = makeRadioFace(face - 4);
        // These points lie on the dot's rim, outside the solid cross that the dot cases of the
        // colour test cover.
        for (const platform::Point corner : { platform::Point { 4, 4 }, { 8, 4 }, { 4, 8 }, { 8, 8 }, { 5, 4 }, { 4, 7 } }) {
            const Argb under = unchosen.pixel(corner.x, corner.y);
            const Argb mixed = chosen.pixel(corner.x, corner.y);
            EXPECT_NE(mixed, under);
            // Green minus red separates the colours: the dot colours give 0xD5 − 0x55 = 128 and
            // 0x92 − 0x13 = 127, while the grey interiors give near 0. A blend must rise above the
            // interior's value yet stay below 120.
            EXPECT_GT(platform::green(mixed) - platform::red(mixed), platform::green(under) - platform::red(under));
            EXPECT_LT(platform::green(mixed) - platform::red(mixed), 120);
        }
        // Away from the dot the chosen face is the unchosen one.
        EXPECT_EQ(xptest::firstDifference(xptest::crop(chosen, { 0, 0, 13, 4 }), xptest::crop(unchosen, { 0, 0, 13, 4 })), "");
    }
    // Without a dot the centre stays grey or white: the hot face's 0xFFFFFF gives a difference of
    // 0, below the bound of 5.
    for (int face = 0; face < 4; ++face) {
        const Argb centre = makeRadioFace(face).pixel(6, 6);
        EXPECT_LT(platform::green(centre) - platform::red(centre), 5) << face;
    }
}
