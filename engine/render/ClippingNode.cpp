/*
 * Clips by bracketing two drawing passes: the stencil between beginClip and beginClipContent, then
 * this node and its children up to endClip. The renderer needs those three calls in that order. A
 * stencil without a parent receives its enter and exit calls from this node, and one that has a
 * parent is left to it.
 */
#include "engine/render/ClippingNode.h"

#include "engine/scene/Renderer.h"

namespace vt {

ClippingNode::~ClippingNode() = default;

ClippingNode* ClippingNode::create() {
    return createWith(&ClippingNode::init);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return createWith<ClippingNode, Node*>(&ClippingNode::initWithStencil, stencil);
}

bool ClippingNode::initWithStencil(Node* stencil) {
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_.get() == stencil) return;
    // ownsStencilLifecycle looks at the current stencil_, so it is asked once for the old stencil
    // before the swap and again for the new one after it.
    if (running_ && ownsStencilLifecycle()) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = stencil;
    if (running_ && ownsStencilLifecycle()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (ownsStencilLifecycle()) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (ownsStencilLifecycle()) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    // The stencil leaves before this node, the reverse of the order on entering.
    if (ownsStencilLifecycle()) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (ownsStencilLifecycle()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!visible_) return;
    if (!stencil_) {
        // Nothing to clip against: an inverted clip shows everything, a plain one nothing.
        if (inverted_) Node::visit(renderer, parentTransform);
        return;
    }
    // The stencil needs this node's transform already applied, while Node::visit below is given
    // the parent's.
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    renderer->beginClip(alphaThreshold_, inverted_);
    // Drawn as if it were our child, whoever its parent is; an invisible stencil marks nothing.
    if (stencil_->isVisible()) stencil_->visit(renderer, transform);
    renderer->beginClipContent();
    Node::visit(renderer, parentTransform);
    renderer->endClip();
}

}  // namespace vt
