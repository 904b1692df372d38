// Particle emitters as Particle-Designer-style XML property lists, and the textures beside them.
#include "ParticleWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "Paint.h"

namespace content {

namespace {

using Value = std::variant<int, double, std::string>;

// One property list to write: path is relative to the output folder given to writeAll, and plist()
// turns keys into text.
struct Emitter {
    std::string path;
    // A vector keeps the keys in the order of baseKeys(), which is the order they have in the
    // file. The type held by each Value picks its XML tag, so 1 and 1.0 are written differently.
    std::vector<std::pair<std::string, Value>> keys;
};

// Defaults shared by every emitter; each one overrides what makes it itself.
std::vector<std::pair<std::string, Value>> baseKeys() {
    // The form of each literal matters here: 100 becomes an integer element and 270.0 a real one.
    // A key must be listed here before an emitter can set it, because make() only replaces values
    // and adds no keys. Each key stands once.
    return {
        {"maxParticles", 100},
        {"duration", -1.0},
        {"emitterType", 0},
        {"angle", 270.0},
        {"angleVariance", 0.0},
        {"speed", 100.0},
        {"speedVariance", 0.0},
        {"gravityx", 0.0},
        {"gravityy", 0.0},
        {"radialAcceleration", 0.0},
        {"radialAccelVariance", 0.0},
        {"tangentialAcceleration", 0.0},
        {"tangentialAccelVariance", 0.0},
        {"sourcePositionx", 0.0},
        {"sourcePositiony", 0.0},
        {"sourcePositionVariancex", 0.0},
        {"sourcePositionVariancey", 0.0},
        {"particleLifespan", 1.0},
        {"particleLifespanVariance", 0.0},
        {"startParticleSize", 16.0},
        {"startParticleSizeVariance", 0.0},
        {"finishParticleSize", 16.0},
        {"finishParticleSizeVariance", 0.0},
        {"rotationStart", 0.0},
        {"rotationStartVariance", 0.0},
        {"rotationEnd", 0.0},
        {"rotationEndVariance", 0.0},
        {"startColorRed", 1.0},
        {"startColorGreen", 1.0},
        {"startColorBlue", 1.0},
        {"startColorAlpha", 1.0},
        {"startColorVarianceRed", 0.0},
        {"startColorVarianceGreen", 0.0},
        {"startColorVarianceBlue", 0.0},
        {"startColorVarianceAlpha", 0.0},
        {"finishColorRed", 1.0},
        {"finishColorGreen", 1.0},
        {"finishColorBlue", 1.0},
        {"finishColorAlpha", 1.0},
        {"finishColorVarianceRed", 0.0},
        {"finishColorVarianceGreen", 0.0},
        {"finishColorVarianceBlue", 0.0},
        {"finishColorVarianceAlpha", 0.0},
        {"blendFuncSource", 770},
        {"blendFuncDestination", 771},
        {"maxRadius", 0.0},
        {"maxRadiusVariance", 0.0},
        {"minRadius", 0.0},
        {"rotatePerSecond", 0.0},
        {"rotatePerSecondVariance", 0.0},
        {"textureFileName", std::string()},
    };
}

// Builds an emitter by laying the overrides over a fresh copy of the defaults, so nothing set for
// one emitter reaches another. Keys that aren't overridden keep their default, and the file order
// stays that of baseKeys() whatever order the overrides come in.
Emitter make(std::string path, std::vector<std::pair<std::string, Value>> overrides) {
    Emitter e{std::move(path), baseKeys()};
    // If a key is given twice in the overrides, the later value wins.
    for (auto& [k, v] : overrides) {
        bool found = false;
        // A linear search is enough for these few dozen keys, and it leaves their order alone.
        for (auto& [bk, bv] : e.keys) {
            if (bk == k) {
                // The whole variant is replaced, its type included. Overriding 16.0 with 34
                // instead of 34.0 would turn the real element into an integer one.
                bv = v;
                found = true;
            }
        }
        // A misspelt key is reported and dropped: the emitter keeps the default, the file is still
        // written, and writeAll's result does not show it.
        if (!found) std::fprintf(stderr, "content: unknown particle key %s\n", k.c_str());
    }
    return e;
}

// Builds the full set on each call. In both rains the rotation equals how far the angle is from
// straight down, 270 - 255 = 15 and 270 - 252 = 18, so change the two together or the streaks no
// longer point along their path. Start and end rotation are equal to keep a streak from turning as
// it falls.
std::vector<Emitter> emitters() {
    // Speed, gravity and lifespan together set how far rain gets. For rain1, the downward part of
    // 980 at 255 degrees is about 947, so in 1.1 seconds a streak falls 947 * 1.1 + 300 * 1.1 *
    // 1.1 / 2, about 1223 units, and drifts about 279 to the left. The source spans 400 - 520 to
    // 400 + 520, well past the right edge, so that the drift leaves no dry strip there. Shortening
    // the life or slowing the fall makes streaks vanish higher up.
    return {
        // Rain falls over the whole screen from above its top edge (the layer sits 160 above the bottom);
        // the streaks lean with the slanted fall.
        make("external/effect/rain/rain1.plist", {{"maxParticles", 220},
                                                  {"angle", 255.0},
                                                  {"angleVariance", 2.0},
                                                  {"speed", 980.0},
                                                  {"speedVariance", 120.0},
                                                  {"gravityy", -300.0},
                                                  {"sourcePositionx", 400.0},
                                                  {"sourcePositiony", 1160.0},
                                                  {"sourcePositionVariancex", 520.0},
                                                  {"particleLifespan", 1.1},
                                                  {"particleLifespanVariance", 0.2},
                                                  {"startParticleSize", 34.0},
                                                  {"startParticleSizeVariance", 8.0},
                                                  {"finishParticleSize", 34.0},
                                                  {"rotationStart", 15.0},
                                                  {"rotationEnd", 15.0},
                                                  {"startColorRed", 0.82},
                                                  {"startColorGreen", 0.9},
                                                  {"startColorBlue", 1.0},
                                                  {"startColorAlpha", 0.55},
                                                  {"finishColorRed", 0.82},
                                                  {"finishColorGreen", 0.9},
                                                  {"finishColorBlue", 1.0},
                                                  {"finishColorAlpha", 0.35},
                                                  {"textureFileName", std::string("rain_streak.png")}}),
        make("external/effect/rain/rain2.plist", {{"maxParticles", 90},
                                                  {"angle", 252.0},
                                                  {"angleVariance", 3.0},
                                                  {"speed", 1250.0},
                                                  {"speedVariance", 150.0},
                                                  {"gravityy", -300.0},
                                                  {"sourcePositionx", 420.0},
                                                  {"sourcePositiony", 1160.0},
                                                  {"sourcePositionVariancex", 540.0},
                                                  {"particleLifespan", 0.9},
                                                  {"particleLifespanVariance", 0.15},
                                                  {"startParticleSize", 52.0},
                                                  {"startParticleSizeVariance", 10.0},
                                                  {"finishParticleSize", 52.0},
                                                  {"rotationStart", 18.0},
                                                  {"rotationEnd", 18.0},
                                                  {"startColorRed", 0.9},
                                                  {"startColorGreen", 0.95},
                                                  {"startColorBlue", 1.0},
                                                  {"startColorAlpha", 0.75},
                                                  {"finishColorRed", 0.9},
                                                  {"finishColorGreen", 0.95},
                                                  {"finishColorBlue", 1.0},
                                                  {"finishColorAlpha", 0.5},
                                                  {"textureFileName", std::string("rain_drop.png")}}),
        // Confetti bursts from above the top edge and tumbles down in every colour.
        make("external/effect/newRecord/newR.plist", {{"maxParticles", 260},
                                                      {"duration", 1.2},
                                                      {"angle", 270.0},
                                                      {"angleVariance", 70.0},
                                                      {"speed", 260.0},
                                                      {"speedVariance", 140.0},
                                                      {"gravityy", -260.0},
                                                      {"sourcePositionVariancex", 340.0},
                                                      {"sourcePositionVariancey", 20.0},
                                                      {"particleLifespan", 3.6},
                                                      {"particleLifespanVariance", 0.8},
                                                      {"startParticleSize", 22.0},
                                                      {"startParticleSizeVariance", 8.0},
                                                      {"finishParticleSize", 18.0},
                                                      {"finishParticleSizeVariance", 6.0},
                                                      {"rotationStart", 0.0},
                                                      {"rotationStartVariance", 180.0},
                                                      {"rotationEnd", 540.0},
                                                      {"rotationEndVariance", 360.0},
                                                      {"startColorRed", 0.6},
                                                      {"startColorGreen", 0.6},
                                                      {"startColorBlue", 0.6},
                                                      {"startColorVarianceRed", 0.4},
                                                      {"startColorVarianceGreen", 0.4},
                                                      {"startColorVarianceBlue", 0.4},
                                                      {"finishColorRed", 0.6},
                                                      {"finishColorGreen", 0.6},
                                                      {"finishColorBlue", 0.6},
                                                      {"finishColorVarianceRed", 0.4},
                                                      {"finishColorVarianceGreen", 0.4},
                                                      {"finishColorVarianceBlue", 0.4},
                                                      {"finishColorAlpha", 0.0},
                                                      {"textureFileName", std::string("confetti.png")}}),
        // Sparks fly out of the full power bar, glowing (additive blending).
        make("external/effect/bar/bar.plist", {{"maxParticles", 90},
                                               {"duration", 0.6},
                                               {"angle", 90.0},
                                               {"angleVariance", 180.0},
                                               {"speed", 180.0},
                                               {"speedVariance", 80.0},
                                               {"gravityy", -220.0},
                                               {"sourcePositionVariancex", 100.0},
                                               {"sourcePositionVariancey", 10.0},
                                               {"particleLifespan", 0.7},
                                               {"particleLifespanVariance", 0.3},
                                               {"startParticleSize", 22.0},
                                               {"startParticleSizeVariance", 8.0},
                                               {"finishParticleSize", 4.0},
                                               {"startColorRed", 1.0},
                                               {"startColorGreen", 0.86},
                                               {"startColorBlue", 0.3},
                                               {"startColorVarianceGreen", 0.1},
                                               {"finishColorRed", 1.0},
                                               {"finishColorGreen", 0.45},
                                               {"finishColorBlue", 0.1},
                                               {"finishColorAlpha", 0.0},
                                               {"blendFuncDestination", 1},
                                               {"textureFileName", std::string("spark.png")}}),
    };
}

// Writes a fixed header, then a key element and a value element for each pair, then the closing
// tags. Keys and strings go in unescaped, so they must not contain characters special to XML, such
// as & or <.
std::string plist(const Emitter& e) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // Holds one value line. The tags, indent and newline around a string take 22 bytes and the
    // terminator one, which leaves 105 for the string itself; snprintf would cut a longer one and
    // lose its closing tag.
    char buf[128];
    for (const auto& [k, v] : e.keys) {
        s += "    <key>" + k + "</key>\n";
        // get_if gives null when the variant holds another type, so the chain tries int, then
        // double, and what is left must be the string.
        if (const int* i = std::get_if<int>(&v)) {
            std::snprintf(buf, sizeof buf, "    <integer>%d</integer>\n", *i);
        } else if (const double* d = std::get_if<double>(&v)) {
            // %g keeps six significant digits and drops trailing zeros: 255.0 is written as 255
            // and 0.82 as 0.82. The real tag still marks the first as a floating value.
            std::snprintf(buf, sizeof buf, "    <real>%g</real>\n", *d);
        } else {
            std::snprintf(buf, sizeof buf, "    <string>%s</string>\n", std::get<std::string>(v).c_str());
        }
        s += buf;
    }
    s += "</dict>\n</plist>\n";
    return s;
}

// Paints an upright white pill, centred across the picture, that fades out at both ends. It stays
// white so that the emitter's start and finish colours can tint it; alpha is the opacity at its
// brightest point.
void streak(Canvas& c, double width, double alpha) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The gradient runs over the full height, from y = 0 at the top to y = h at the bottom.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    // The peak sits three quarters of the way down, giving a long tail above and a short fade
    // below. On a picture 100 high it would be at y = 75.
    cairo_pattern_add_color_stop_rgba(p, 0.75, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    // A corner radius of half the width makes the ends fully round, and the 1 pixel inset at top
    // and bottom keeps the shape off the picture's edge.
    Paint::roundRect(cr, w / 2 - width / 2, 1, width, h - 2, width / 2);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // cairo_set_source took its own reference to the pattern, so this only gives up ours; without
    // it each call would leak a pattern.
    cairo_pattern_destroy(p);
}

}  // namespace

