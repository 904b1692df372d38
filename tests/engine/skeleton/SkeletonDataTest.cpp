// The skeleton runtime without a node: atlas and JSON reading, bone world transforms and timeline sampling.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SkeletonFiles.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

namespace vt::skeleton {
namespace {

// Tests atlas parsing, skeleton reading, posing and sampling directly on the data types, with no
// scene or frame clock. Atlas text is parsed first, because SkeletonJson::read looks up each
// picture's region in the atlas it is given. A Skeleton built from the resulting data starts in
// the setup pose; Animation::apply then changes local bone and slot values, and
// updateWorldTransform must follow before world values are read. The small fixture functions do
// the parsing and reading for the tests that need sound data, while the refusal tests call the
// readers themselves to see the error text.
Atlas fixtureAtlas() {
    Atlas atlas;
    std::string error;
    EXPECT_TRUE(atlas.parse(vt::testing::kSkeletonAtlas, &error)) << error;
    return atlas;
}

std::shared_ptr<SkeletonData> fixtureData(const Atlas& atlas, float scale = 1) {
    std::string error;
    auto data = SkeletonJson::read(vt::testing::kSkeletonJson, atlas, scale, &error);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value. A failed read is recorded with its message and null is returned.
    EXPECT_TRUE(data) << error;
    return data;
}

TEST(AtlasTest, ReadsPagesAndRegionsWithTheirTrim) {
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(
        atlas.parse(std::string(vt::testing::kSkeletonAtlas) +
                        "\nsecond.png\nsize: 8,8\nformat: RGBA8888\nturned\n  rotate: true\n  xy: 1, 2\n"
                        "  size: 3, 4\n",
                    &error))
        << error;
    // The appended text opens with an empty line, and that is what ends the first page's regions
    // and makes "second.png" a new page.
    ASSERT_EQ(atlas.getPages().size(), 2u);
    EXPECT_EQ(atlas.getPages()[0].name, "skel.png");
    EXPECT_EQ(atlas.getPages()[0].width, 64);
    EXPECT_EQ(atlas.getPages()[1].height, 8);

    const AtlasRegion* arm = atlas.findRegion("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->page, 0);
    EXPECT_EQ(arm->x, 32);
    EXPECT_EQ(arm->width, 16);
    // The packed width 16 and the untrimmed width 20 are held apart; the attachment's corners need
    // both, along with the offset.
    EXPECT_EQ(arm->originalWidth, 20);
    EXPECT_EQ(arm->offsetY, 1);

    const AtlasRegion* turned = atlas.findRegion("turned");
    ASSERT_NE(turned, nullptr);
    // A region's page is an index into getPages(), here the second entry.
    EXPECT_EQ(turned->page, 1);
    EXPECT_TRUE(turned->rotate);
    // No orig line: the packed size is the whole picture.
    EXPECT_EQ(turned->originalWidth, 3);
    EXPECT_EQ(turned->originalHeight, 4);
    EXPECT_EQ(atlas.findRegion("nothing"), nullptr);
}

TEST(AtlasTest, RefusesDamagedText) {
    const char* cases[] = {
        "",                                             // no page at all
        "p.png\nsize: 64\n",                            // a size needs two numbers
        "p.png\nsize: 64,32\nr\n  xy: 1, two\n",        // not a number
        "p.png\nsize: 64,32\nr\n  rotate: sideways\n",  // not a rotation
    };
    for (const char* text : cases) {
        Atlas atlas;
        std::string error;
        EXPECT_FALSE(atlas.parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        // The last three cases name a page before they go wrong, so this shows that a failed parse
        // leaves nothing half read behind.
        EXPECT_TRUE(atlas.getPages().empty()) << text;
    }
}

TEST(SkeletonJsonTest, RefusesDamagedSkeletonsWithAMessage) {
    Atlas atlas = fixtureAtlas();
    // Deep enough to overflow the stack of a recursive parser.
    const std::string deep = "{\"bones\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The cases only borrow their text: the last one points into deep, which has to outlive the
    // array. Numbers are refused in two ways, by overflow and by limit: 1e39 does not fit a float,
    // while a time of 86400 or a rotation of −1e7 does fit and is still turned down.
    struct Case {
        const char* json;
        const char* expected;  // part of the message
    } cases[] = {
        {"{\"bones\": [", "not JSON"},
        {"[1, 2]", "top level"},
        {"{\"slots\": []}", "bones"},
        {"{\"bones\": []}", "no bones"},
        {"{\"bones\": [{\"name\": \"a\", \"parent\": \"b\"}, {\"name\": \"b\"}]}", "parent"},
        {"{\"bones\": [{\"name\": \"a\", \"x\": \"far\"}]}", "not a number"},
        {"{\"bones\": [{\"name\": \"a\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"b\"}]}", "unknown bone"},
        {"{\"bones\": [{\"name\": \"a\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"a\", \"color\": "
         "\"red\"}]}",
         "colour"},
        {"{\"bones\": [{\"name\": \"a\"}], \"skins\": {\"default\": {\"nope\": {}}}}", "unknown slot"},
        {"{\"bones\": [{\"name\": \"a\"}], \"animations\": {\"x\": {\"bones\": {\"a\": {\"rotate\": 5}}}}}",
         "not an array"},
        // A float's infinity would keep the logo (and the loading scene) running for good.
        {"{\"bones\": [{\"name\": \"a\"}], \"animations\": {\"x\": {\"bones\": {\"a\": {\"rotate\": "
         "[{\"time\": 1e39, \"angle\": 1}]}}}}}",
         "out of range"},
        {"{\"bones\": [{\"name\": \"a\"}], \"animations\": {\"x\": {\"bones\": {\"a\": {\"rotate\": "
         "[{\"time\": 86400, \"angle\": 1}]}}}}}",
         "outside 0 to 600 seconds"},
        {"{\"bones\": [{\"name\": \"a\", \"x\": 1e300}]}", "out of range"},
        {"{\"bones\": [{\"name\": \"a\", \"rotation\": -1e7}]}", "out of range"},
        {deep.c_str(), "nested deeper than"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Only the first 80 characters label the failure, since the deeply nested case is over
        // 200,000 characters long.
        EXPECT_EQ(SkeletonJson::read(c.json, atlas, 1, &error), nullptr) << std::string(c.json).substr(0, 80);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << " gave: " << error;
    }
}

TEST(SkeletonJsonTest, SkipsWhatItCannotShowWithWarnings) {
    Atlas atlas = fixtureAtlas();
    const char* json = R"({"bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "gone"}],
        "skins": {"default": {"s": {"gone": {"width": 4, "height": 4}, "m": {"type": "mesh"}}}},
        "animations": {"a": {"bones": {"ghost": {"rotate": [{"time": 1, "angle": 5}]}},
                             "events": [], "slots": {"s": {"color": [{"time": 2, "color": "ffffff00"}]}}}}})";
    std::string error;
    std::vector<std::string> warnings;
    auto data = SkeletonJson::read(json, atlas, 1, &error, &warnings);
    ASSERT_TRUE(data) << error;
    // A lower bound, so that the reader may add further warnings without failing the test.
    EXPECT_GE(warnings.size(), 4u);  // missing region, mesh, unknown bone, events
    // A picture whose region is missing keeps its attachment, marked by region −1, whereas the
    // mesh leaves no attachment at all. Code that uses an attachment therefore has to check the
    // region as well as the pointer.
    EXPECT_EQ(data->skins[0].find(0, "gone")->region, -1);
    EXPECT_EQ(data->skins[0].find(0, "m"), nullptr);
    // The skipped keys do not count towards the length.
    EXPECT_FLOAT_EQ(data->findAnimation("a")->getDuration(), 2.0f);
}

TEST(SkeletonJsonTest, ArrayFormOfSkinsReadsLikeTheObjectForm) {
    Atlas atlas = fixtureAtlas();
    std::string json = vt::testing::kSkeletonJson;
    size_t from = json.find("\"skins\"");
    size_t to = json.find("\"animations\"");
    // Everything from the skins key up to the animations key is swapped, which is why the
    // replacement ends with its own comma.
    json.replace(from, to - from,
                 R"("skins": [{"name": "default", "attachments": {
                      "body": {"body": {"width": 32, "height": 16}},
                      "arm": {"arm": {"x": 5, "width": 20, "height": 10}}}}],
                 )");
    std::string error;
    auto arrayForm = SkeletonJson::read(json, atlas, 1, &error);
    ASSERT_TRUE(arrayForm) << error;
    auto objectForm = fixtureData(atlas);
    // Slots are addressed by their index in the file: body is 0 and arm is 1.
    const RegionAttachment* a = arrayForm->skins[0].find(1, "arm");
    const RegionAttachment* b = objectForm->skins[0].find(1, "arm");
    ASSERT_TRUE(a && b);
    // Corners and texture coordinates are four x, y pairs each. They are worked out from offset,
    // size and trim, so comparing them covers all of those inputs.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(a->corners[i], b->corners[i]);
        EXPECT_FLOAT_EQ(a->uvs[i], b->uvs[i]);
    }
}

