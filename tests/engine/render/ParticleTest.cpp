// Particle files and the simulation, headless.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "RenderFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ParticleBatchNode.h"
#include "engine/render/ParticleSystemQuad.h"

namespace vt::testing {
namespace {

class ParticleTest : public RenderFixture {
protected:
    // A Particle-Designer-style plist with the given keys over a quiet default emitter.
    std::string writePlist(const std::string& name, std::map<std::string, std::string> keys) {
        // Values are whole XML elements, so a test can choose the plist type as well as the
        // number, such as a string where a real is usual.
        std::map<std::string, std::string> all = {
            {"maxParticles", "<integer>100</integer>"}, {"particleLifespan", "<real>1</real>"},
            {"duration", "<integer>-1</integer>"},      {"startParticleSize", "<real>8</real>"},
            {"finishParticleSize", "<real>-1</real>"},  {"startColorAlpha", "<real>1</real>"},
            {"finishColorAlpha", "<real>1</real>"},     {"emitterType", "<integer>0</integer>"},
        };
        // Assigning by key replaces the default, so the file never has the same key twice:
        // {"duration", "<real>0.2</real>"} takes the place of the endless -1.
        for (auto& [k, v] : keys) all[k] = v;
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
        for (auto& [k, v] : all) xml += "<key>" + k + "</key>" + v + "\n";
        return writeText(name, xml + "</dict></plist>\n");
    }
    // Gives null, with the scene unchanged, when the file is refused. Otherwise the scene holds
    // the system and advance() runs it.
    ParticleSystemQuad* addSystem(const std::string& plist) {
        ParticleSystemQuad* system = ParticleSystemQuad::create(plist);
        if (system) scene()->addChild(system);
        return system;
    }
};

// Reads particle positions through the quads it draws: the centre of each quad in node space.
class CapturingRenderer : public Renderer {
public:
    // Draws nothing and only records. The middle of two opposite corners is the quad's centre even
    // when the quad is rotated. Centres add up over calls while texture and blend keep just the
    // latest, so each reading starts with a new renderer.
    void drawQuads(Texture2D* texture, const BlendFunc& blend, const Quad* quads, size_t count) override {
        lastTexture = texture;
        lastBlend = blend;
        for (size_t i = 0; i < count; ++i)
            centres.push_back({(quads[i].bl.x + quads[i].tr.x) / 2, (quads[i].bl.y + quads[i].tr.y) / 2});
    }
    std::vector<Vec2> centres;
    // Stays null until something is drawn, so comparing it with a real texture also proves that a
    // draw happened.
    Texture2D* lastTexture = nullptr;
    BlendFunc lastBlend;
};

// 100 particles living 1 s make a rate of 100 per second: about 50 after half a second, then a
// steady state near the cap, where births replace deaths.
TEST_F(ParticleTest, EmitsAtItsRateUpToItsTotalAndStops) {
    ParticleSystemQuad* system = addSystem(writePlist("a.plist", {}));
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 100);  // maxParticles / life when the file gives no rate
    EXPECT_EQ(system->getDuration(), ParticleSystem::DURATION_INFINITY);
    advance(0.5);
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 50, 2);
    advance(2);
    EXPECT_LE(system->getParticleCount(), 100u);
    EXPECT_GE(system->getParticleCount(), 95u);
    // Stopping ends emission only. Particles already alive run out their 1 s life, so 1.1 s is
    // enough to empty the system.
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    advance(1.1);
    EXPECT_EQ(system->getParticleCount(), 0u);
    // A stopped system can be started again: 0.2 s at 100 per second gives about 20 particles.
    system->resetSystem();
    advance(0.2);
    EXPECT_GT(system->getParticleCount(), 10u);
}

