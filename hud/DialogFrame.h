// What the HUD's dialogs share: the dark veil that swallows every touch, bouncing buttons and pictures,
// the effect sounds, and a token that tells a late host callback whether its dialog is still up.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace vt {
class LayerColor;
class Node;
}  // namespace vt

class SmartButton;
class SmartSprite;

namespace DialogFrame {

inline constexpr const char* kButtonSound = "music/effect_button.mp3";
inline constexpr const char* kPopSound = "music/effect_pop.mp3";
inline constexpr const char* kFailSound = "music/effect_gamefail.mp3";
inline constexpr const char* kTagSound = "music/effect_tag.mp3";
inline constexpr uint8_t kVeilOpacity = 150;

// A dialog's buttons answer only touches that begin this long after it appeared: a second tap of the
// finger that opened it lands on whatever pops in under it.
inline constexpr float kSettleTime = 0.3f;

// Sizes the dialog to the visible area (anchor (0, 0), counted for positioning), tags it, swallows every
// touch below it and lets it settle. With veil, it darkens to opacity 150 over 0.5 s.
void frame(vt::LayerColor* dialog, int tag, bool veil);
// For `seconds` of game time, touches that begin on the node's box reach nothing in it (nor below it).
void settle(vt::Node* node, float seconds = kSettleTime);
// Takes every touch on the node's scene-graph priority, so nothing below it hears one.
void swallowTouches(vt::Node* node);

// A one-image button at pos, added to parent; with bounce it starts at scale 0 and pops in.
SmartButton* addButton(vt::Node* parent, const std::string& image, vt::Vec2 pos, bool bounce);
SmartSprite* addSprite(vt::Node* parent, const std::string& image, vt::Vec2 pos, bool bounce);
// Scale 0, then the standard pop-in.
void bounceIn(vt::Node* node);
// Forever: a hop of height 5 in 0.2 s, a squash and stretch around base scale, a 3 s pause.
void runGiftHop(vt::Node* node, float base);
// A short head shake (0.4 s, ending level): the host said no to what the node asked for.
void shakeNo(vt::Node* node);

void playEffect(const char* path);

// A host callback may arrive after its dialog has gone; the handler holds a weak copy of the dialog's
// token and does nothing once the token has expired or the dialog has left the scene.
using Life = std::shared_ptr<int>;
inline Life makeLife() {
    return std::make_shared<int>(0);
}
bool stillUp(const std::weak_ptr<int>& life, const vt::Node* dialog);

}  // namespace DialogFrame
