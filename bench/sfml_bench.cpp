// The baseline of the renderer's submission cost: render_bench's 20,000-sprite scene drawn the naive way
// with SFML, one sf::Sprite and one draw call per sprite, into a hidden window. Like render_bench it turns
// every sprite by a degree a frame and finishes the GPU work each frame (glFinish), and it reports the main
// thread's CPU time a frame (llvmpipe rasterises on its own threads) and the wall time. It needs an X
// display; scripts/bench-sfml runs it in turns with render_bench's side under one Xvfb and gives the ratio.
//   sfml_bench [--frames=N] [--screenshot=FILE.png]
#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "SpriteScene.h"

namespace {

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    // The same fixed rasteriser pool as render_bench's, so that the two programs' figures compare.
    setenv("LP_NUM_THREADS", "4", 0);
    int frames = 300;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        if (std::sscanf(argv[i], "--frames=%d", &frames) == 1 && frames > 0) continue;
        if (std::strncmp(argv[i], "--screenshot=", 13) == 0) {
            screenshot = argv[i] + 13;
            continue;
        }
        std::fprintf(stderr, "usage: sfml_bench [--frames=N] [--screenshot=FILE.png]\n");
        return 2;
    }

    const bench::SceneSpec& scene = bench::kSubmission;
    sf::RenderWindow window(sf::VideoMode(bench::kFrameW, bench::kFrameH), "sfml bench", sf::Style::None);
    if (!window.isOpen()) {
        std::fprintf(stderr, "sfml_bench: no window (is DISPLAY set?)\n");
        return 1;
    }
    window.setVisible(false);

    std::vector<sf::Texture> textures(bench::kTextures);
    for (int t = 0; t < bench::kTextures; ++t) {
        const bench::Rgba tint = bench::textureTint(t);
        sf::Image image;
        image.create(scene.side, scene.side, sf::Color(tint.r, tint.g, tint.b, tint.a));
        for (int y = 0; y < scene.side; ++y) image.setPixel(y, y, sf::Color::White);
        textures[t].loadFromImage(image);
        textures[t].setSmooth(true);
    }
    std::vector<sf::Sprite> sprites;
    for (const bench::QuadSpec& quad : bench::makeSpecs(scene)) {
        sf::Sprite sprite(textures[quad.texture]);
        sprite.setOrigin(scene.side / 2.0f, scene.side / 2.0f);
        // SFML's y runs down from the top; both turn clockwise on the screen.
        sprite.setPosition(quad.x, bench::kFrameH - quad.y);
        sprite.setRotation(quad.rotation);
        sprite.setColor(sf::Color(quad.color.r, quad.color.g, quad.color.b, quad.color.a));
        sprites.push_back(sprite);
    }

    auto frame = [&] {
        window.clear(sf::Color::Black);
        for (sf::Sprite& sprite : sprites) {
            sprite.rotate(1);
            window.draw(sprite);
        }
        glFinish();
    };
    // A few frames first, outside the figures: the driver compiles its shaders on the first draws.
    for (int i = 0; i < 5; ++i) frame();
    const double cpu0 = seconds(CLOCK_THREAD_CPUTIME_ID), wall0 = seconds(CLOCK_MONOTONIC);
    for (int i = 0; i < frames; ++i) frame();
    const double cpu = seconds(CLOCK_THREAD_CPUTIME_ID) - cpu0, wall = seconds(CLOCK_MONOTONIC) - wall0;
    std::printf(
        "sfml_naive/%s: %d frames, main-thread CPU %.0f us a frame, wall %.0f us a frame, %zu draw "
        "calls a frame; %s, LP_NUM_THREADS=%s\n",
        scene.name, frames, cpu / frames * 1e6, wall / frames * 1e6, sprites.size(),
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)), std::getenv("LP_NUM_THREADS"));
    if (!screenshot.empty()) {
        sf::Texture shot;
        shot.create(bench::kFrameW, bench::kFrameH);
        shot.update(window);
        if (!shot.copyToImage().saveToFile(screenshot)) return 1;
    }
    return 0;
}
