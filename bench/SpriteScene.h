// The sprite scenes the renderer benchmarks draw, as plain data: render_bench's sides and sfml_bench's
// naive sprite loop build the same quads from the same seed, so their figures compare.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

constexpr int kTextures = 4;
constexpr int kFrameW = 640, kFrameH = 1136;

struct Rgba {
    uint8_t r, g, b, a;
};

// What is drawn: how many quads of what side, in points (one point a pixel here).
struct SceneSpec {
    const char* name;
    int quads, side;
};
constexpr SceneSpec kSubmission{"submission_20000_sprites_8px", 20000, 8};
constexpr SceneSpec kFill{"fill_2000_sprites_24px", 2000, 24};

// One quad: its centre with y up from the frame's bottom, its clockwise turn in degrees, its tint.
struct QuadSpec {
    float x, y, rotation;
    Rgba color;
    int texture;
};

inline std::vector<QuadSpec> makeSpecs(const SceneSpec& scene) {
    std::vector<QuadSpec> specs;
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    for (int i = 0; i < scene.quads; ++i) {
        // Grouped by texture, as a scene that batches well is built.
        int texture = i * kTextures / scene.quads;
        specs.push_back({next() * kFrameW,
                         next() * kFrameH,
                         next() * 360,
                         {static_cast<uint8_t>(128 + next() * 127), static_cast<uint8_t>(128 + next() * 127),
                          static_cast<uint8_t>(128 + next() * 127), 230},
                         texture});
    }
    return specs;
}

// Texture i is the side × side square of textureTint(i) with a white diagonal from its top left corner.
inline Rgba textureTint(int i) {
    constexpr Rgba tints[kTextures] = {
        {255, 80, 80, 255}, {80, 255, 80, 255}, {80, 80, 255, 255}, {255, 255, 80, 255}};
    return tints[i];
}

}  // namespace bench
