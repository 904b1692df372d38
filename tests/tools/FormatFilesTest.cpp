// The files in the formats the renderer reads: BMFont text fonts with their pages, particle property
// lists with their textures, and the logo's JSON skeleton with its text atlas.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "ResourceTree.h"

namespace content_test {
namespace {

// key=value pairs of one BMFont line ("file" values are quoted).
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    // The quoted form is tried first, so a value with spaces stays whole: file="a b.png" gives "a
    // b.png" with its quotes, where \S+ alone would stop after the a.
    static const std::regex kv(R"re((\w+)=("[^"]*"|\S+))re");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), kv); it != std::sregex_iterator(); ++it) {
        std::string v = (*it)[2];
        // The size check matters because \S+ can match a lone quote, and v.size() - 2 would then
        // wrap around.
        if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
        out[(*it)[1]] = v;
    }
    return out;
}

TEST(BitmapFonts, EachFontHasItsPageAndCoversWhatTheGameWrites) {
    for (const char* name :
         {"coin", "score", "best", "indicator_num", "minigame", "minigame_num", "rank_num"}) {
        SCOPED_TRACE(name);
        auto lines = readLines(resourceRoot() / "fonts" / (std::string(name) + ".fnt"));
        // Blank lines are already dropped, so indexes 0 to 3 are the info, common, page and count
        // lines and glyphs start at 4. This guards those fixed indexes and demands at least one
        // glyph.
        ASSERT_GT(lines.size(), 4u);
        ASSERT_EQ(lines[0].rfind("info ", 0), 0u);
        ASSERT_EQ(lines[1].rfind("common ", 0), 0u);
        auto common = fields(lines[1]);
        // A missing key reads as an empty string through operator[], and std::stoi throws on that,
        // so an absent number fails the test instead of counting as 0.
        int scaleW = std::stoi(common["scaleW"]), scaleH = std::stoi(common["scaleH"]);
        EXPECT_EQ(common["pages"], "1");
        EXPECT_GT(std::stoi(common["lineHeight"]), 0);
        auto page = fields(lines[2]);
        auto png = readPngHeader(resourceRoot() / "fonts" / page["file"]);
        ASSERT_TRUE(png) << page["file"];
        EXPECT_EQ(png->width, scaleW);
        EXPECT_EQ(png->height, scaleH);
        std::set<int> ids;
        int declared = std::stoi(fields(lines[3])["count"]);
        // Each remaining line is taken as a glyph. A section of another kind after the glyphs
        // would lack x and make std::stoi throw.
        for (size_t i = 4; i < lines.size(); ++i) {
            auto c = fields(lines[i]);
            int x = std::stoi(c["x"]), y = std::stoi(c["y"]), w = std::stoi(c["width"]),
                h = std::stoi(c["height"]);
            // Cells may touch the far edges: on a page 256 wide, x=200 with width=56 passes and
            // width=57 fails. Empty cells pass too, as a space may have nothing to draw.
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= scaleW && y + h <= scaleH) << lines[i];
            EXPECT_GT(std::stoi(c["xadvance"]), 0) << lines[i];
            ids.insert(std::stoi(c["id"]));
        }
        // The set merges repeated ids, so a duplicate glyph shows up here as a total below the
        // declared count.
        EXPECT_EQ(static_cast<int>(ids.size()), declared);
        for (char ch : std::string("0123456789+-x/:%. ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
            EXPECT_TRUE(ids.count(static_cast<unsigned char>(ch))) << "missing '" << ch << "'";
    }
}

TEST(Particles, EachEmitterHasTheUsualKeysAndItsTexture) {
    const char* required[] = {"maxParticles",
                              "duration",
                              "emitterType",
                              "angle",
                              "angleVariance",
                              "speed",
                              "speedVariance",
                              "gravityx",
                              "gravityy",
                              "sourcePositionx",
                              "sourcePositiony",
                              "sourcePositionVariancex",
                              "sourcePositionVariancey",
                              "particleLifespan",
                              "particleLifespanVariance",
                              "startParticleSize",
                              "finishParticleSize",
                              "rotationStart",
                              "rotationEnd",
                              "startColorRed",
                              "startColorAlpha",
                              "startColorVarianceRed",
                              "finishColorRed",
                              "finishColorAlpha",
                              "finishColorVarianceAlpha",
                              "blendFuncSource",
                              "blendFuncDestination",
                              "maxRadius",
                              "minRadius",
                              "rotatePerSecond",
                              "textureFileName"};
    for (const char* rel : {"external/effect/rain/rain1.plist", "external/effect/rain/rain2.plist",
                            "external/effect/newRecord/newR.plist", "external/effect/bar/bar.plist"}) {
        SCOPED_TRACE(rel);
        std::string text = readFile(resourceRoot() / rel);
        ASSERT_NE(text.find("<plist"), std::string::npos);
        std::map<std::string, std::string> values;
        // The \2 makes the closing tag match the opening one. Only keys followed directly by a
        // real, integer or string are collected, so a required key holding another type is
        // reported as missing.
        static const std::regex entry(R"re(<key>(\w+)</key>\s*<(real|integer|string)>([^<]*)</\2>)re");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator();
             ++it)
            values[(*it)[1]] = (*it)[3];
        // Uses count() because operator[] would insert the key being looked for and hide its
        // absence.
        for (const char* k : required) EXPECT_TRUE(values.count(k)) << k;
        EXPECT_GT(std::stod(values["maxParticles"]), 0);
        EXPECT_GT(std::stod(values["particleLifespan"]), 0);
        // The texture name is resolved against the property list's own folder, so rain1.plist
        // looks in external/effect/rain.
        auto texture = std::filesystem::path(rel).parent_path() / values["textureFileName"];
        EXPECT_TRUE(readPngHeader(resourceRoot() / texture)) << texture;
    }
}

