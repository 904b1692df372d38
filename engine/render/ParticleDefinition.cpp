/*
 * Turns a property list into emitter settings. load resolves the file through FileUtils and hands
 * its text and folder to parse, which fills a local definition and copies it over the object only
 * after the last check, so a failed read leaves the old settings as they were. The small readers
 * above parse give a fallback for a missing key; a number out of range also gets the fallback, but
 * its key goes into g_badKey. parse clears that before the first read and tests it after the last.
 */
#include "engine/render/ParticleDefinition.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/base/Report.h"
#include "engine/files/FileUtils.h"

namespace vt {
namespace {
// No emitter of ours comes near these; past them a file asks for gigabytes or minutes of frames.
constexpr double kMaxNumber = 1e6;
// 1,048,576 bytes. The limit also keeps the size within the 32-bit length that plist_from_memory
// takes.
constexpr size_t kMaxFileBytes = 1u << 20;

// The key of the first number that was not finite or past kMaxNumber, "" while none was.
thread_local std::string g_badKey;

// libplist's own copy asserts (aborts) on a string holding a NUL byte, which a damaged file can have;
// the pointer form does not.
std::string stringValue(plist_t node) {
    // The characters belong to the node, so they are copied out before parse frees the tree.
    // Passing the length keeps NUL bytes in the copy, which is how text can notice them.
    uint64_t length = 0;
    const char* s = plist_get_string_ptr(node, &length);
    return s ? std::string(s, static_cast<size_t>(length)) : "";
}

// Numbers come as <real>, <integer> (negative ones too) or, in older files, <string>.
double rawNumber(plist_t node, double fallback) {
    switch (plist_get_node_type(node)) {
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            return v;
        }
        case PLIST_UINT: {
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            // A negative integer comes back wrapped: -5 reads as 18446744073709551611. The signed
            // cast restores it; without it the value would be past kMaxNumber and the file
            // refused.
            return static_cast<double>(static_cast<int64_t>(v));
        }
        case PLIST_BOOLEAN: {
            uint8_t v = 0;
            plist_get_bool_val(node, &v);
            return v ? 1.0 : 0.0;
        }
        case PLIST_STRING: {
            const std::string s = stringValue(node);
            // Only an empty string gives the fallback. strtod reads as far as it can, so "12px" is
            // 12 and "abc" is 0.
            return s.empty() ? fallback : std::strtod(s.c_str(), nullptr);
        }
        default:
            return fallback;
    }
}

float number(plist_t dict, const char* key, float fallback) {
    plist_t node = plist_dict_get_item(dict, key);
    if (!node) return fallback;
    const double v = rawNumber(node, fallback);
    // NaN needs the separate finite test, because its comparison with kMaxNumber is false.
    if (!std::isfinite(v) || std::fabs(v) > kMaxNumber) {
        // Only the first bad key is kept, for the error message. Carrying on with the fallback
        // lets parse reach its single plist_free.
        if (g_badKey.empty()) g_badKey = key;
        return fallback;
    }
    return static_cast<float>(v);
}

std::string text(plist_t dict, const char* key) {
    plist_t node = plist_dict_get_item(dict, key);
    // A value of another type counts as missing.
    if (!node || plist_get_node_type(node) != PLIST_STRING) return "";
    const std::string out = stringValue(node);
    // A name cut at a NUL is not the name the file gave.
    return out.find('\0') == std::string::npos ? out : "";
}

// Reads four keys, so the prefix "startColor" gives "startColorRed" and so on. Each channel falls
// back by itself.
Color4F color(plist_t dict, const std::string& prefix, const Color4F& fallback) {
    return {number(dict, (prefix + "Red").c_str(), fallback.r),
            number(dict, (prefix + "Green").c_str(), fallback.g),
            number(dict, (prefix + "Blue").c_str(), fallback.b),
            number(dict, (prefix + "Alpha").c_str(), fallback.a)};
}
}  // namespace

