/*
 * Handles a Back press by either showing a short-lived prompt or answering that the program may
 * leave. The prompt node is itself the state: while it runs in a scene the next back() answers
 * true, and once it is gone the question starts afresh. No separate timer or flag is kept, so the
 * length of its action sequence decides how long a second press counts.
 */
#include "host/LeaveConfirm.h"

#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace vt;

namespace {
constexpr float kFontSize = 30, kPadX = 28, kPadY = 14, kAboveFoot = 90, kFade = 0.25f;
constexpr uint8_t kBackdropOpacity = 190;
}  // namespace

bool LeaveConfirm::isAsking() const {
    // The held reference keeps the node alive after it has removed itself from the scene, so this
    // still asks a living object and gets false.
    return prompt && prompt->isRunning();
}

void LeaveConfirm::dismiss() {
    if (isAsking()) prompt->removeFromParent();
    prompt = RefPtr<Node>();
}

bool LeaveConfirm::back() {
    if (isAsking()) return true;
    prompt = RefPtr<Node>();
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    Label* text = Label::createWithSystemFont(kPrompt, "arial", kFontSize);
    LayerColor* backdrop = LayerColor::create(Color4B(0, 0, 0, kBackdropOpacity));
    // Nothing to ask with: Back leaves as it did before it asked, rather than never.
    if (!scene || !text || !backdrop) return true;
    const Size textSize = text->getContentSize();
    backdrop->setContentSize(Size(textSize.width + 2 * kPadX, textSize.height + 2 * kPadY));
    backdrop->setIgnoreAnchorPointForPosition(false);
    backdrop->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The label fades along with its box; without this the text would not follow the backdrop's
    // opacity.
    backdrop->setCascadeOpacityEnabled(true);
    text->setAnchorPoint(Vec2(0.5f, 0.5f));
    text->setPosition(backdrop->getContentSize().width / 2, backdrop->getContentSize().height / 2);
    backdrop->addChild(text);

    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    backdrop->setPosition(origin.x + visible.width / 2, origin.y + kAboveFoot);
    backdrop->setOpacity(0);
    // 0.25 s in, 1.5 s held and 0.25 s out add up to the 2 s of kShownFor.
    backdrop->runAction(Sequence::create(FadeTo::create(kFade, kBackdropOpacity),
                                         DelayTime::create(kShownFor - 2 * kFade), FadeOut::create(kFade),
                                         RemoveSelf::create()));
    scene->addChild(backdrop, kPromptZ);
    prompt = RefPtr<Node>(backdrop);
    return false;
}
