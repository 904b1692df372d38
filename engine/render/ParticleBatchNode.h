// Holds particle systems that share one texture so they are drawn together. The renderer batches
// consecutive quads of one texture anyway; the node keeps the texture and capacity the game asks for.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace vt {

class ParticleBatchNode : public Node {
public:
    static constexpr int DEFAULT_CAPACITY = 500;

    static ParticleBatchNode* createWithTexture(Texture2D* texture, int capacity = DEFAULT_CAPACITY);
    // The file goes through the texture cache.
    static ParticleBatchNode* create(const std::string& imageFile, int capacity = DEFAULT_CAPACITY);
    bool initWithTexture(Texture2D* texture, int capacity);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    int getCapacity() const { return capacity_; }

private:
    RefPtr<Texture2D> texture_;
    int capacity_ = DEFAULT_CAPACITY;
};

}  // namespace vt
