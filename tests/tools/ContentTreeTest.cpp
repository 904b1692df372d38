// The generated content tree: every file the game names exists, and every picture is an 8-bit RGBA PNG of
// the size the generator's table gives and the game's geometry needs.
#include <gtest/gtest.h>

#include <string>

#include "ResourceTree.h"
#include "tools/content/ImageSizes.h"

namespace content_test {
namespace {

TEST(ContentTree, EveryListedFileExists) {
    auto names = readLines(std::filesystem::path(VT_SOURCE_DIR) / "tests/tools/content-files.txt");
    ASSERT_GT(names.size(), 200u);
    for (const std::string& name : names)
        EXPECT_TRUE(std::filesystem::is_regular_file(resourceRoot() / name)) << name;
}

TEST(ContentTree, EveryImageIsRgbaOfItsTableSize) {
    for (const content::ImageSize& s : content::kImageSizes) {
        std::string path(s.path);
        auto h = readPngHeader(resourceRoot() / path);
        ASSERT_TRUE(h) << path << " is missing or not a PNG";
        EXPECT_EQ(h->width, s.width) << path;
        EXPECT_EQ(h->height, s.height) << path;
        EXPECT_EQ(h->bitDepth, 8) << path;
        EXPECT_EQ(h->colorType, 6) << path << " is not RGBA";
    }
}

TEST(ContentTree, EveryListedImageIsInTheSizeTable) {
    for (const std::string& name :
         readLines(std::filesystem::path(VT_SOURCE_DIR) / "tests/tools/content-files.txt"))
        if (name.ends_with(".png")) {
            EXPECT_TRUE(content::findImageSize(name)) << name;
        }
}

// The stacking geometry, the crane and the mini-game rely on these numbers; they are stated here again on
// purpose, so that a slip in the generator's table shows.
TEST(ContentTree, PicturesHaveTheSizesTheGameGeometryNeeds) {
    struct Want {
        const char* path;
        int w, h;
    };
    const Want wants[] = {
        {"images/house0_1.png", 204, 102}, {"images/house4_1.png", 204, 102},
        {"images/house0_2.png", 205, 122}, {"images/house1_2.png", 204, 122},
        {"images/house3_2.png", 204, 122}, {"images/house2_3.png", 140, 119},
        {"images/house0_0.png", 426, 218}, {"images/house1_0.png", 400, 208},
        {"images/house2_0.png", 353, 208}, {"images/house3_0.png", 352, 208},
        {"images/house4_0.png", 350, 208},
    };
    for (const Want& w : wants) {
        auto h = readPngHeader(resourceRoot() / w.path);
        ASSERT_TRUE(h) << w.path;
        EXPECT_EQ(h->width, w.w) << w.path;
        EXPECT_EQ(h->height, w.h) << w.path;
    }
    EXPECT_EQ(readPngHeader(resourceRoot() / "images/clip_0.png")->width, 150);
    for (const char* sky : {"images/sky_2.png", "images/sky_7.png", "images/house3_sky_1.png"})
        EXPECT_EQ(readPngHeader(resourceRoot() / sky)->width, 640) << sky;
    auto tile = readPngHeader(resourceRoot() / "images/nl_number.png");
    EXPECT_GE(tile->width, 120);
    EXPECT_LE(tile->width, 138);  // tiles stand on a 142 pitch
    EXPECT_EQ(tile->width, tile->height);
}

TEST(ContentTree, BaseCollisionBoxIsCentredWherePerfectFirstFloorStands) {
    // Collision box width and its offset from the picture's left edge, per style.
    const int box[5][2] = {{236, 104}, {242, 88}, {241, 65}, {238, 66}, {242, 63}};
    for (int s = 0; s < 5; ++s) {
        std::string path = "images/house" + std::to_string(s) + "_0.png";
        auto h = readPngHeader(resourceRoot() / path);
        ASSERT_TRUE(h) << path;
        EXPECT_DOUBLE_EQ(box[s][1] + box[s][0] / 2.0, h->width / 2.0 + 9) << path;
        EXPECT_EQ(h->height, s == 0 ? 218 : 208) << path;
    }
}

TEST(ContentTree, LockedPreviewsMatchTheirBases) {
    for (int s = 1; s < 5; ++s) {
        auto base = readPngHeader(resourceRoot() / ("images/house" + std::to_string(s) + "_0.png"));
        auto locked = readPngHeader(resourceRoot() / ("images/house" + std::to_string(s) + "_4.png"));
        ASSERT_TRUE(base && locked);
        EXPECT_EQ(base->width, locked->width);
        EXPECT_EQ(base->height, locked->height);
    }
}

TEST(ContentTree, CraneHoldsItsFloorBelowTheHudOnEveryPass) {
    // The crane's top edge is 98 + r (r up to 179) above the screen top; it is h0 + h1 - 124 high and holds
    // the floor's centre 10 above its bottom. The floor's top must stay under the 86-unit HUD band.
    int h0 = readPngHeader(resourceRoot() / "images/clip_0.png")->height;
    int h1 = readPngHeader(resourceRoot() / "images/clip_1.png")->height;
    int craneHeight = h0 + h1 - 124;
    int floorTopAtHighestPass = 98 + 179 - craneHeight + 10 + 51;
    EXPECT_LE(floorTopAtHighestPass, -86);
}

}  // namespace
}  // namespace content_test
