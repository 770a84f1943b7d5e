// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/Artwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::ArtworkEntry;
using platform::Picture;
using platform::Surface;

namespace {

// The key colour: skin pixels of exactly this colour lie outside the button.
constexpr platform::Argb kBlue = platform::rgb(0, 0, 255);

// A picture name with the pixel size of the place it fills.
struct Wanted {
    std::string name;
    int width;
    int height;
};

// The pictures the lesson window asks for by name, at the sizes of their places.
const std::vector<Wanted> kPlainPictures = {
    { "mainmag", 800, 600 },
    { "gendumag", 800, 600 },
    { "Image1_0", 628, 35 },
    { "Image1_1", 628, 35 },
    { "riyumag", 577, 21 },
    { "hanyumag", 577, 21 },
    { "fayinmag_0", 650, 186 },
    { "fayinmag_1", 630, 195 },
    { "recordmag", 621, 183 },
    { "ListView1_bg", 603, 209 },
    { "selmag_0", 18, 18 },
    { "selmag_1", 18, 18 },
    { "selmag_2", 18, 18 },
    { "selmag_3", 18, 18 },
    { "xuanxiang1_1", 98, 31 },
    { "xuanxiang1_2", 98, 31 },
    { "xuanxiang1_3", 98, 31 },
    { "xuanxiang1_4", 98, 31 },
    { "xuanxiang1_5", 98, 31 },
    { "icon", 32, 32 },
    { "ImageList1_1", 12, 12 },
    { "ImageList1_2", 12, 12 },
    { "ImageList1_3", 12, 12 },
    { "pointer", 32, 32 },
};

// A button drawn from several skins, each at the button's size; hasDisabled tells whether a
// disabled skin exists.
struct WantedButton {
    std::string name;
    int width;
    int height;
    bool hasDisabled;
};

// Each name here stands for a name_up and a name_over picture, plus a name_disabled one where
// hasDisabled is set.
const std::vector<WantedButton> kButtons = {
    { "xuanxiang_1", 98, 31, false },
    { "xuanxiang_2", 98, 31, false },
    { "xuanxiang_3", 98, 31, false },
    { "xuanxiang_4", 98, 31, false },
    { "xuanxiang_5", 98, 31, false },
    { "Minimize_0", 14, 14, false },
    { "Minimize_1", 14, 14, false },
    { "exit_0", 14, 14, false },
    { "exit_1", 14, 14, false },
    { "helpbtn_0", 61, 27, false },
    { "helpbtn_1", 61, 27, false },
    { "backbtn", 61, 27, false },
    { "backbtn1", 61, 27, false },
    { "jibenbtn_10", 60, 22, false },
    { "jibenbtn_1", 60, 22, false },
    { "jibenbtn_7", 60, 22, false },
    { "jibenbtn_2", 60, 22, false },
    { "jibenbtn_8", 60, 22, false },
    { "jibenbtn_0", 60, 22, true },
    { "jibenbtn_3", 60, 22, true },
    { "jibenbtn_4", 50, 23, false },
    { "cishubtn_1", 14, 14, false },
    { "cishubtn_2", 14, 14, false },
    { "miaoshubtn_1", 14, 14, false },
    { "miaoshubtn_2", 14, 14, false },
    { "startrec", 50, 23, false },
    { "stoprec", 50, 23, false },
    { "playrec", 50, 23, true },
    { "soundbtn", 34, 33, true },
    { "previewbtn", 33, 39, true },
    { "nextbtn", 33, 39, true },
};

// A failed load records a test failure with the error's message but returns an absent picture
// rather than stopping, so the caller's own assertion decides whether the case goes on.
Picture mustLoad(const std::string& name)
{
    const auto picture = platform::findArtwork(name);
    EXPECT_TRUE(picture.ok()) << (picture.ok() ? "" : picture.error().message);
    return picture.ok() ? picture.value() : Picture::absent();
}

// How far a picture's opaque pixels are from grey, on average (0 for a grey picture).
double meanChroma(const Surface& s)
{
    double sum = 0;
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const platform::Argb c = s.pixel(x, y);
            // The mask compares only the colour bytes, so a key pixel is skipped whatever its
            // alpha.
            if ((c & 0xFFFFFFu) == (kBlue & 0xFFFFFFu))
                continue;
            const int hi = std::max({ platform::red(c), platform::green(c), platform::blue(c) });
            const int lo = std::min({ platform::red(c), platform::green(c), platform::blue(c) });
            // The spread between the strongest and weakest channel: rgb(200, 100, 50) adds 150,
            // and any grey adds 0.
            sum += hi - lo;
            ++n;
        }
    // A picture made only of key pixels gives 0 instead of dividing by zero.
    return n ? sum / n : 0;
}

} // namespace