bool ParticleDefinition::parse(const std::string& source, const std::string& folder, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (source.empty()) return fail("empty file");
    if (source.size() > kMaxFileBytes) return fail("longer than 1 MB");
    plist_t root = nullptr;
    // root stays null when the data cannot be parsed, which is the failure tested next.
    plist_from_memory(source.data(), static_cast<uint32_t>(source.size()), &root);
    if (!root) return fail("not a property list");
    if (plist_get_node_type(root) != PLIST_DICT) {
        plist_free(root);
        return fail("the property list is not a dictionary");
    }
    ParticleDefinition d;
    // The key outlives a call on the same thread, so one left by an earlier file would make this
    // one fail.
    g_badKey.clear();
    // number has already bounded the value to a million, so the cast fits an int. Fractions are
    // dropped: 0.5 becomes 0 and is refused below.
    d.maxParticles = static_cast<int>(number(root, "maxParticles", 0));
    d.duration = number(root, "duration", -1);
    d.angle = number(root, "angle", 0);
    d.angleVariance = number(root, "angleVariance", 0);
    d.life = number(root, "particleLifespan", 0);
    d.lifeVariance = number(root, "particleLifespanVariance", 0);
    Color4F none{0, 0, 0, 0};
    d.startColor = color(root, "startColor", {1, 1, 1, 1});
    d.startColorVariance = color(root, "startColorVariance", none);
    // Must follow startColor: without a finish colour the particle keeps its start colour, apart
    // from the variances. rotationEnd relies on startSpin in the same way.
    d.endColor = color(root, "finishColor", d.startColor);
    d.endColorVariance = color(root, "finishColorVariance", none);
    d.startSize = number(root, "startParticleSize", 0);
    d.startSizeVariance = number(root, "startParticleSizeVariance", 0);
    d.endSize = number(root, "finishParticleSize", SAME_AS_START);
    d.endSizeVariance = number(root, "finishParticleSizeVariance", 0);
    d.startSpin = number(root, "rotationStart", 0);
    d.startSpinVariance = number(root, "rotationStartVariance", 0);
    d.endSpin = number(root, "rotationEnd", d.startSpin);
    d.endSpinVariance = number(root, "rotationEndVariance", 0);
    d.sourcePosition = {number(root, "sourcePositionx", 0), number(root, "sourcePositiony", 0)};
    d.sourcePositionVariance = {number(root, "sourcePositionVariancex", 0),
                                number(root, "sourcePositionVariancey", 0)};
    // Only exactly 1 selects radius mode; other values mean gravity.
    d.mode = number(root, "emitterType", 0) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    d.gravity = {number(root, "gravityx", 0), number(root, "gravityy", 0)};
    d.speed = number(root, "speed", 0);
    d.speedVariance = number(root, "speedVariance", 0);
    d.radialAcceleration = number(root, "radialAcceleration", 0);
    d.radialAccelerationVariance = number(root, "radialAccelVariance", 0);
    d.tangentialAcceleration = number(root, "tangentialAcceleration", 0);
    d.tangentialAccelerationVariance = number(root, "tangentialAccelVariance", 0);
    d.rotationIsDir = number(root, "rotationIsDir", 0) != 0;
    // Particles start at the file's maxRadius and move to its minRadius. A missing minRadius is 0,
    // the centre, and not SAME_AS_START.
    d.startRadius = number(root, "maxRadius", 0);
    d.startRadiusVariance = number(root, "maxRadiusVariance", 0);
    d.endRadius = number(root, "minRadius", 0);
    d.endRadiusVariance = number(root, "minRadiusVariance", 0);
    d.rotatePerSecond = number(root, "rotatePerSecond", 0);
    d.rotatePerSecondVariance = number(root, "rotatePerSecondVariance", 0);
    // Through a signed integer: a negative float cast straight to unsigned is undefined.
    const auto blendFactor = [&](const char* key, uint32_t fallback) {
        return static_cast<uint32_t>(static_cast<int64_t>(number(root, key, static_cast<float>(fallback))));
    };
    d.blend = {blendFactor("blendFuncSource", BlendFunc::SRC_ALPHA),
               blendFactor("blendFuncDestination", BlendFunc::ONE_MINUS_SRC_ALPHA)};
    std::string texture = text(root, "textureFileName");
    // An absolute path is used as it stands. Otherwise folder "fx/" and name "dot.png" give
    // "fx/dot.png".
    if (!texture.empty()) d.texturePath = texture[0] == '/' ? texture : folder + texture;
    d.hasEmbeddedTexture =
        plist_dict_get_item(root, "textureImageData") != nullptr && !text(root, "textureImageData").empty();
    float rate = number(root, "emissionRate", 0);
    // Without a positive rate, the emitter is paced to fill up in one lifetime: 200 particles
    // living 2 seconds give 100 a second. With no life either the rate is 0, and
    // ParticleSystem::update then emits nothing.
    d.emissionRate = rate > 0 ? rate : d.life > 0 ? static_cast<float>(d.maxParticles) / d.life : 0;
    plist_free(root);
    if (!g_badKey.empty()) {
        if (error) *error = g_badKey + " is not a finite number within a million";
        return false;
    }
    if (d.maxParticles <= 0) return fail("maxParticles is missing or not positive");
    if (d.maxParticles > kMaxParticles) return fail("maxParticles is over 10000");
    *this = d;
    return true;
}

bool ParticleDefinition::load(const std::string& file) {
    // Full paths already complained about, kept for the whole run so that an effect created again
    // and again logs its bad file once.
    static std::set<std::string> reported;
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(file);
    if (full.empty()) return false;  // FileUtils has said so
    size_t slash = full.find_last_of('/');
    std::string error;
    // The folder keeps its trailing slash, as parse expects: "a/b/fire.plist" gives "a/b/".
    if (parse(files->getStringFromFile(full), slash == std::string::npos ? "" : full.substr(0, slash + 1),
              &error))
        return true;
    if (reported.insert(full).second) report("bad particle file %s: %s", full.c_str(), error.c_str());
    return false;
}

}  // namespace vt