// Registers a painter for each texture the emitters name. Folder and file name must agree with the
// emitter: textureFileName carries no folder, and each picture is registered in the folder of the
// property list that uses it. The painters take their size from the canvas they are handed.
void ParticleWriter::registerTextures(ImageRegistry& reg) {
    // The far rain gets the thinner, fainter streak; the drop below is wider and fully opaque at
    // its peak, for the larger and faster particles of rain2.
    reg.add("external/effect/rain/rain_streak.png", [](Canvas& c) { streak(c, 2.2, 0.9); });
    reg.add("external/effect/rain/rain_drop.png", [](Canvas& c) { streak(c, 3.2, 1.0); });
    reg.add("external/effect/newRecord/confetti.png", [](Canvas& c) {
        // The margins are 4 at the sides and 7 above and below, so a square picture gives a piece
        // wider than high: 32 by 32 would leave 24 by 18. White is tinted by the emitter, whose
        // channels of 0.6 with a variance of 0.4 range from 0.2 to 1.
        Paint::roundRect(c.cr(), 4, 7, c.width() - 8, c.height() - 14, 2);
        Paint::fill(c.cr(), pal::white);
    });
    reg.add("external/effect/bar/spark.png", [](Canvas& c) {
        // The width serves for both axes, so the picture has to be square for the spark to sit in
        // its middle.
        double w = c.width();
        // The glow goes down first, so the crisp star lies on top of it.
        Paint::glow(c.cr(), w / 2, w / 2, w / 2, pal::white);
        // The four tips reach to 1 pixel from the edge, while the inner radius of 2.5 makes the
        // rays thin.
        Paint::star(c.cr(), w / 2, w / 2, w / 2 - 1, 2.5, 4, 0);
        Paint::fill(c.cr(), pal::white);
    });
}

// Writes each emitter below outDir. A failure is reported and remembered, but the loop goes on, so
// one bad path doesn't stop the other files; the result is true only if all were written.
bool ParticleWriter::writeAll(const std::string& outDir) {
    bool ok = true;
    for (const Emitter& e : emitters()) {
        std::filesystem::path file = std::filesystem::path(outDir) / e.path;
        std::error_code ec;
        // This overload reports through ec instead of throwing. The code is not looked at, because
        // a folder that could not be made shows up as a failed fopen just below.
        std::filesystem::create_directories(file.parent_path(), ec);
        std::string text = plist(e);
        // Binary mode writes the newlines as they are, and an existing file is replaced.
        FILE* out = std::fopen(file.c_str(), "wb");
        // If the file did not open, the && stops before fwrite and written is false. A short write
        // counts as a failure too.
        bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
        // fclose comes first in the condition so that the file is closed even after a failed
        // write. Its result counts because buffered data may only reach the disk here, and a full
        // disk can show up this late.
        if (out) written = std::fclose(out) == 0 && written;
        if (!written) {
            std::fprintf(stderr, "content: cannot write %s\n", file.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace content
