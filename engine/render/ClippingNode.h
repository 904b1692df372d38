// Shows its children only where its stencil node draws. With an alpha threshold below 1, the stencil's
// texels whose alpha is at or below the threshold do not count, so a picture clips to its opaque pixels;
// inverted, the children show everywhere but there. The stencil is drawn in the clipping node's own
// coordinates and never shows itself; it may also be one of the node's children (then it shows as one).
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace vt {

class ClippingNode : public Node {
public:
    ClippingNode() = default;
    ~ClippingNode() override;
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override { return true; }
    bool initWithStencil(Node* stencil);

    Node* getStencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    // 1 (the default) takes the stencil's whole quads.
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

private:
    // A stencil that is also somebody's child gets its lifecycle from its parent.
    bool ownsStencilLifecycle() const { return stencil_ && !stencil_->getParent(); }

    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace vt