// One picture's rectangle on the atlas page, filled from two separate lines. It starts as zeros,
// so a region whose size line is missing fails the w > 0 check.
struct AtlasRegion {
    int x, y, w, h;
};

TEST(LogoSkeleton, AtlasRegionsFitTheirPageAndEveryAttachmentHasOne) {
    auto lines = readLines(resourceRoot() / "external/common/logo5.atlas");
    ASSERT_GT(lines.size(), 5u);
    auto page = readPngHeader(resourceRoot() / "external/common" / lines[0]);
    ASSERT_TRUE(page) << lines[0];
    int pw = 0, ph = 0;
    ASSERT_EQ(std::sscanf(lines[1].c_str(), "size: %d,%d", &pw, &ph), 2);
    EXPECT_EQ(pw, page->width);
    EXPECT_EQ(ph, page->height);
    std::map<std::string, AtlasRegion> regions;
    std::string current;
    for (size_t i = 5; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        // Reading l[0] relies on readLines dropping empty lines. A line without indentation opens
        // a region, and the indented lines after it belong to that region.
        if (l[0] != ' ') {
            current = l;
            regions[current] = {};
        } else if (std::sscanf(l.c_str(), "  xy: %d, %d", &regions[current].x, &regions[current].y) == 2) {
        } else {
            // Lines with another label fail at the literal text and leave w and h untouched, so
            // further properties of a region are passed over.
            std::sscanf(l.c_str(), "  size: %d, %d", &regions[current].w, &regions[current].h);
        }
    }
    // Without this, an empty map would let the loop below pass with nothing checked.
    ASSERT_FALSE(regions.empty());
    for (const auto& [name, r] : regions) {
        EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= pw && r.y + r.h <= ph) << name;
    }

    rapidjson::Document doc;
    std::string json = readFile(resourceRoot() / "external/common/logo5.json");
    // Must stop the test here, since the member lookups below need a parsed object.
    ASSERT_FALSE(doc.Parse(json.c_str()).HasParseError());
    ASSERT_TRUE(doc.HasMember("skeleton") && doc.HasMember("bones") && doc.HasMember("slots"));
    std::set<std::string> bones, slots;
    for (const auto& b : doc["bones"].GetArray()) {
        if (b.HasMember("parent")) {
            // The bone's own name is inserted after this check, so a parent has to stand earlier
            // in the array, and a bone that names itself as parent fails.
            EXPECT_TRUE(bones.count(b["parent"].GetString())) << "parent before child";
        }
        bones.insert(b["name"].GetString());
    }
    const auto& skin = doc["skins"]["default"];
    for (const auto& s : doc["slots"].GetArray()) {
        std::string slot = s["name"].GetString(), attachment = s["attachment"].GetString();
        slots.insert(slot);
        EXPECT_TRUE(bones.count(s["bone"].GetString())) << slot;
        // Asserted rather than expected, because the next line indexes the skin by this slot and
        // needs the member to exist.
        ASSERT_TRUE(skin.HasMember(slot.c_str())) << slot;
        EXPECT_TRUE(skin[slot.c_str()].HasMember(attachment.c_str())) << slot;
        // The attachment name doubles as the region name, which ties the JSON to the atlas read
        // above.
        EXPECT_TRUE(regions.count(attachment)) << attachment << " has no atlas region";
        EXPECT_EQ(std::string(s["color"].GetString()).size(), 8u);
    }
}

