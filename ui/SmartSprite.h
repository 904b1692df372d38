// An image sprite made from the texture cache only (every game image is preloaded), with the frame
// animations built from numbered images: one-shot, and there-and-back with the return half mirrored.
#pragma once

#include <string>

#include "engine/render/Sprite.h"

namespace vt {
class ActionInterval;
}

class SmartSprite : public vt::Sprite {
public:
    // Null when "images/" + name is not in the texture cache: create never reads the disk.
    static SmartSprite* create(const std::string& name);
    static SmartSprite* createSprite(const std::string& name) { return create(name); }
    ~SmartSprite() override;

    // The cached texture "images/" + name, keeping the sprite's size; else the sprite frame `name`.
    void setImage(const std::string& name);

    // Frames "images/<base>0.png" … count − 1, delay seconds each, played once.
    static vt::ActionInterval* getFrameAction(const std::string& base, int count, float delay);
    // Frames 0 … last, then mirrored last − 1 … 0; the sprite ends unmirrored. Run it on the sprite itself.
    static vt::ActionInterval* getFrameTwoAction(const std::string& base, int last, float delay);
};
