// A sandbox of the engine alone: sprites, labels, a clipping node, a progress bar and particles in a window
// or headless, with the same window options as the game.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleBatchNode.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/ProgressFromTo.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

// Pictures made in memory, so the demo runs without the content tree.
vt::Texture2D* makeTexture(const char* key, int w, int h, vt::Color4B (*paint)(int x, int y, int w, int h)) {
    vt::TextureCache* cache = vt::TextureCache::getInstance();
    // A known key returns the stored picture without painting, whatever size or painter is passed,
    // so each key must stand for one picture.
    if (vt::Texture2D* cached = cache->getTextureForKey(key)) return cached;
    vt::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, paint(x, y, w, h));
    return cache->addImage(std::move(image), key);
}

vt::Color4B checker(int x, int y, int, int) {
    // Squares of 16 pixels: at (20, 5) the sum is 1 + 0, odd, hence dark.
    bool dark = ((x / 16) + (y / 16)) % 2;
    return dark ? vt::Color4B{230, 120, 60, 255} : vt::Color4B{250, 220, 120, 255};
}

vt::Color4B disc(int x, int y, int w, int h) {
    // Pixel centres are mapped to -1..1 on both axes, which keeps the disc symmetric. At w = 220
    // the outermost columns lie at about -0.995 and 0.995.
    float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
    return dx * dx + dy * dy <= 1 ? vt::Color4B{255, 255, 255, 255} : vt::Color4B{0, 0, 0, 0};
}

vt::Color4B stripes(int x, int, int, int) {
    return (x / 12) % 2 ? vt::Color4B{60, 160, 230, 255} : vt::Color4B{30, 90, 170, 255};
}

vt::Color4B glintPaint(int x, int, int w, int) {
    // Falls from nearly 1 in the middle to nearly 0 at both sides. At w = 60 the alpha is 3 for x
    // = 0 and 196 for x = 30, so the glint has soft edges.
    float edge = 1 - std::abs((x + 0.5f) / w * 2 - 1);
    return {255, 255, 255, static_cast<uint8_t>(200 * edge)};
}

vt::Color4B barFill(int, int y, int, int h) {
    // Multiplying before the integer division keeps the gradient; y / h alone would be 0 in every
    // row. At h = 28 green goes from 150 to 246, within a byte.
    auto g = static_cast<uint8_t>(150 + 100 * y / h);
    return {80, g, 60, 255};
}

