// Texture and sprite-frame caches and sprite geometry, headless: sizes come from the decoded images.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlImageCodec.h"

namespace vt::testing {
namespace {

using CacheTest = RenderFixture;

// Lookup and loading are separate paths: getTextureForKey only searches the cache, so it gives
// null until addImage has read the file under that key. The later calls compare pointers, not
// contents, so a second load of the same file would fail here even with equal pixels. The count of
// 1 also relies on the cache being empty when the test starts.
TEST_F(CacheTest, LoadsOnceByKeyAndNeverFromGetTexture) {
    std::string file = solidPng("gear.png", 30, 20, {255, 0, 0, 255});
    TextureCache* cache = TextureCache::getInstance();
    EXPECT_EQ(cache->getTextureForKey(file), nullptr);
    Texture2D* first = cache->addImage(file);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getContentSize(), Size(30, 20));
    EXPECT_EQ(cache->addImage(file), first);
    EXPECT_EQ(cache->getTextureForKey(file), first);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(CacheTest, PixelsDecodedAheadAreTakenByTheNextAddWithoutTheFile) {
    std::string file = solidPng("ahead.png", 6, 4, {200, 100, 50, 128});
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* direct = cache->addImage(file);
    ASSERT_NE(direct, nullptr);
    // A copy by value, so the comparison below does not depend on the texture once the cache has
    // let it go. It is already premultiplied: the colour 200, 100, 50 at alpha 128 is held as 100,
    // 50, 25.
    const Image expected = direct->getImage();
    cache->removeAllTextures();

    cache->decodeAhead(file);
    EXPECT_EQ(cache->getTextureForKey(file), nullptr);  // decoded, not added
    // With the file gone, the next addImage can only succeed from the pixels decodeAhead kept.
    std::filesystem::remove(file);
    Texture2D* taken = cache->addImage(file);
    ASSERT_NE(taken, nullptr) << "the file was read again";
    EXPECT_EQ(taken->getPath(), file);
    // Both ways in must premultiply exactly once. Pixels left straight, or multiplied a second
    // time, would differ from the direct load.
    EXPECT_EQ(taken->getImage().pixels(), expected.pixels());
    EXPECT_TRUE(taken->getImage().isPremultiplied());
    EXPECT_FALSE(taken->isOpaque());
    // Taken once: a second request after removal goes to the (now missing) file.
    cache->removeTextureForKey(file);
    // Null shows that neither the removed entry nor a leftover of the decoded pixels answers the
    // request.
    EXPECT_EQ(cache->addImage(file), nullptr);
}

TEST_F(CacheTest, TexturesPremultiplyAlphaRoundedToTheNearest) {
    // in is straight alpha, out the premultiplied value expected. The rows tell rounding modes
    // apart: cutting off would turn 0.502 and 0.996 into 0, while rounding up would turn 127.498
    // into 128 and 0.008 into 1.
    struct Row {
        Color4B in, out;
    } rows[] = {
        {{1, 254, 2, 128}, {1, 127, 1, 128}},     // 0.502, 127.498 and 1.004
        {{254, 2, 3, 1}, {1, 0, 0, 1}},           // 0.996, 0.008 and 0.012
        {{2, 100, 200, 192}, {2, 75, 151, 192}},  // 1.51, 75.3 and 150.6
        {{255, 17, 0, 255}, {255, 17, 0, 255}},   // opaque: unchanged
        {{255, 255, 255, 0}, {0, 0, 0, 0}},
    };
    // One pixel for each row of the table. The width and both loops have to grow with it if a row
    // is added.
    Image image(5, 1);
    for (int x = 0; x < 5; ++x) image.setPixel(x, 0, rows[x].in);
    // Here the key is just a name. The image is handed over in memory, so no file of that name is
    // needed.
    Texture2D* texture = TextureCache::getInstance()->addImage(std::move(image), "rounding");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->getImage().isPremultiplied());
    for (int x = 0; x < 5; ++x) EXPECT_EQ(texture->getImage().pixel(x, 0), rows[x].out) << x;
}

TEST_F(CacheTest, RemovingAnEntryKeepsTheSpritesTextureAndReloadsNextTime) {
    std::string file = solidPng("sky.png", 40, 10, {0, 0, 255, 255});
    TextureCache* cache = TextureCache::getInstance();
    Sprite* sprite = Sprite::create(file);
    ASSERT_NE(sprite, nullptr);
    // The scene has to own the sprite, or the pool drained by step() below could take the sprite
    // and its texture along.
    scene()->addChild(sprite);
    Texture2D* shown = sprite->getTexture();
    cache->removeTextureForKey(file);
    EXPECT_EQ(cache->getTextureForKey(file), nullptr);
    step();  // drains the pool: only the sprite holds the texture now
    ASSERT_EQ(sprite->getTexture(), shown);
    EXPECT_EQ(shown->getPixelsWide(), 40);
    Texture2D* reloaded = cache->addImage(file);
    EXPECT_NE(reloaded, nullptr);
    // Comparing addresses is sound only because the sprite keeps the old texture alive: a freed
    // one could have its address reused by the new one.
    EXPECT_NE(reloaded, shown);
}

TEST_F(CacheTest, RemoveUnusedDropsOnlyWhatNoSpriteShows) {
    std::string used = solidPng("used.png", 4, 4, {1, 2, 3, 255});
    std::string unused = solidPng("unused.png", 4, 4, {1, 2, 3, 255});
    TextureCache* cache = TextureCache::getInstance();
    scene()->addChild(Sprite::create(used));
    cache->addImage(unused);
    // The pool is drained first, so that a reference still pending there cannot pass for a real
    // user of a texture.
    step();
    cache->removeUnusedTextures();
    EXPECT_NE(cache->getTextureForKey(used), nullptr);
    EXPECT_EQ(cache->getTextureForKey(unused), nullptr);
}

// A PNG of one pixel whose header claims width x height, checksum mended so only the size is wrong.
std::string claimingPng(const std::string& png, uint32_t width, uint32_t height) {
    // The offsets below are fixed by the PNG layout: 8 bytes of signature, 4 of length, the chunk
    // type at 12, width at 16, height at 20 and the checksum at 29. They are not checked, so the
    // input must be a PNG with its whole header chunk, at least 33 bytes.
    std::string bytes = png;
    for (int i = 0; i < 4; ++i) {
        // PNG stores numbers with the high byte first: 8193 is 0x2001 and becomes the bytes 00 00
        // 20 01.
        bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    // CRC-32 bit by bit over the chunk type and its 13 data bytes, 12 to 28. The length before
    // them is not covered. It must run after the new size is written, or the decoder could refuse
    // the file for its checksum and the size check would go untested.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 12; i < 29; ++i) {
        // Without the cast a char above 0x7F may be negative, and its sign bits would spoil the
        // upper 24 bits of the sum.
        crc ^= static_cast<unsigned char>(bytes[i]);
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return bytes;
}

TEST_F(CacheTest, AHeaderClaimingTooManyPixelsIsRefusedBeforeDecoding) {
    std::ifstream in(solidPng("one.png", 1, 1, {1, 2, 3, 255}), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each case needs its own kind of check. 8193 x 1 has few pixels, so a side alone must be
    // enough to refuse it; 5000 x 5000 has shorter sides, so its 25,000,000 pixels must be. 100000
    // x 100000 overflows a 32-bit product, and 0xFFFFFFFF does not fit a signed int.
    const struct {
        uint32_t w, h;
    } cases[] = {{100000, 100000}, {8193, 1}, {1, 8193}, {5000, 5000}, {0xFFFFFFFFu, 1}};
    for (const auto& c : cases) {
        const std::string bytes = claimingPng(png, c.w, c.h);
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string error;
        EXPECT_FALSE(SdlImageCodec::decodeMemory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                 bytes.size(), w, h, rgba, &error));
        // rfind with position 0 tests for a prefix, so the rest of the message may change freely.
        // The numbers must be printed unsigned: 4294967295, not -1.
        EXPECT_EQ(error.rfind("claims " + std::to_string(c.w) + " x " + std::to_string(c.h), 0), 0u) << error;
        const std::string file = writeText("claims.png", bytes);
        // The file name is the same in each round, so an entry left under that key would be
        // returned without reading the new bytes.
        TextureCache::getInstance()->removeAllTextures();
        EXPECT_EQ(TextureCache::getInstance()->addImage(file), nullptr);
    }
    // The header read is the whole story: the same bytes claiming their true size still load.
    const std::string honest = claimingPng(png, 1, 1);
    Image image;
    EXPECT_TRUE(image.loadData(reinterpret_cast<const unsigned char*>(honest.data()), honest.size()));
}

// Found by fuzzing: a 254-byte PNG whose data chunk claimed 17 MB kept the decoder busy for 40 s.
TEST_F(CacheTest, APngWhoseChunksRunPastItsEndIsRefused) {
    std::ifstream in(solidPng("one.png", 1, 1, {1, 2, 3, 255}), std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The four bytes before a chunk's type hold its length, which is why the loop below writes at
    // idat - 4.
    const size_t idat = png.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    std::string longChunk = png;
    // Indexing the literal copies its zero byte too, where a C string copy would stop. The length
    // becomes 0x010E003B, about 17.7 million, in a file far shorter.
    for (int i = 0; i < 4; ++i) longChunk[idat - 4 + i] = "\x01\x0e\x00\x3b"[i];
    // The second case drops the last 12 bytes, which are the whole end chunk: length, type and
    // checksum, with no data. The chunks left are intact, so only the missing end can be reported.
    const std::pair<std::string, std::string> cases[] = {
        {longChunk, "damaged PNG: a chunk runs past the end of the file"},
        {png.substr(0, png.size() - 12), "damaged PNG: cut short before its end chunk"},
    };
    for (const auto& [bytes, expected] : cases) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string error;
        EXPECT_FALSE(SdlImageCodec::decodeMemory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                 bytes.size(), w, h, rgba, &error));
        EXPECT_EQ(error, expected);
    }
}

TEST_F(CacheTest, MissingOrBrokenFilesGiveNull) {
    std::string broken = writeText("broken.png", "not a png at all");
    EXPECT_EQ(TextureCache::getInstance()->addImage(path("missing.png")), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage(broken), nullptr);
    EXPECT_EQ(Sprite::create(broken), nullptr);
    // A failed load must not leave a null entry behind under its key.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(CacheTest, SpriteFramesByName) {
    Texture2D* texture =
        TextureCache::getInstance()->addImage(solidPng("coin.png", 64, 32, {255, 255, 0, 255}));
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFrame(SpriteFrame::createWithTexture(texture, {32, 0, 32, 32}), "coin_1.png");
    SpriteFrame* frame = frames->getSpriteFrameByName("coin_1.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), Rect(32, 0, 32, 32));
    EXPECT_EQ(frames->getSpriteFrameByName("coin_2.png"), nullptr);

    Sprite* sprite = Sprite::createWithSpriteFrameName("coin_1.png");
    ASSERT_NE(sprite, nullptr);
    // The size is that of the frame, the right half of the 64 x 32 texture, not that of the
    // texture.
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    sprite->setSpriteFrame("no such frame");  // reported, nothing changes
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    frames->removeSpriteFrameByName("coin_1.png");
    EXPECT_EQ(frames->getSpriteFrameByName("coin_1.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("coin_1.png"), nullptr);
}

using SpriteTest = RenderFixture;

TEST_F(SpriteTest, SizeIsTheTextureRectAndAnchorIsTheCentre) {
    Texture2D* texture =
        TextureCache::getInstance()->addImage(solidPng("house.png", 204, 102, {9, 9, 9, 255}));
    Sprite* whole = Sprite::createWithTexture(texture);
    EXPECT_EQ(whole->getContentSize(), Size(204, 102));
    EXPECT_EQ(whole->getAnchorPoint(), Vec2(0.5f, 0.5f));
    Sprite* part = Sprite::createWithTexture(texture, {10, 20, 50, 40});
    EXPECT_EQ(part->getContentSize(), Size(50, 40));
    part->setTextureRect({0, 0, 8, 6});
    EXPECT_EQ(part->getContentSize(), Size(8, 6));
    // No texture gives no sprite at all, unlike Sprite::create() without arguments, which gives an
    // empty one.
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
}

TEST_F(SpriteTest, SetTextureKeepsTheRectangleUnlessThereWasNone) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* small = cache->addImage(solidPng("small.png", 10, 10, {0, 0, 0, 255}));
    Texture2D* large = cache->addImage(solidPng("large.png", 50, 30, {0, 0, 0, 255}));
    Sprite* sprite = Sprite::createWithTexture(small);
    sprite->setTexture(large);
    EXPECT_EQ(sprite->getTexture(), large);
    // The old 10 x 10 rectangle now cuts its piece out of the 50 x 30 texture. Whoever wants the
    // whole new picture has to set the rectangle as well.
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    empty->setTexture(large);
    EXPECT_EQ(empty->getContentSize(), Size(50, 30));
}

TEST_F(SpriteTest, FlipsMirrorTextureCoordinatesOnly) {
    Texture2D* texture = TextureCache::getInstance()->addImage(solidPng("wing.png", 100, 50, {0, 0, 0, 255}));
    // Half the texture makes u run from 0 to 0.5, so the flip must mirror within the rectangle.
    // Mirroring the whole texture would give 1 and 0.5 and show the other half.
    Sprite* sprite = Sprite::createWithTexture(texture, {0, 0, 50, 50});  // the left half
    Node* child = Node::create();
    child->setPosition(10, 0);
    sprite->addChild(child);
    Quad plain = sprite->makeQuad({});
    sprite->setFlippedX(true);
    Quad flipped = sprite->makeQuad({});
    EXPECT_FLOAT_EQ(plain.bl.u, 0);
    EXPECT_FLOAT_EQ(plain.br.u, 0.5f);
    EXPECT_FLOAT_EQ(flipped.bl.u, 0.5f);
    EXPECT_FLOAT_EQ(flipped.br.u, 0);
    EXPECT_FLOAT_EQ(flipped.bl.x, plain.bl.x);  // the quad itself does not move
    // A flip that worked through a negative scale would move the child to the other side; its
    // place must stay 10 to the right of the sprite's origin.
    EXPECT_EQ(child->convertToWorldSpace(Vec2::ZERO), sprite->convertToWorldSpace({10, 0}));
    sprite->setFlippedY(true);
    EXPECT_FLOAT_EQ(sprite->makeQuad({}).bl.v, 0);
}

TEST_F(SpriteTest, OpacityAndColourArePremultipliedIntoTheVertices) {
    Texture2D* texture =
        TextureCache::getInstance()->addImage(solidPng("white.png", 4, 4, {255, 255, 255, 255}));
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setColor({255, 0, 100});
    sprite->setOpacity(128);
    // The sprite's opacity scales the colour as well as the alpha: 255 x 128 / 255 = 128, and 100
    // x 128 / 255 = 50.2, stored as 50.
    Color4B c = sprite->makeQuad({}).tl.color;
    EXPECT_EQ(c.r, 128);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 50);
    EXPECT_EQ(c.a, 128);
}

}  // namespace
}  // namespace vt::testing
