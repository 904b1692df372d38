// Loading, per-frame advance and drawing of a skeleton node.
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/base/Report.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonJson.h"

namespace vt {
namespace {

// Loads a skeleton with its atlas and page textures, advances it each frame and turns its slots
// into textured quads. initWithJsonFile fills atlas_, data_, pages_ and finally skeleton_, which
// stays null if loading fails. update steps state_, poses the skeleton, composes the world
// transforms and then fires the events, in that order. draw gets its quads from buildQuads, which
// only reads the pose, and sends them out in batches. Load problems and unknown animation names go
// through reportOnce, so a repeated message appears once.
void reportOnce(const std::string& message) {
    static std::set<std::string> reported;
    // insert reports true only for a new message. Passing the text through "%s" keeps a percent
    // sign in a file name from being read as a format.
    if (reported.insert(message).second) report("%s", message.c_str());
}

uint8_t channel(float value) {
    // The clamp keeps the result within a byte: 1.2 becomes 255, and 0.5 gives 127.5, which rounds
    // to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonJsonFile,
                                                         const std::string& atlasFile, float scale) {
    return createWith<SkeletonAnimation, const std::string&, const std::string&, float>(
        &SkeletonAnimation::initWithJsonFile, skeletonJsonFile, atlasFile, scale);
}

SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                         float scale) {
    FileUtils* files = FileUtils::getInstance();
    // A missing file is named by FileUtils; an empty one is ours to name.
    if (!files->isFileExist(atlasFile) || !files->isFileExist(jsonFile)) {
        files->fullPathForFilename(atlasFile);
        files->fullPathForFilename(jsonFile);
        return false;
    }
    std::string error;
    // The atlas comes first because the skeleton reader below takes it as input.
    if (!atlas_.parse(files->getStringFromFile(atlasFile), &error)) {
        reportOnce("skeleton atlas " + atlasFile + ": " + error);
        return false;
    }
    std::vector<std::string> warnings;
    data_ =
        skeleton::SkeletonJson::read(files->getStringFromFile(jsonFile), atlas_, scale, &error, &warnings);
    if (!data_) {
        reportOnce("skeleton " + jsonFile + ": " + error);
        return false;
    }
    // Warnings do not stop the load; only a null data_ does.
    for (const std::string& warning : warnings) reportOnce("skeleton " + jsonFile + ": " + warning);

    // The slash is kept: "hero/a.atlas" gives "hero/", so page "a.png" is loaded as "hero/a.png".
    // Without a slash the page name is used as it is.
    size_t slash = atlasFile.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : atlasFile.substr(0, slash + 1);
    // Adds one entry per page whatever addImage returns, so an index in pages_ remains the atlas
    // page number.
    for (const skeleton::AtlasPage& page : atlas_.getPages())
        pages_.emplace_back(TextureCache::getInstance()->addImage(folder + page.name));

    skeleton_ = std::make_unique<skeleton::Skeleton>(data_);
    return true;
}

skeleton::TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    // Before a successful load data_ is null and any name counts as unknown. A found animation
    // therefore also means that skeleton_ exists for the calls below.
    const skeleton::Animation* animation = data_ ? data_->findAnimation(name) : nullptr;
    if (!animation) {
        reportOnce("skeleton has no animation \"" + name + "\"");
        return nullptr;
    }
    TrackEntry* entry = state_.setAnimation(trackIndex, animation, loop);
    // Pose it now so the frame drawn before the first update already shows the animation's start.
    state_.apply(*skeleton_);
    // apply changes local values only, while buildQuads reads the world ones.
    skeleton_->updateWorldTransform();
    return entry;
}

skeleton::TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
    return state_.getCurrent(trackIndex);
}

// The bones keep their last pose if no other track plays, and the end listener runs at the next
// update, not inside this call.
void SkeletonAnimation::clearTrack(int trackIndex) {
    state_.clearTrack(trackIndex);
}

void SkeletonAnimation::clearTracks() {
    state_.clearTracks();
}