// Builds the whole scene once, placing things from the visible area's origin and size, so the
// design resolution must be set before this runs. Pictures from the content tree are used where
// found, with painted ones in their place otherwise.
vt::Scene* buildDemoScene() {
    vt::Director* director = vt::Director::getInstance();
    vt::Size visible = director->getVisibleSize();
    vt::Vec2 origin = director->getVisibleOrigin();
    vt::Vec2 centre = origin + vt::Vec2(visible.width / 2, visible.height / 2);
    vt::FileUtils* files = vt::FileUtils::getInstance();
    vt::Scene* scene = vt::Scene::create();
    scene->addChild(vt::LayerColor::create({40, 60, 110, 255}));

    vt::Label* title = vt::Label::createWithSystemFont("Vantorra", "arial", 64);
    // A label that could not be made is left out, and the rest of the scene still appears.
    if (title) {
        title->setPosition(centre.x, origin.y + visible.height - 90);
        title->setColor({255, 241, 192});
        scene->addChild(title);
    }
    vt::Label* note = vt::Label::createWithSystemFont(
        "The engine alone: sprites, labels, clipping, a progress bar and "
        "particles.",
        "arial", 26, {520, 0}, vt::TextHAlignment::CENTER);
    if (note) {
        note->setPosition(centre.x, origin.y + visible.height - 190);
        scene->addChild(note);
    }

    // Sprites: rotating, flipped, tinted and fading, all of one texture so they batch.
    vt::Texture2D* tiles = makeTexture("demo:checker", 96, 96, checker);
    // The offsets from the left edge are 110, 250, 390 and 530, which fit a width of 640.
    for (int i = 0; i < 4; ++i) {
        vt::Sprite* sprite = vt::Sprite::createWithTexture(tiles);
        sprite->setPosition(origin.x + 110 + 140 * i, centre.y + 250);
        if (i == 1) sprite->setFlippedX(true);
        if (i == 2) sprite->setColor({120, 255, 160});
        // One turn takes 4, 5, 6 or 7 seconds depending on i, so the sprites drift out of step.
        sprite->runAction(vt::RepeatForever::create(vt::RotateBy::create(4.0f + i, 360)));
        // Runs alongside the rotation. The sequence ends at full opacity, where it began, so the
        // loop has no jump.
        if (i == 3)
            sprite->runAction(vt::RepeatForever::create(
                vt::Sequence::create(vt::FadeTo::create(1, 60), vt::FadeTo::create(1, 255))));
        scene->addChild(sprite);
    }

    // A clipping node: a glint sweeping over the logo's opaque pixels only, as the home page does (the logo
    // is both the stencil and a child); without the content tree, stripes seen through a disc.
    vt::Sprite* logo =
        files->isFileExist("images/logo_0.png") ? vt::Sprite::create("images/logo_0.png") : nullptr;
    // The disc steps in when the logo file is absent and also when loading it gives null.
    vt::Sprite* stencil =
        logo ? logo : vt::Sprite::createWithTexture(makeTexture("demo:disc", 220, 220, disc));
    vt::ClippingNode* clip = vt::ClippingNode::create(stencil);
    // The disc's corners have alpha 0 and fall below the threshold, so the clip follows the round
    // shape and not the sprite's rectangle.
    clip->setAlphaThreshold(0.05f);
    clip->setPosition(centre.x, centre.y);
    clip->addChild(logo ? logo
                        : vt::Sprite::createWithTexture(makeTexture("demo:stripes", 480, 260, stripes)));
    vt::Sprite* glint = vt::Sprite::createWithTexture(makeTexture("demo:glint", 60, 420, glintPaint));
    glint->setRotation(20);
    glint->setPosition(-320, 0);
    // One round lasts 2 seconds: 1.2 to sweep from -320 to 320, a jump back in no time, and a
    // pause of 0.8. The two moves must cancel out, or the glint would wander further each round.
    // Tilted by 20 degrees it reaches about 100 to each side, so while waiting at -320 it is clear
    // of the disc, whose radius is 110.
    glint->runAction(vt::RepeatForever::create(vt::Sequence::create(
        vt::MoveBy::create(1.2f, {640, 0}), vt::MoveBy::create(0, {-640, 0}), vt::DelayTime::create(0.8f))));
    clip->addChild(glint);
    scene->addChild(clip);

    // A bar filling from the left, again and again.
    vt::ProgressTimer* bar =
        vt::ProgressTimer::create(vt::Sprite::createWithTexture(makeTexture("demo:bar", 400, 28, barFill)));
    // The midpoint at x = 0 holds the left edge still, and the change rate below lets the width
    // vary but not the height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(centre.x, centre.y - 230);
    bar->runAction(vt::RepeatForever::create(vt::ProgressFromTo::create(2.5f, 0, 100)));
    scene->addChild(bar);
    vt::Label* percent = nullptr;
    if (files->isFileExist("fonts/score.fnt"))
        percent = vt::Label::createWithBMFont("fonts/score.fnt", "100");
    // Stays null without the font file, and the scene then goes without this label.
    if (percent) {
        percent->setPosition(centre.x, centre.y - 320);
        percent->setScale(0.6f);
        scene->addChild(percent);
    }

    // Particles: the game's confetti file when the content tree is there, else sparks defined here.
    vt::ParticleSystemQuad* particles = nullptr;
    if (files->isFileExist("external/effect/newRecord/newR.plist"))
        particles = vt::ParticleSystemQuad::create("external/effect/newRecord/newR.plist");
    // Also covers a file that exists but yields no particle system.
    if (!particles) {
        vt::ParticleDefinition sparks;
        // Enough for the longest life: 150 a second for at most 1.6 + 0.4 seconds makes 300.
        // Raising the rate or the life calls for a higher limit.
        sparks.maxParticles = 300;
        sparks.life = 1.6f;
        sparks.lifeVariance = 0.4f;
        sparks.emissionRate = 150;
        sparks.angle = 90;
        sparks.angleVariance = 35;
        // Straight up at 260 against a gravity of 300, a spark climbs for about 0.87 seconds to a
        // height near 113, then falls for the rest of its life.
        sparks.speed = 260;
        sparks.speedVariance = 60;
        sparks.gravity = {0, -300};
        sparks.startSize = 18;
        sparks.endSize = 4;
        sparks.startColor = {1, 0.8f, 0.3f, 1};
        sparks.endColor = {1, 0.3f, 0.1f, 0};
        // Additive blending: overlapping sparks brighten each other, and the end colour's zero
        // alpha fades them out.
        sparks.blend = vt::BlendFunc{vt::BlendFunc::SRC_ALPHA, vt::BlendFunc::ONE};
        particles = vt::ParticleSystemQuad::create(sparks);
        particles->setPosition(0, -80);
    }
    if (particles) {
        // The batch is made from the particle system's own texture, and its capacity of 500 leaves
        // room above the 300 sparks.
        vt::ParticleBatchNode* batch = vt::ParticleBatchNode::createWithTexture(particles->getTexture(), 500);
        batch->setPosition(centre.x, origin.y + 240);
        batch->addChild(particles);
        scene->addChild(batch);
    }
    return scene;
}

class DemoApplication : public vt::Application {
public:
    // The order matters: the view comes first, then the design resolution computed from its frame,
    // and only then the scene, which reads the visible area while it is built.
    bool applicationDidFinishLaunching() override {
        vt::Director* director = vt::Director::getInstance();
        if (!director->hasView()) {
            director->getView()->setTitle("Vantorra");
            director->setViewCreated();
        }
        // The game's screen fitting: the design stretched along one axis, never letter-boxed.
        vt::View* view = director->getView();
        const vt::Size& frame = view->getFrameSize();
        float rw = frame.width / 640, rh = frame.height / 1136;
        // How far the frame's shape departs from 640 x 1136, at least 1. A 1280 x 1136 frame gives
        // rw = 2, rh = 1 and f = 2, so a design of 1280 x 2272; a frame of the same proportions
        // gives f = 1 at any size.
        float f = std::max(rw, rh) / std::min(rw, rh);
        view->setDesignResolutionSize(640 * f, 1136 * f, vt::ResolutionPolicy::NO_BORDER);
        director->setDisplayStats(false);
        director->setAnimationInterval(1.0 / 60);
        director->runWithScene(buildDemoScene());
        return true;
    }
    void applicationDidEnterBackground() override { vt::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { vt::Director::getInstance()->startAnimation(); }
};

}  // namespace

int main(int argc, char** argv) {
    // The game's own options; those about the game itself (host, script, data) mean nothing here.
    CommandLine options;
    std::string error;
    // The program name is skipped. Options that do not parse end the run with code 2 before a
    // window is opened.
    if (!options.parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "engine_demo: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }
    std::puts("engine_demo: the engine alone, no game.");
    DemoApplication app;
    // app lives on this stack frame, so it outlasts the run, whose result becomes the exit code.
    return vt::runApplication(app, options.platformOptions());
}