// Emission ends at 0.2 s, but the last particle lives until about 1.2 s. At 0.5 s the system is
// therefore inactive yet still a child, and at 1.5 s it is gone.
TEST_F(ParticleTest, AFiniteSystemRemovesItselfWhenAskedOnceItsLastParticleDies) {
    ParticleSystemQuad* system = addSystem(writePlist("b.plist", {{"duration", "<real>0.2</real>"}}));
    system->setAutoRemoveOnFinish(true);
    advance(0.5);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), scene());
    advance(1);
    // Asked of the scene, because removal may have freed the system and its pointer can no longer
    // be used.
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, GravityAndRadiusModesMoveParticlesAsConfigured) {
    // Visits one system alone with its own renderer, so the centres of the other systems in the
    // scene do not mix in.
    auto positions = [&](ParticleSystemQuad* system) {
        CapturingRenderer capture;
        system->visit(&capture, {});
        return capture.centres;
    };
    // Straight up at 100 units/s, no spread.
    ParticleSystemQuad* up =
        addSystem(writePlist("up.plist", {{"speed", "<real>100</real>"}, {"angle", "<real>90</real>"}}));
    // Grouped particles move with their emitter. With that at the origin, a centre is directly the
    // particle's offset from it.
    up->setPositionType(ParticleSystem::PositionType::GROUPED);
    up->setPosition(0, 0);
    advance(0.5);
    auto ups = positions(up);
    ASSERT_FALSE(ups.empty());
    // The oldest particle has risen 100 × 0.5 = 50 units and the newest has hardly left 0; the
    // bound of 51 leaves room for rounding.
    for (Vec2 p : ups) {
        EXPECT_NEAR(p.x, 0, 1e-3);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 51);
    }
    // Falling from rest under gravity.
    ParticleSystemQuad* fall = addSystem(writePlist("fall.plist", {{"gravityy", "<real>-200</real>"}}));
    fall->setPositionType(ParticleSystem::PositionType::GROUPED);
    fall->setPosition(0, 0);
    advance(0.3);
    // No speed is given, so gravity alone moves them: after 0.3 s the oldest is about 200 × 0.3² /
    // 2 = 9 units down.
    for (Vec2 p : positions(fall)) EXPECT_LE(p.y, 0);
    // Circling at a constant radius of 50.
    ParticleSystemQuad* ring = addSystem(writePlist("ring.plist", {{"emitterType", "<integer>1</integer>"},
                                                                   {"maxRadius", "<real>50</real>"},
                                                                   {"minRadius", "<real>50</real>"},
                                                                   {"rotatePerSecond", "<real>90</real>"},
                                                                   {"angleVariance", "<real>180</real>"}}));
    ring->setPositionType(ParticleSystem::PositionType::GROUPED);
    ring->setPosition(0, 0);
    advance(0.4);
    auto ringPositions = positions(ring);
    ASSERT_FALSE(ringPositions.empty());
    // Equal radii keep the distance fixed, while the variance of 180 spreads the starting angles
    // around the whole circle and the rotation turns them further. Only the distance from the
    // centre can be predicted.
    for (Vec2 p : ringPositions) EXPECT_NEAR(p.length(), 50, 1e-2);
}

// Sets no position type, so this is also the default behaviour. The particles have no speed or
// gravity, and their x must stay where they were born.
TEST_F(ParticleTest, FreeParticlesStayBehindWhenTheEmitterMoves) {
    ParticleSystemQuad* system = addSystem(writePlist("free.plist", {}));
    system->setPosition(100, 100);
    advance(0.2);
    // No time passes between the move and the visit, so no particle can be born at 300 and every
    // centre must still be at 100.
    system->setPosition(300, 100);
    CapturingRenderer capture;
    system->visit(&capture, {});
    ASSERT_FALSE(capture.centres.empty());
    for (Vec2 p : capture.centres) EXPECT_NEAR(p.x, 100, 1e-3);
}

TEST_F(ParticleTest, TextureComesFromNextToThePlistAndBlendIsAdjustedForPremultipliedAlpha) {
    // The folder has to exist before the picture and the plist are written into it.
    std::filesystem::create_directories(path("rain"));
    solidPng("rain/drop.png", 6, 12, {255, 255, 255, 255});
    ParticleSystemQuad* system =
        addSystem(writePlist("rain/rain.plist", {{"textureFileName", "<string>drop.png</string>"},
                                                 {"blendFuncSource", "<integer>770</integer>"},
                                                 {"blendFuncDestination", "<integer>1</integer>"}}));
    ASSERT_NE(system->getTexture(), nullptr);
    // The unusual 6 × 12 size shows that the texture is drop.png from the plist's own folder and
    // not the default one.
    EXPECT_EQ(system->getTexture()->getContentSize(), Size(6, 12));
    EXPECT_EQ(system->getBlendFunc(), BlendFunc::ADDITIVE);

    // A missing picture does not make the file fail: the emitter is created and uses the default
    // texture.
    ParticleSystemQuad* orphan =
        addSystem(writePlist("orphan.plist", {{"textureFileName", "<string>gone.png</string>"}}));
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->getTexture(), ParticleSystemQuad::getDefaultTexture());

    // A batch draws with one texture, so it is made from the texture of the system that will join
    // it.
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(system->getTexture(), 500);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 500);
    // Leaving the scene drops the scene's reference. This one keeps the system alive until the
    // batch takes it.
    RefPtr<Node> keep(system);
    system->removeFromParent();  // with cleanup: joining the batch must start it again
    batch->addChild(system);
    scene()->addChild(batch);
    // Gives the system time to emit, since without particles there would be no quads to capture.
    advance(0.1);
    CapturingRenderer capture;
    batch->visit(&capture, {});
    EXPECT_EQ(capture.lastTexture, system->getTexture());
}