TEST(SkeletonTest, SetupPoseComposesTheParentChain) {
    Atlas atlas = fixtureAtlas();
    // Nothing is applied or updated before the checks, so the constructor itself must leave world
    // transforms computed for the setup pose.
    Skeleton skeleton(fixtureData(atlas));
    const Bone* arm = skeleton.findBone("arm");
    ASSERT_NE(arm, nullptr);
    // The root at (10, 20) is not turned, so the arm's own x of 100 simply adds: 10 + 100 = 110.
    EXPECT_NEAR(arm->worldX, 110, 1e-4);
    EXPECT_NEAR(arm->worldY, 20, 1e-4);
    EXPECT_NEAR(arm->getWorldRotationX(), 90, 1e-4);
    EXPECT_NEAR(arm->getWorldScaleX(), 2, 1e-4);

    // The trimmed region sits inside its 20 × 10 box: 16 × 8 from (−8, −4), moved 5 along the bone.
    const RegionAttachment* picture = skeleton.findSlot("arm")->attachment;
    ASSERT_NE(picture, nullptr);
    // The order is bottom left, bottom right, top right, top left. The 20 wide box starts at −10;
    // the trim of 2 makes that −8 and the shift of 5 makes it −3, and 16 further on is 13.
    const float corners[8] = {-3, -4, 13, -4, 13, 4, -3, 4};
    // The arm covers pixels 32 to 48 of 64 across and 0 to 8 of 32 down, so u runs from 0.5 to
    // 0.75 and v from 0.25 at the bottom to 0 at the top.
    const float uvs[8] = {0.5f, 0.25f, 0.75f, 0.25f, 0.75f, 0, 0.5f, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(picture->corners[i], corners[i]) << i;
        EXPECT_FLOAT_EQ(picture->uvs[i], uvs[i]) << i;
    }
    EXPECT_NEAR(skeleton.findSlot("arm")->color.a, 128 / 255.0f, 1e-6);
}