TEST(Artwork, EveryPictureOfTheWindowLoadsAtTheSizeOfItsPlace)
{
    // Starts from the plain pictures and adds every state of every button, giving the full set the
    // window loads.
    std::vector<Wanted> all = kPlainPictures;
    for (const WantedButton& b : kButtons) {
        all.push_back({ b.name + "_up", b.width, b.height });
        all.push_back({ b.name + "_over", b.width, b.height });
        if (b.hasDisabled)
            all.push_back({ b.name + "_disabled", b.width, b.height });
    }
    for (const Wanted& w : all) {
        SCOPED_TRACE(w.name);
        const Picture picture = mustLoad(w.name);
        ASSERT_TRUE(picture.hasImage());
        EXPECT_EQ(picture.image().size(), (platform::Size { w.width, w.height }));
        // The HIMETRIC width must match the pixel width through the picture's own conversion.
        EXPECT_EQ(picture.widthHimetric(), Picture::pixelsToHimetric(w.width));
        // Loading the same name again must give an equal picture, compared with the one
        // findArtwork returned.
        EXPECT_TRUE(platform::loadArtwork(w.name) == picture) << "a second load shares the first picture";
    }
}

TEST(Artwork, ManifestMatchesThePicturesBuiltIn)
{
    const auto& manifest = platform::artworkManifest();
    // An empty manifest fails at once, since every later check would pass with nothing to loop
    // over.
    ASSERT_FALSE(manifest.empty()) << "the artwork resources are not linked in";
    for (const ArtworkEntry& e : manifest) {
        SCOPED_TRACE(e.name);
        const Picture picture = mustLoad(e.name);
        ASSERT_TRUE(picture.hasImage());
        EXPECT_EQ(picture.image().size(), e.size);
        // Only entries of cursor kind may load as cursors, and each of those must.
        EXPECT_EQ(picture.isCursor(), e.kind == ArtworkEntry::Kind::Cursor);
    }
}

// A skin's outline is every pixel that is not pure blue: the corners lie outside it, the
// middle inside, and nothing is half transparent, since the button keys on one colour.
// Plain pictures are shown as they are, so they must be opaque throughout.
TEST(Artwork, SkinsArePureBlueOutsideAndOpaqueInsidePlainPicturesAreOpaque)
{
    for (const ArtworkEntry& e : platform::artworkManifest()) {
        // Cursors are left out, since the pointer has clear pixels outside the hand.
        if (e.kind != ArtworkEntry::Kind::Skin && e.kind != ArtworkEntry::Kind::Image)
            continue;
        SCOPED_TRACE(e.name);
        const Picture picture = mustLoad(e.name);
        const Surface& s = picture.image();
        int translucent = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                translucent += (s.pixel(x, y) >> 24) != 0xFF;
        EXPECT_EQ(translucent, 0);
        if (e.kind != ArtworkEntry::Kind::Skin)
            continue;
        // The last column and row, used for the four corner checks.
        const int r = s.width() - 1, b = s.height() - 1;
        EXPECT_EQ(s.pixel(0, 0), kBlue);
        EXPECT_EQ(s.pixel(r, 0), kBlue);
        EXPECT_EQ(s.pixel(0, b), kBlue);
        EXPECT_EQ(s.pixel(r, b), kBlue);
        EXPECT_NE(s.pixel(s.width() / 2, s.height() / 2), kBlue);
        // The pixel one row below the middle of the top edge must lie inside the outline.
        EXPECT_NE(s.pixel(s.width() / 2, 1), kBlue) << "the outline reaches the top edge";
    }
}

TEST(Artwork, OverSkinsDifferFromUpAndDisabledSkinsAreGreyed)
{
    for (const WantedButton& b : kButtons) {
        SCOPED_TRACE(b.name);
        const Picture up = mustLoad(b.name + "_up");
        // The over skin must differ in pixels from the up skin, or hovering would show no change.
        EXPECT_FALSE(up.image() == mustLoad(b.name + "_over").image());
        if (b.hasDisabled) {
            const Picture disabled = mustLoad(b.name + "_disabled");
            // Greyed means less than half the colour of the up skin: an up skin averaging 60 needs
            // a disabled skin below 30.
            EXPECT_LT(meanChroma(disabled.image()), meanChroma(up.image()) / 2);
        }
    }
}

TEST(Artwork, PointerIsACursorWithItsTipOnTheHotSpot)
{
    const Picture pointer = mustLoad("pointer");
    ASSERT_TRUE(pointer.isCursor());
    // The hot spot sits on the top row, six pixels in.
    EXPECT_EQ(pointer.hotSpot(), (platform::Point { 6, 0 }));
    const Surface& s = pointer.image();
    EXPECT_EQ(s.pixel(6, 0) >> 24, 0xFFu) << "the tip is drawn at the hot spot";
    // Alpha 0 at three corners: the pointer is clear outside the hand.
    EXPECT_EQ(s.pixel(0, 0) >> 24, 0u);
    EXPECT_EQ(s.pixel(31, 0) >> 24, 0u);
    EXPECT_EQ(s.pixel(31, 31) >> 24, 0u) << "clear outside the hand";
}

TEST(Artwork, UnknownNameGivesNotFoundAndAnAbsentPicture)
{
    const auto missing = platform::findArtwork("nosuchpicture");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, platform::Error::Code::NotFound);
    // The error message names the picture that was asked for.
    EXPECT_NE(missing.error().message.find("nosuchpicture"), std::string::npos);
    EXPECT_EQ(platform::loadArtwork("nosuchpicture").kind(), Picture::Kind::Absent);
    // A name that steps up to a parent folder is not found either.
    EXPECT_FALSE(platform::findArtwork("../mainmag").ok());
}