// The root is an array instead of a dictionary, the text is no plist, the particle count is zero,
// or the file does not exist.
TEST_F(ParticleTest, MalformedFilesGiveNull) {
    std::string array = writeText("array.plist", "<plist version=\"1.0\"><array/></plist>");
    std::string garbage = writeText("garbage.plist", "this is not a property list");
    std::string empty = writePlist("empty.plist", {{"maxParticles", "<integer>0</integer>"}});
    for (const std::string& file : {array, garbage, empty, path("missing.plist")})
        EXPECT_EQ(ParticleSystemQuad::create(file), nullptr) << file;
}

// Found by fuzzing: libplist's string copy asserts (aborts the game) on a string holding a NUL byte.
TEST_F(ParticleTest, AStringWithANulByteIsNoNameAndNoNumber) {
    // The length is needed: built from "\0" alone, the string would end at the NUL and be empty.
    const std::string nul("\0", 1);
    ParticleDefinition definition;
    std::string error;
    const std::string xml =
        "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>10</integer>"
        "<key>textureFileName</key><string>p.png" +
        nul + nul +
        "</string>"
        "<key>speed</key><string>5" +
        nul + "</string></dict></plist>";
    // The NUL bytes do not fail the whole file. The texture name becomes empty, without even the
    // folder in front, while the speed is still read from the digit before the NUL.
    ASSERT_TRUE(definition.parse(xml, "folder/", &error)) << error;
    EXPECT_EQ(definition.texturePath, "");
    EXPECT_EQ(definition.speed, 5);
}

// Each refused before anything is allocated or a frame is run: no abort, no minutes of frames.
TEST_F(ParticleTest, AbsurdNumbersAndHugeFilesAreRefused) {
    // 10001 is one above the limit. 1e39 and 1e300 fit a double but not a float. The padding case
    // has harmless keys and is refused for its size, over 1 MB.
    const std::vector<std::map<std::string, std::string>> cases = {
        {{"maxParticles", "<integer>2000000000</integer>"}},
        {{"maxParticles", "<integer>50000000</integer>"}},
        {{"maxParticles", "<integer>10001</integer>"}},
        {{"particleLifespan", "<real>1e39</real>"}},
        {{"speed", "<string>nan</string>"}},
        {{"gravityx", "<real>-inf</real>"}},
        {{"startParticleSize", "<real>1e300</real>"}},
        {{"blendFuncSource", "<integer>-5</integer>"}, {"maxParticles", "<integer>10001</integer>"}},
        {{"padding", "<string>" + std::string(1u << 20, 'x') + "</string>"}},
    };
    int n = 0;
    for (const auto& keys : cases) {
        const std::string file = writePlist("bad" + std::to_string(n++) + ".plist", keys);
        EXPECT_EQ(ParticleSystemQuad::create(file), nullptr) << keys.begin()->first;
    }
    // The largest that is allowed still makes an emitter.
    RefPtr<ParticleSystemQuad> most(
        ParticleSystemQuad::create(writePlist("most.plist", {{"maxParticles", "<integer>10000</integer>"}})));
    ASSERT_NE(most.get(), nullptr);
    // The setter limits the number where the file reader refuses it: two billion becomes
    // kMaxParticles.
    most->setTotalParticles(2000000000);
    EXPECT_EQ(most->getTotalParticles(), ParticleDefinition::kMaxParticles);
}

}  // namespace
}  // namespace vt::testing