TEST(SkeletonTest, ScaleMultipliesLengthsButNotAngles) {
    Atlas atlas = fixtureAtlas();
    auto data = fixtureData(atlas, 0.5f);
    Skeleton skeleton(data);
    // Both the root's offset and the arm's are halved: 5 + 50 = 55. The scale goes in when the
    // file is read, so the stored data is already scaled.
    EXPECT_NEAR(skeleton.findBone("arm")->worldX, 55, 1e-4);
    EXPECT_NEAR(skeleton.findBone("arm")->getWorldRotationX(), 90, 1e-4);
    EXPECT_FLOAT_EQ(data->bones[1].length, 25);
    // The attachment's width is that of the untrimmed picture, 20 halved, not the packed 16.
    EXPECT_FLOAT_EQ(skeleton.findSlot("arm")->attachment->width, 10);
}

TEST(AnimationTest, SamplesLinearSteppedAndWrappedKeys) {
    Atlas atlas = fixtureAtlas();
    auto data = fixtureData(atlas);
    const Animation* logo = data->findAnimation("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_FLOAT_EQ(logo->getDuration(), 1.0f);

    // Translation keys add to the setup pose and scale keys multiply it: at 1 s root x is 10 + 40
    // = 50 and arm scaleX is 2 × 3 = 6. Colour keys replace the slot's colour, so alpha starts at
    // 1 although the setup value is 128/255. The row at 0.4999 s shows the stepped translation
    // holding right up to its next key.
    struct Row {
        float time;
        float rootRotation, rootX, rootY;  // linear rotation; stepped translation until 0.5 s
        float armScaleX, armScaleY, armAlpha;
    } rows[] = {
        {0.0f, 0, 10, 20, 2, 1, 1},
        {0.25f, 22.5f, 10, 20, 3, 0.875f, 0.75f},
        {0.4999f, 44.991f, 10, 20, 3.9996f, 0.75005f, 0.5001f},
        {0.5f, 45, 50, 0, 4, 0.75f, 0.5f},
        {1.0f, 90, 50, 0, 6, 0.5f, 0},
        {3.0f, 90, 50, 0, 6, 0.5f, 0},  // past the end: the last keys hold
    };
    for (const Row& row : rows) {
        // A new skeleton for each row, so every time is sampled from the setup pose and nothing is
        // carried over from the row before.
        Skeleton skeleton(data);
        logo->apply(skeleton, row.time);
        // apply changes local values only; without this call the world checks below would still
        // see the setup pose.
        skeleton.updateWorldTransform();
        const Bone* root = skeleton.findBone("root");
        const Bone* arm = skeleton.findBone("arm");
        EXPECT_NEAR(root->rotation, row.rootRotation, 1e-3) << row.time;
        EXPECT_NEAR(root->x, row.rootX, 1e-4) << row.time;
        EXPECT_NEAR(root->y, row.rootY, 1e-4) << row.time;
        EXPECT_NEAR(arm->scaleX, row.armScaleX, 1e-3) << row.time;
        EXPECT_NEAR(arm->scaleY, row.armScaleY, 1e-3) << row.time;
        EXPECT_NEAR(skeleton.findSlot("arm")->color.a, row.armAlpha, 1e-3) << row.time;
        // Both colour keys have full red, so red must not move while the other channels fade.
        EXPECT_NEAR(skeleton.findSlot("arm")->color.r, 1, 1e-6) << row.time;
        // The child follows: 100 along the root's turned axis, its own turn on top.
        float r = row.rootRotation * 3.14159265f / 180;
        // At 0.5 s, for example, the root is at (50, 0) and turned 45°, which puts the arm near
        // (120.71, 70.71).
        EXPECT_NEAR(arm->worldX, row.rootX + 100 * std::cos(r), 1e-2) << row.time;
        EXPECT_NEAR(arm->worldY, row.rootY + 100 * std::sin(r), 1e-2) << row.time;
        // The same direction can be given as 180° or −180°. remainder removes whole turns from the
        // difference, so −360 counts as 0.
        EXPECT_NEAR(std::remainder(arm->getWorldRotationX() - (row.rootRotation + 90), 360.0f), 0, 1e-2)
            << row.time;
    }

    // 350° to 10° turns the short way, through 0.
    const Animation* spin = data->findAnimation("spin");
    Skeleton skeleton(data);
    // Half of the 0.5 s turn: 350 + 10 = 360. Blending the bare numbers 350 and 10 would give 180,
    // the opposite direction.
    spin->apply(skeleton, 0.25f);
    EXPECT_NEAR(std::fmod(skeleton.findBone("root")->rotation + 360, 360), 0, 1e-3);
}

TEST(AnimationTest, BezierCurvesEaseBetweenKeys) {
    Curve curve;
    curve.type = Curve::Type::BEZIER;
    // The control points mirror each other about the middle, so the curve must pass through (0.5,
    // 0.5).
    curve.cx1 = 0.25f, curve.cy1 = 0, curve.cx2 = 0.75f, curve.cy2 = 1;  // symmetric ease in-out
    EXPECT_FLOAT_EQ(curve.apply(0), 0);
    EXPECT_NEAR(curve.apply(0.5f), 0.5f, 1e-4);
    EXPECT_NEAR(curve.apply(1), 1, 1e-4);
    // A straight line would return its input, so these strict comparisons prove that the curve
    // lags in the first half and leads in the second.
    EXPECT_LT(curve.apply(0.2f), 0.2f);
    EXPECT_GT(curve.apply(0.8f), 0.8f);
}

}  // namespace
}  // namespace vt::skeleton