// Lasts only while no track plays; otherwise the next update poses the skeleton from its
// animations again.
void SkeletonAnimation::setToSetupPose() {
    if (!skeleton_) return;
    skeleton_->setToSetupPose();
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::setEndListener(const Listener& listener) {
    state_.setEndListener(listener);
}

void SkeletonAnimation::setCompleteListener(const Listener& listener) {
    state_.setCompleteListener(listener);
}

Texture2D* SkeletonAnimation::getPageTexture(size_t page) const {
    // A negative page converted to size_t becomes huge, so this one test covers both ends of the
    // range.
    return page < pages_.size() ? pages_[page].get() : nullptr;
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    // Here rather than at creation: a removal with cleanup unschedules it, a re-add brings it back.
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    if (!skeleton_) return;
    RefPtr<SkeletonAnimation> keep(this);  // a listener may remove us
    state_.update(dt);
    state_.apply(*skeleton_);
    skeleton_->updateWorldTransform();
    // Last, so that listeners see the finished pose. A listener that calls setAnimation poses the
    // skeleton anew, and nothing after it in this frame's update overwrites that.
    state_.fireEvents();
}

// Quads come out in slot order, which is the drawing order: a later slot covers an earlier one.
// Slots without a picture, region or texture add nothing, so the result may be shorter than the
// slot list, and each quad carries its slot index.
std::vector<SkeletonAnimation::SlotQuad> SkeletonAnimation::buildQuads(
    const AffineTransform& transform) const {
    std::vector<SlotQuad> out;
    if (!skeleton_) return out;
    const auto& slots = skeleton_->getSlots();
    const auto& bones = skeleton_->getBones();
    for (size_t i = 0; i < slots.size(); ++i) {
        const skeleton::Slot& slot = slots[i];
        const skeleton::RegionAttachment* a = slot.attachment;
        if (!a || a->region < 0) continue;
        Texture2D* texture = getPageTexture(static_cast<size_t>(a->page));
        if (!texture) continue;
        const skeleton::Bone& bone = bones[static_cast<size_t>(slot.data->bone)];
        // Slot, attachment and node opacity multiply: 0.5 × 1 × 128 / 255 is about 0.251, stored
        // as 64.
        float alpha = slot.color.a * a->color.a * static_cast<float>(displayedOpacity_) / 255.0f;
        // Premultiplied, like the textures.
        auto tint = [&](float c, uint8_t node) {
            // Kept as float until the end and rounded once. White at that alpha gives 64 in each
            // colour channel, equal to the alpha channel.
            return channel(c * static_cast<float>(node) / 255.0f * alpha);
        };
        Color4B color{tint(slot.color.r * a->color.r, displayedColor_.r),
                      tint(slot.color.g * a->color.g, displayedColor_.g),
                      tint(slot.color.b * a->color.b, displayedColor_.b), channel(alpha)};
        QuadVertex vertices[4];
        for (int k = 0; k < 4; ++k) {
            float cx = a->corners[k * 2], cy = a->corners[k * 2 + 1];
            // Two steps: the bone's world matrix takes the corner to skeleton space, then
            // transform takes it to the space being drawn in.
            Vec2 p = transform.apply(
                {bone.a * cx + bone.b * cy + bone.worldX, bone.c * cx + bone.d * cy + bone.worldY});
            vertices[k] = {p.x, p.y, a->uvs[k * 2], a->uvs[k * 2 + 1], color};
        }
        // The corners go in as 0, 1, 3, 2. The order of corners and uvs in the attachment and this
        // swap belong together; changing one alone would cross the quad's edges.
        out.push_back({static_cast<int>(i),
                       texture,
                       slot.data->additive,
                       {vertices[0], vertices[1], vertices[3], vertices[2]}});
    }
    return out;
}

void SkeletonAnimation::draw(Renderer* renderer, const AffineTransform& transform) {
    std::vector<SlotQuad> quads = buildQuads(transform);
    // Also protects the reads of quads[0] below.
    if (quads.empty()) return;
    // Starts from a real corner rather than zero, which would stretch the box to the origin and
    // keep far-off skeletons from being skipped.
    float minX = quads[0].quad.bl.x, maxX = minX, minY = quads[0].quad.bl.y, maxY = minY;
    for (const SlotQuad& q : quads)
        for (const QuadVertex* v : {&q.quad.bl, &q.quad.br, &q.quad.tl, &q.quad.tr}) {
            minX = std::min(minX, v->x), maxX = std::max(maxX, v->x);
            minY = std::min(minY, v->y), maxY = std::max(maxY, v->y);
        }
    // One test for the whole skeleton: if any part of the box may show, every quad is drawn.
    if (renderer->isOffscreen({minX, minY, maxX - minX, maxY - minY})) return;
    // Consecutive slots on one page with one blend go out as one batch.
    std::vector<Quad> batch;
    for (size_t i = 0; i < quads.size(); ++i) {
        batch.push_back(quads[i].quad);
        bool last = i + 1 == quads.size();
        // last is tested first, so quads[i + 1] is never read past the end. Only neighbours are
        // joined, which keeps the slot order: pages A, A, B, A make three batches, not two.
        if (last || quads[i + 1].texture != quads[i].texture || quads[i + 1].additive != quads[i].additive) {
            renderer->drawQuads(quads[i].texture,
                                quads[i].additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED,
                                batch.data(), batch.size());
            batch.clear();
        }
    }
}

}  // namespace vt
