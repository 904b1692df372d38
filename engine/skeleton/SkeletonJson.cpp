// JSON skeleton reader. Two skin layouts are accepted: an object of skins by name, and an array of
// {"name", "attachments"} objects. Angles stay in the file's counter-clockwise degrees.
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/files/JsonText.h"

namespace vt::skeleton {
namespace {

using Value = rapidjson::Value;

// Turns skeleton text into a SkeletonData through a Reader that lives for one call. Bones are read
// first, then slots, skins and animations, because each stage resolves names against lists filled
// earlier. The stages return false at the first hard error, whose message is handed out with a
// null result, while content that can be read past is noted as a warning. Lengths are scaled as
// they are read, and region attachments get their quad corners and texture coordinates worked out
// here from the atlas.
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// A skeleton is a few kilobytes and nests about six levels; these leave ample room.
constexpr JsonLimits kLimits{32u << 20, 64};
// Lengths, angles and scales beyond this are a damaged file, not a drawing.
constexpr double kMaxMagnitude = 1e6;
// A key later than this would keep the logo (and the loading scene) running for good.
constexpr float kMaxKeyTime = 600;

// The quad of a region attachment: the packed part of the picture inside its untrimmed box, scaled to the
// attachment's size, turned and moved to its place on the bone.
void placeRegion(RegionAttachment& a, const AtlasRegion& region, const AtlasPage& page) {
    a.page = region.page;
    float ow = static_cast<float>(region.originalWidth), oh = static_cast<float>(region.originalHeight);
    // Skeleton units per pixel of the untrimmed picture, with the attachment's own scale folded
    // in. An original size of zero gives 0 instead of a division by zero.
    float sx = ow > 0 ? a.width / ow * a.scaleX : 0, sy = oh > 0 ? a.height / oh * a.scaleY : 0;
    // The offsets shift the packed part inside the untrimmed box, which is centred on the origin;
    // offsetY counts from the bottom, since y runs up here. With a.width 100, scaleX 1,
    // originalWidth 50, offsetX 5 and region.width 40, sx is 2, x1 is -50 + 10 = -40 and x2 is -40
    // + 80 = 40.
    float x1 = -a.width / 2 * a.scaleX + static_cast<float>(region.offsetX) * sx;
    float y1 = -a.height / 2 * a.scaleY + static_cast<float>(region.offsetY) * sy;
    float x2 = x1 + static_cast<float>(region.width) * sx, y2 = y1 + static_cast<float>(region.height) * sy;
    float local[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
    float r = a.rotation * kDegToRad, cr = std::cos(r), sr = std::sin(r);
    // Turn first, then move: the rotation is about the centre of the attachment's box, so adding
    // a.x and a.y before it would swing the quad around the bone's origin instead.
    for (int i = 0; i < 8; i += 2) {
        a.corners[i] = local[i] * cr - local[i + 1] * sr + a.x;
        a.corners[i + 1] = local[i] * sr + local[i + 1] * cr + a.y;
    }
    // A page without a known size counts as 1 pixel, which keeps the divisions below defined.
    float pw = page.width > 0 ? static_cast<float>(page.width) : 1;
    float ph = page.height > 0 ? static_cast<float>(page.height) : 1;
    float u = static_cast<float>(region.x) / pw, v = static_cast<float>(region.y) / ph;
    // The region's width and height describe the upright picture, so a turned region covers a
    // swapped box on the page: a 40 × 20 picture takes up 20 across and 40 down.
    float packedW = static_cast<float>(region.rotate ? region.height : region.width);
    float packedH = static_cast<float>(region.rotate ? region.width : region.height);
    float u2 = u + packedW / pw, v2 = v + packedH / ph;
    if (region.rotate) {
        // Packed turned 90° counter-clockwise: the picture's bottom edge runs up the packed box's right side.
        float uvs[8] = {u2, v2, u2, v, u, v, u, v2};
        std::copy(uvs, uvs + 8, a.uvs);
    } else {
        // Same corner order as local. Since v grows downwards on the page, the two bottom corners
        // take the larger value, v2.
        float uvs[8] = {u, v2, u2, v2, u2, v, u, v};
        std::copy(uvs, uvs + 8, a.uvs);
    }
}

// Carries the state of a single read. The first error and the set of warnings already given are
// not reset by read(), so use a new Reader for each text.
class Reader {
public:
    // The atlas and the warnings list are held, not copied, and must outlive the Reader. A null
    // warnings pointer means that nobody wants them.
    Reader(const Atlas& atlas, float scale, std::vector<std::string>* warnings)
        : atlas_(atlas), scale_(scale), warnings_(warnings) {}

    std::shared_ptr<SkeletonData> read(const std::string& json, std::string* error);

private:
    // Keeps only the first message, the one nearest the cause, so callers further up may fail
    // again without hiding it. The constant false lets a check end with "return fail(...)".
    bool fail(const std::string& what) {
        if (error_.empty()) error_ = what;
        return false;
    }
    // insert() reports whether the text is new, so a warning repeated for many attachments or keys
    // is listed once.
    void warn(const std::string& what) {
        if (warnings_ && warned_.insert(what).second) warnings_->push_back(what);
    }

    // A number member, or the default when absent; false for any other type.
    bool number(const Value& object, const char* key, float fallback, float& out, const std::string& where) {
        auto it = object.FindMember(key);
        if (it == object.MemberEnd()) {
            out = fallback;
            return true;
        }
        // A JSON null is an error here, whereas string() treats it as an absent member.
        if (!it->value.IsNumber()) return fail(where + "." + key + " is not a number");
        return finite(it->value.GetDouble(), out, where + "." + key);
    }
    // The range is checked on the double, before narrowing, and both limits are included: 1000000
    // passes and 1000001 fails. scale_ is applied later by the callers, so the limit holds for the
    // file's values and not for the scaled ones.
    bool finite(double value, float& out, const std::string& where) {
        if (!std::isfinite(value) || std::fabs(value) > kMaxMagnitude)
            return fail(where + " is out of range: " + std::to_string(value));
        out = static_cast<float>(value);
        return true;
    }
    // An optional member that is absent or null succeeds and leaves out untouched. Callers rely on
    // this by putting the default into out beforehand, as readAttachment does for type, name and
    // path.
    bool string(const Value& object, const char* key, std::string& out, const std::string& where,
                bool required) {
        auto it = object.FindMember(key);
        if (it == object.MemberEnd() || it->value.IsNull()) {
            if (required) return fail(where + " has no " + key);
            return true;
        }
        if (!it->value.IsString()) return fail(where + "." + key + " is not a string");
        // The length is passed along so that a zero character inside the JSON string does not cut
        // it short.
        out.assign(it->value.GetString(), it->value.GetStringLength());
        return true;
    }
    bool color(const Value& object, const char* key, Color4F& out, const std::string& where);
    bool curve(const Value& key, Curve& out, const std::string& where);

    bool readBones(const Value& root);
    bool readSlots(const Value& root);
    bool readSkins(const Value& root);
    bool readSkin(const std::string& name, const Value& slots);
    bool readAttachment(Skin& skin, int slot, const std::string& name, const Value& map,
                        const std::string& where);
    bool readAnimation(const std::string& name, const Value& map);
    bool readKeys(const Value& keys, Timeline& timeline, const std::string& where);

    const Atlas& atlas_;
    float scale_;
    std::vector<std::string>* warnings_;
    std::set<std::string> warned_;
    std::string error_;
    std::shared_ptr<SkeletonData> data_;
};

// An absent or empty colour succeeds and leaves out at the value the caller gave it.
bool Reader::color(const Value& object, const char* key, Color4F& out, const std::string& where) {
    std::string text;
    if (!string(object, key, text, where, false)) return false;
    if (text.empty()) return true;
    // The digits are checked before strtol sees them, because strtol would quietly accept signs
    // and blanks and turn other text into 0.
    if ((text.size() != 8 && text.size() != 6) ||
        text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return fail(where + "." + key + " is not a colour rrggbbaa: \"" + text + "\"");
    // Alpha starts at 1 and keeps that value when only six digits are given: "ff8000" becomes 1,
    // 128/255 (about 0.5), 0, 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i)
        channels[i] = static_cast<float>(std::strtol(text.substr(i * 2, 2).c_str(), nullptr, 16)) / 255.0f;
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// The result is reset first, so a key without a "curve" member, or with a form that is only warned
// about, ends up with a default Curve.
bool Reader::curve(const Value& key, Curve& out, const std::string& where) {
    out = Curve();
    auto it = key.FindMember("curve");
    if (it == key.MemberEnd()) return true;
    const Value& c = it->value;
    // Two control points in the order x1, y1, x2, y2. In the single-number form a missing c2, c3
    // or c4 falls back to the same values, so "curve": 0.25 with "c3": 0.75 gives (0.25, 0) and
    // (0.75, 1).
    float points[4] = {0, 0, 1, 1};
    if (c.IsString()) {
        std::string name = c.GetString();
        if (name == "stepped") {
            out.type = Curve::Type::STEPPED;
        } else if (name != "linear") {
            warn(where + ": unknown curve \"" + name + "\", taken as linear");
        }
        return true;
    }
    if (c.IsArray() && c.Size() == 4) {
        for (rapidjson::SizeType i = 0; i < 4; ++i) {
            if (!c[i].IsNumber()) return fail(where + ".curve holds a non-number");
            if (!finite(c[i].GetDouble(), points[i], where + ".curve")) return false;
        }
    } else if (c.IsNumber()) {
        // One number, with the other three control values beside it as c2, c3, c4.
        if (!finite(c.GetDouble(), points[0], where + ".curve")) return false;
        if (!number(key, "c2", 0, points[1], where) || !number(key, "c3", 1, points[2], where) ||
            !number(key, "c4", 1, points[3], where))
            return false;
    } else {
        warn(where + ": a curve of an unsupported form, taken as linear");
        return true;
    }
    out.type = Curve::Type::BEZIER;
    // Holding the x values within 0 to 1 keeps time from running backwards along the curve, so
    // each moment has one value. The y values stay free, which lets a movement overshoot its
    // target.
    out.cx1 = std::clamp(points[0], 0.0f, 1.0f), out.cy1 = points[1];
    out.cx2 = std::clamp(points[2], 0.0f, 1.0f), out.cy2 = points[3];
    return true;
}

bool Reader::readBones(const Value& root) {
    auto it = root.FindMember("bones");
    if (it == root.MemberEnd() || !it->value.IsArray()) return fail("no \"bones\" array");
    const Value& bones = it->value;
    for (rapidjson::SizeType i = 0; i < bones.Size(); ++i) {
        const Value& map = bones[i];
        std::string where = "bones[" + std::to_string(i) + "]";
        if (!map.IsObject()) return fail(where + " is not an object");
        BoneData bone;
        std::string parent;
        if (!string(map, "name", bone.name, where, true) || !string(map, "parent", parent, where, false))
            return false;
        // The bone is not in the list yet, so this search sees only earlier ones. Unique names are
        // what lets slots and timelines refer to a bone by name without ambiguity.
        if (data_->findBone(bone.name) >= 0) return fail("bone \"" + bone.name + "\" appears twice");
        // A bone with no parent, or an empty parent name, keeps -1 and is a root; more than one
        // root is accepted.
        if (!parent.empty()) {
            bone.parent = data_->findBone(parent);
            // Parents before children: the world pass runs in list order.
            if (bone.parent < 0)
                return fail("bone \"" + bone.name + "\" names an unknown or later parent \"" + parent + "\"");
        }
        if (!number(map, "length", 0, bone.length, where) || !number(map, "x", 0, bone.x, where) ||
            !number(map, "y", 0, bone.y, where) || !number(map, "rotation", 0, bone.rotation, where) ||
            !number(map, "scaleX", 1, bone.scaleX, where) || !number(map, "scaleY", 1, bone.scaleY, where))
            return false;
        // Only lengths are scaled. The rotation and the scale factors have no unit of length and
        // stay as read.
        bone.length *= scale_, bone.x *= scale_, bone.y *= scale_;
        data_->bones.push_back(std::move(bone));
    }
    if (data_->bones.empty()) return fail("the skeleton has no bones");
    return true;
}

// Slots are optional, but a "slots" member of the wrong type is an error. The array order is kept,
// and it gives both the slot index and the drawing order.
bool Reader::readSlots(const Value& root) {
    auto it = root.FindMember("slots");
    if (it == root.MemberEnd()) return true;
    if (!it->value.IsArray()) return fail("\"slots\" is not an array");
    const Value& slots = it->value;
    for (rapidjson::SizeType i = 0; i < slots.Size(); ++i) {
        const Value& map = slots[i];
        std::string where = "slots[" + std::to_string(i) + "]";
        if (!map.IsObject()) return fail(where + " is not an object");
        SlotData slot;
        std::string bone, blend;
        if (!string(map, "name", slot.name, where, true) || !string(map, "bone", bone, where, true) ||
            !string(map, "attachment", slot.attachment, where, false) ||
            !color(map, "color", slot.color, where) || !string(map, "blend", blend, where, false))
            return false;
        if (data_->findSlot(slot.name) >= 0) return fail("slot \"" + slot.name + "\" appears twice");
        // Works only because readBones has already filled the list. The bone name is required, so
        // a miss here is an error rather than a fallback to bone 0.
        slot.bone = data_->findBone(bone);
        if (slot.bone < 0) return fail("slot \"" + slot.name + "\" names an unknown bone \"" + bone + "\"");
        if (blend == "additive")
            slot.additive = true;
        else if (!blend.empty() && blend != "normal")
            warn("slot \"" + slot.name + "\": blend \"" + blend + "\" drawn as normal");
        data_->slots.push_back(std::move(slot));
    }
    return true;
}

bool Reader::readAttachment(Skin& skin, int slot, const std::string& key, const Value& map,
                            const std::string& where) {
    if (!map.IsObject()) return fail(where + " is not an object");
    std::string type = "region";
    if (!string(map, "type", type, where, false)) return false;
    // Other types succeed without storing anything, so Skin::find returns null for their names.
    if (type != "region") {
        warn("attachments of type \"" + type + "\" are not drawn");
        return true;
    }
    RegionAttachment a;
    // The defaults chain: the name falls back to the key, and the path falls back to the name.
    // With key "arm" and no other members the atlas region sought is "arm"; adding "name": "arm2"
    // makes it "arm2", and a "path" overrides both.
    a.name = key;
    if (!string(map, "name", a.name, where, false)) return false;
    a.path = a.name;
    if (!string(map, "path", a.path, where, false)) return false;
    const AtlasRegion* region = atlas_.findRegion(a.path);
    if (region) {
        // The index comes from pointer subtraction, which requires findRegion to return an element
        // of the very array getRegions() exposes.
        a.region = static_cast<int>(region - atlas_.getRegions().data());
    } else {
        warn("no atlas region \"" + a.path + "\"");
    }
    // The untrimmed picture size stands in for a size the file leaves out. Without a region the
    // default is 0, and the attachment is still stored, with region -1, so that its name can be
    // found.
    float defaultWidth = region ? static_cast<float>(region->originalWidth) : 0;
    float defaultHeight = region ? static_cast<float>(region->originalHeight) : 0;
    if (!number(map, "x", 0, a.x, where) || !number(map, "y", 0, a.y, where) ||
        !number(map, "rotation", 0, a.rotation, where) || !number(map, "scaleX", 1, a.scaleX, where) ||
        !number(map, "scaleY", 1, a.scaleY, where) || !number(map, "width", defaultWidth, a.width, where) ||
        !number(map, "height", defaultHeight, a.height, where) || !color(map, "color", a.color, where))
        return false;
    // This must come before placeRegion, which builds the corners from these scaled values.
    a.x *= scale_, a.y *= scale_, a.width *= scale_, a.height *= scale_;
    if (region) placeRegion(a, *region, atlas_.getPages()[static_cast<size_t>(region->page)]);
    // Stored under the key, not under a.name, since the key is what slots and attachment timelines
    // refer to. A second entry for the same slot and key replaces the first.
    skin.attachments[{slot, key}] = std::move(a);
    return true;
}

// Serves both skin layouts; slots maps slot names to objects of attachments by key. The skin is
// built locally and joins the shared data only once everything in it has been read.
bool Reader::readSkin(const std::string& name, const Value& slots) {
    if (!slots.IsObject()) return fail("skin \"" + name + "\" is not an object");
    Skin skin;
    skin.name = name;
    for (auto s = slots.MemberBegin(); s != slots.MemberEnd(); ++s) {
        std::string slotName = s->name.GetString();
        int slot = data_->findSlot(slotName);
        // An unknown slot is fatal here, unlike in readAnimation, where keys for an unknown target
        // are skipped with a warning.
        if (slot < 0) return fail("skin \"" + name + "\" names an unknown slot \"" + slotName + "\"");
        if (!s->value.IsObject())
            return fail("skin \"" + name + "\", slot \"" + slotName + "\" is not an object");
        for (auto a = s->value.MemberBegin(); a != s->value.MemberEnd(); ++a) {
            std::string key = a->name.GetString();
            if (!readAttachment(skin, slot, key, a->value, "skin \"" + name + "\" " + slotName + "/" + key))
                return false;
        }
    }
    if (data_->findSkin(name)) return fail("skin \"" + name + "\" appears twice");
    data_->skins.push_back(std::move(skin));
    return true;
}

bool Reader::readSkins(const Value& root) {
    auto it = root.FindMember("skins");
    if (it == root.MemberEnd()) return true;
    const Value& skins = it->value;
    if (skins.IsObject()) {
        for (auto s = skins.MemberBegin(); s != skins.MemberEnd(); ++s)
            if (!readSkin(s->name.GetString(), s->value)) return false;
    } else if (skins.IsArray()) {
        for (rapidjson::SizeType i = 0; i < skins.Size(); ++i) {
            std::string where = "skins[" + std::to_string(i) + "]";
            if (!skins[i].IsObject()) return fail(where + " is not an object");
            std::string name;
            if (!string(skins[i], "name", name, where, true)) return false;
            auto attachments = skins[i].FindMember("attachments");
            // An entry without attachments is passed over entirely, so findSkin will not find its
            // name afterwards.
            if (attachments == skins[i].MemberEnd()) continue;
            if (!readSkin(name, attachments->value)) return false;
        }
    } else {
        return fail("\"skins\" is neither an object nor an array");
    }
    // The default skin is the fallback of every look-up; keep it first.
    std::stable_partition(data_->skins.begin(), data_->skins.end(),
                          [](const Skin& s) { return s.name == "default"; });
    return true;
}

// timeline.kind must be set before the call, because it decides which members of a key are read
// and which of its values are filled.
bool Reader::readKeys(const Value& keys, Timeline& timeline, const std::string& where) {
    if (!keys.IsArray()) return fail(where + " is not an array");
    for (rapidjson::SizeType i = 0; i < keys.Size(); ++i) {
        const Value& map = keys[i];
        std::string at = where + "[" + std::to_string(i) + "]";
        if (!map.IsObject()) return fail(at + " is not an object");
        Keyframe key;
        if (!number(map, "time", 0, key.time, at) || !curve(map, key.curve, at)) return false;
        if (key.time < 0 || key.time > kMaxKeyTime)
            return fail(at + ".time is outside 0 to " + std::to_string(static_cast<int>(kMaxKeyTime)) +
                        " seconds");
        switch (timeline.kind) {
            case Timeline::Kind::ROTATE:
                // Older files call the value "angle", newer ones "value".
                if (!number(map, map.HasMember("angle") ? "angle" : "value", 0, key.values[0], at))
                    return false;
                break;
            case Timeline::Kind::TRANSLATE:
                if (!number(map, "x", 0, key.values[0], at) || !number(map, "y", 0, key.values[1], at))
                    return false;
                // Translations are lengths and take the same scale as the bone positions they are
                // combined with.
                key.values[0] *= scale_, key.values[1] *= scale_;
                break;
            case Timeline::Kind::SCALE:
                // A missing axis defaults to 1, not 0, so a key that names only x does not flatten
                // the bone in y.
                if (!number(map, "x", 1, key.values[0], at) || !number(map, "y", 1, key.values[1], at))
                    return false;
                break;
            case Timeline::Kind::COLOR: {
                Color4F c;
                // A key without a colour takes the default Color4F, because c is constructed anew
                // for each key.
                if (!color(map, "color", c, at)) return false;
                key.values[0] = c.r, key.values[1] = c.g, key.values[2] = c.b, key.values[3] = c.a;
                break;
            }
            case Timeline::Kind::ATTACHMENT:
                if (!string(map, "name", key.name, at, false)) return false;
                // One picture cannot be blended into another, so whatever curve was read above is
                // replaced and the change happens at the key's time.
                key.curve.type = Curve::Type::STEPPED;
                break;
        }
        timeline.keys.push_back(std::move(key));
    }
    // The file may list keys in any order, but the timeline leaves here in rising time. Keys with
    // equal times keep their order from the file.
    std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return true;
}

// Walks three levels: the group ("bones" or "slots"), the target's name, then the timeline type.
// Timelines gather in a local list, so an animation that fails midway is never added.
bool Reader::readAnimation(const std::string& name, const Value& map) {
    if (!map.IsObject()) return fail("animation \"" + name + "\" is not an object");
    std::vector<Timeline> timelines;
    std::string where = "animation \"" + name + "\"";
    for (auto group = map.MemberBegin(); group != map.MemberEnd(); ++group) {
        std::string kind = group->name.GetString();
        bool bones = kind == "bones", slots = kind == "slots";
        if (!bones && !slots) {
            warn(where + ": \"" + kind + "\" timelines are not played");
            continue;
        }
        if (!group->value.IsObject()) return fail(where + "." + kind + " is not an object");
        for (auto target = group->value.MemberBegin(); target != group->value.MemberEnd(); ++target) {
            std::string targetName = target->name.GetString();
            // The index is into bones or slots depending on the group. The timeline stores only
            // this number, and its kind tells which of the two lists it belongs to.
            int index = bones ? data_->findBone(targetName) : data_->findSlot(targetName);
            if (index < 0) {
                warn(where + ": no " + (bones ? "bone" : "slot") + " \"" + targetName +
                     "\", its keys are skipped");
                continue;
            }
            if (!target->value.IsObject()) return fail(where + " " + targetName + " is not an object");
            for (auto t = target->value.MemberBegin(); t != target->value.MemberEnd(); ++t) {
                std::string type = t->name.GetString();
                Timeline timeline;
                timeline.target = index;
                // The group and the type are tested together, so a type under the wrong group,
                // such as "color" under "bones", falls through to the warning.
                if (bones && type == "rotate")
                    timeline.kind = Timeline::Kind::ROTATE;
                else if (bones && type == "translate")
                    timeline.kind = Timeline::Kind::TRANSLATE;
                else if (bones && type == "scale")
                    timeline.kind = Timeline::Kind::SCALE;
                else if (slots && type == "color")
                    timeline.kind = Timeline::Kind::COLOR;
                else if (slots && type == "attachment")
                    timeline.kind = Timeline::Kind::ATTACHMENT;
                else {
                    warn(where + ": \"" + type + "\" timelines are not played");
                    continue;
                }
                if (!readKeys(t->value, timeline, where + " " + targetName + "." + type)) return false;
                // Timelines without keys are dropped, so each stored one has at least one key.
                if (!timeline.keys.empty()) timelines.push_back(std::move(timeline));
            }
        }
    }
    if (data_->findAnimation(name)) return fail("animation \"" + name + "\" appears twice");
    data_->animations.emplace_back(name, std::move(timelines));
    return true;
}

std::shared_ptr<SkeletonData> Reader::read(const std::string& json, std::string* error) {
    data_ = std::make_shared<SkeletonData>();
    rapidjson::Document doc;
    std::string parseError;
    bool ok = true;
    if (!parseJson(doc, json, kLimits, &parseError)) {
        ok = fail(parseError);
    } else if (!doc.IsObject()) {
        ok = fail("the top level is not an object");
    } else {
        // The order matters, and && stops at the first failure: slots look up bones, and skins
        // look up slots. Animations follow below because their targets may be either bones or
        // slots.
        ok = readBones(doc) && readSlots(doc) && readSkins(doc);
        if (ok) {
            const rapidjson::Value& root = doc;
            auto it = root.FindMember("animations");
            // A file without animations is still a valid skeleton.
            if (it != root.MemberEnd()) {
                if (!it->value.IsObject()) {
                    ok = fail("\"animations\" is not an object");
                } else {
                    // The test of ok ends the loop at the first animation that fails.
                    for (auto a = it->value.MemberBegin(); ok && a != it->value.MemberEnd(); ++a)
                        ok = readAnimation(a->name.GetString(), a->value);
                }
            }
        }
    }
    // On failure the partly filled data never reaches the caller. error is written only in this
    // case and may be null; on success it is left as it was.
    if (!ok) {
        if (error) *error = error_;
        return nullptr;
    }
    // A member is not moved out implicitly by a return, so the explicit move hands the Reader's
    // own reference to the caller.
    return std::move(data_);
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonJson::read(const std::string& json, const Atlas& atlas, float scale,
                                                 std::string* error, std::vector<std::string>* warnings) {
    // Warnings are appended to the caller's list, which is not cleared first. The result keeps no
    // reference to the atlas, only region and page indices, so it must be used with an atlas that
    // has the same regions and pages in the same order.
    Reader reader(atlas, scale, warnings);
    return reader.read(json, error);
}

}  // namespace vt::skeleton
