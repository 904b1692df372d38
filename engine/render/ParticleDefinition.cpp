#include "engine/render/ParticleDefinition.h"

#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/base/Report.h"
#include "engine/files/FileUtils.h"

namespace vt {
namespace {
// Numbers come as <real>, <integer> (negative ones too) or, in older files, <string>.
float number(plist_t dict, const char* key, float fallback) {
    plist_t node = plist_dict_get_item(dict, key);
    if (!node) return fallback;
    switch (plist_get_node_type(node)) {
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            return static_cast<float>(v);
        }
        case PLIST_UINT: {
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            return static_cast<float>(static_cast<int64_t>(v));
        }
        case PLIST_BOOLEAN: {
            uint8_t v = 0;
            plist_get_bool_val(node, &v);
            return v ? 1.0f : 0.0f;
        }
        case PLIST_STRING: {
            char* s = nullptr;
            plist_get_string_val(node, &s);
            float v = s ? std::strtof(s, nullptr) : fallback;
            std::free(s);
            return v;
        }
        default:
            return fallback;
    }
}

std::string text(plist_t dict, const char* key) {
    plist_t node = plist_dict_get_item(dict, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING) return "";
    char* s = nullptr;
    plist_get_string_val(node, &s);
    std::string out = s ? s : "";
    std::free(s);
    return out;
}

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
    plist_t root = nullptr;
    plist_from_memory(source.data(), static_cast<uint32_t>(source.size()), &root);
    if (!root) return fail("not a property list");
    if (plist_get_node_type(root) != PLIST_DICT) {
        plist_free(root);
        return fail("the property list is not a dictionary");
    }
    ParticleDefinition d;
    d.maxParticles = static_cast<int>(number(root, "maxParticles", 0));
    d.duration = number(root, "duration", -1);
    d.angle = number(root, "angle", 0);
    d.angleVariance = number(root, "angleVariance", 0);
    d.life = number(root, "particleLifespan", 0);
    d.lifeVariance = number(root, "particleLifespanVariance", 0);
    Color4F none{0, 0, 0, 0};
    d.startColor = color(root, "startColor", {1, 1, 1, 1});
    d.startColorVariance = color(root, "startColorVariance", none);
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
    d.mode = number(root, "emitterType", 0) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    d.gravity = {number(root, "gravityx", 0), number(root, "gravityy", 0)};
    d.speed = number(root, "speed", 0);
    d.speedVariance = number(root, "speedVariance", 0);
    d.radialAcceleration = number(root, "radialAcceleration", 0);
    d.radialAccelerationVariance = number(root, "radialAccelVariance", 0);
    d.tangentialAcceleration = number(root, "tangentialAcceleration", 0);
    d.tangentialAccelerationVariance = number(root, "tangentialAccelVariance", 0);
    d.rotationIsDir = number(root, "rotationIsDir", 0) != 0;
    d.startRadius = number(root, "maxRadius", 0);
    d.startRadiusVariance = number(root, "maxRadiusVariance", 0);
    d.endRadius = number(root, "minRadius", 0);
    d.endRadiusVariance = number(root, "minRadiusVariance", 0);
    d.rotatePerSecond = number(root, "rotatePerSecond", 0);
    d.rotatePerSecondVariance = number(root, "rotatePerSecondVariance", 0);
    d.blend = {static_cast<uint32_t>(number(root, "blendFuncSource", BlendFunc::SRC_ALPHA)),
               static_cast<uint32_t>(number(root, "blendFuncDestination", BlendFunc::ONE_MINUS_SRC_ALPHA))};
    std::string texture = text(root, "textureFileName");
    if (!texture.empty()) d.texturePath = texture[0] == '/' ? texture : folder + texture;
    d.hasEmbeddedTexture =
        plist_dict_get_item(root, "textureImageData") != nullptr && !text(root, "textureImageData").empty();
    float rate = number(root, "emissionRate", 0);
    d.emissionRate = rate > 0 ? rate : d.life > 0 ? static_cast<float>(d.maxParticles) / d.life : 0;
    plist_free(root);
    if (d.maxParticles <= 0) return fail("maxParticles is missing or not positive");
    *this = d;
    return true;
}

bool ParticleDefinition::load(const std::string& file) {
    static std::set<std::string> reported;
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(file);
    if (full.empty()) return false;  // FileUtils has said so
    size_t slash = full.find_last_of('/');
    std::string error;
    if (parse(files->getStringFromFile(full), slash == std::string::npos ? "" : full.substr(0, slash + 1),
              &error))
        return true;
    if (reported.insert(full).second) report("bad particle file %s: %s", full.c_str(), error.c_str());
    return false;
}

}  // namespace vt