TEST(LogoSkeleton, LogoAnimationLastsTwoSecondsOrSoAndNamesRealBonesAndSlots) {
    rapidjson::Document doc;
    std::string json = readFile(resourceRoot() / "external/common/logo5.json");
    ASSERT_FALSE(doc.Parse(json.c_str()).HasParseError());
    ASSERT_TRUE(doc["animations"].HasMember("logo"));
    std::set<std::string> bones, slots;
    for (const auto& b : doc["bones"].GetArray()) bones.insert(b["name"].GetString());
    for (const auto& s : doc["slots"].GetArray()) slots.insert(s["name"].GetString());
    const auto& logo = doc["animations"]["logo"];
    // Shared by both loops below through scan, so it ends as the latest key time over the bone and
    // slot timelines.
    double end = 0;
    auto scan = [&](const rapidjson::Value& timelines) {
        for (const auto& tl : timelines.GetObject()) {
            // Starting below zero lets a first key at time 0 pass. Equal neighbouring times pass
            // as well; 0, 0.5, 0.4 fails at the last key.
            double last = -1;
            for (const auto& key : tl.value.GetArray()) {
                double t = key["time"].GetDouble();
                EXPECT_GE(t, last) << "keys out of order";
                last = t;
                end = std::max(end, t);
            }
        }
    };
    for (const auto& b : logo["bones"].GetObject()) {
        EXPECT_TRUE(bones.count(b.name.GetString())) << b.name.GetString();
        scan(b.value);
    }
    for (const auto& s : logo["slots"].GetObject()) {
        EXPECT_TRUE(slots.count(s.name.GetString())) << s.name.GetString();
        scan(s.value);
    }
    // An animation without keys leaves end at 0 and fails here.
    EXPECT_GE(end, 1.5);
    EXPECT_LE(end, 2.5);
}

TEST(Sounds, EveryEffectIsAShortMp3AndTheMusicLoopsForHalfAMinute) {
    for (const std::string& name :
         readLines(std::filesystem::path(VT_SOURCE_DIR) / "tests/tools/content-files.txt")) {
        if (!name.ends_with(".mp3")) continue;
        auto mp3 = readMp3(resourceRoot() / name);
        // readMp3 gives nothing for a bad frame header or a file without a whole frame. The
        // assertion then ends the test, so later names in the list go unchecked.
        ASSERT_TRUE(mp3) << name << " is not a clean MP3 stream";
        if (name == "music/music_bg.mp3") {
            EXPECT_GE(mp3->seconds, 30.0);
        } else {
            EXPECT_LE(mp3->seconds, 4.0) << name;
        }
        // Applies to the music as well. At 44100 Hz an MPEG-1 frame lasts 1152 / 44100, about
        // 0.026 s, so a sound needs at least two frames.
        EXPECT_GE(mp3->seconds, 0.05) << name;
    }
}

}  // namespace
}  // namespace content_test
