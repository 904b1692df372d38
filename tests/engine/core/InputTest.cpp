// Touch priority by drawing order, claiming and swallowing, listener lifetime, paused listeners, and the
// Back key.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "support/EngineFixture.h"

namespace vt {
namespace {

// Logs its name when drawn.
class DrawnNode : public Node {
public:
    // The log vector is borrowed, not copied, so it must outlive each frame that draws the node.
    // After autorelease the caller holds no reference of its own: a node survives only through a
    // parent or an explicit retain.
    static DrawnNode* create(std::vector<std::string>* drawn, const std::string& name) {
        auto* node = new DrawnNode();
        node->drawn_ = drawn;
        node->name_ = name;
        node->autorelease();
        return node;
    }
    // Nothing is rendered. The order of names in the vector is the order in which the engine
    // reached the nodes.
    void draw(Renderer*, const AffineTransform&) override { drawn_->push_back(name_); }

private:
    std::vector<std::string>* drawn_ = nullptr;
};

// Each test builds a small tree with listeningNode, sends input through the fixture and compares
// the whole log, so a missing, extra or misplaced call fails the test. The framework makes a new
// fixture object per test, so both vectors start empty.
class InputTest : public testing::EngineFixture {
protected:
    // A node whose listener logs "name:phase" and claims touches when asked to.
    Node* listeningNode(Node* parent, int z, const std::string& name, bool claims, bool swallows) {
        Node* node = DrawnNode::create(&drawn, name);
        parent->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The name and the claim flag are captured by value because the listener runs long after
        // this call has returned; references to the parameters would dangle. The log is reached
        // through the captured fixture pointer.
        listener->onTouchBegan = [=, this](Touch*, Event*) {
            log.push_back(name + ":began");
            // The return value decides what follows: a listener that answers false is asked once
            // per touch and hears neither moves nor the end.
            return claims;
        };
        listener->onTouchMoved = [=, this](Touch*, Event*) { log.push_back(name + ":moved"); };
        listener->onTouchEnded = [=, this](Touch*, Event*) { log.push_back(name + ":ended"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }
    std::vector<std::string> log;
    std::vector<std::string> drawn;
};

TEST_F(InputTest, TouchesAskNodesInTheReverseOfDrawingOrder) {
    // Negative z before the parent, z 0 and above after it, equal z in order of arrival, at every depth.
    Node* a = listeningNode(scene(), 0, "a", false, false);
    listeningNode(a, 0, "a.0", false, false);
    listeningNode(a, -1, "a.-1", false, false);
    Node* a2 = listeningNode(a, 2, "a.2", false, false);
    // A z order counts only among siblings and their parent. This node comes before a.2 but still
    // after a.0', because the whole a.2 subtree sits at z 2 within a.
    listeningNode(a2, -5, "a.2.-5", false, false);
    listeningNode(a, -3, "a.-3", false, false);
    listeningNode(a, 0, "a.0'", false, false);
    listeningNode(scene(), -1, "b", false, false);
    Node* c = listeningNode(scene(), 0, "c", false, false);
    listeningNode(c, 1, "c.1", false, false);
    Director::getInstance()->drawScene();
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "a.-3", "a.-1", "a", "a.0", "a.0'", "a.2.-5", "a.2", "c",
                                               "c.1"}));
    // A copy is kept because the nodes go on appending to the live vector if further frames are
    // drawn, which would lengthen the expected list.
    const std::vector<std::string> drawingOrder = drawn;
    tap({0, 0});
    std::vector<std::string> asked;
    // Names contain dots but no colon, so cutting at the first colon turns "a.0:began" into "a.0".
    // No node claims the touch, so the log holds one line per node and can be compared directly
    // with the drawing order.
    for (const std::string& line : log) asked.push_back(line.substr(0, line.find(':')));
    std::reverse(asked.begin(), asked.end());
    EXPECT_EQ(asked, drawingOrder);
}

TEST_F(InputTest, PausedListenersHearNothingUntilResumed) {
    Node* touched = listeningNode(scene(), 0, "touched", true, false);
    std::vector<int> keys;
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyReleased = [&](KeyCode key, Event*) { keys.push_back(static_cast<int>(key)); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard, touched);
    // One call on the node has to silence both listeners tied to it, the touch listener and the
    // keyboard listener.
    touched->pause();
    tap({0, 0});
    pressBack();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(keys.empty());
    touched->resume();
    tap({0, 0});
    pressBack();
    // Exactly one tap and one key: input that arrived during the pause is dropped, not queued and
    // delivered on resume.
    EXPECT_EQ(log, (std::vector<std::string>{"touched:began", "touched:ended"}));
    EXPECT_EQ(keys, std::vector<int>{6});
}

TEST_F(InputTest, TopmostNodeIsAskedFirstAndSwallowingStopsTheTouch) {
    Node* back = listeningNode(scene(), 0, "back", true, false);
    listeningNode(back, -1, "behind-back", true, false);  // drawn before its parent
    listeningNode(scene(), 5, "top", false, false);
    // Claiming and swallowing together end the search. The nodes at z 0 and below would have
    // claimed too, yet they are not even asked.
    listeningNode(scene(), 1, "middle", true, true);
    tap({10, 10});
    // The top node declined, so the touch passed on to the middle one, and only the middle one
    // hears the end.
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "middle:began", "middle:ended"}));
}

TEST_F(InputTest, EveryClaimerHearsMovesAndTheEnd) {
    Node* back = listeningNode(scene(), 0, "back", true, false);
    // Both nodes claim without swallowing, so one touch ends up with two owners, which hear each
    // later phase in the order in which they were asked.
    listeningNode(back, -1, "behind", true, false);
    listeningNode(scene(), 0, "later", false, false);  // same z, added later: on top
    touchDown({1, 1});
    touchMove({2, 2});
    touchUp({2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"later:began", "back:began", "behind:began", "back:moved",
                                             "behind:moved", "back:ended", "behind:ended"}));
}

TEST_F(InputTest, InvisibleNodesStillListenButNodesOutsideTheSceneAndDeadNodesDoNot) {
    Node* hidden = listeningNode(scene(), 0, "hidden", false, false);
    // Visibility governs drawing, not listening, so this node is still expected in the log.
    hidden->setVisible(false);
    Node* removed = listeningNode(scene(), 1, "removed", false, false);
    // The extra reference keeps the node and its listener alive outside the scene. It is given
    // back below only after the scene holds the node again; releasing first could destroy it.
    removed->retain();
    removed->removeFromParent();
    Node* dead = listeningNode(scene(), 2, "dead", false, false);
    dead->removeFromParent();  // the scene held the only reference
    tap({0, 0});
    EXPECT_EQ(log, std::vector<std::string>{"hidden:began"});
    log.clear();
    // The listener is not registered again: returning to the scene is enough for it to be asked.
    // The node now lies above the hidden one, so it is asked first.
    scene()->addChild(removed);
    removed->release();
    tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"removed:began", "hidden:began"}));
}

TEST_F(InputTest, BackKeyArrivesAsCodeSix) {
    std::vector<int> keys;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](KeyCode key, Event*) { keys.push_back(static_cast<int>(key)); };
    // The listener hangs on the scene itself, which shows that a key needs no child node to
    // arrive.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene());
    pressBack();
    EXPECT_EQ(keys, std::vector<int>{6});
}

TEST_F(InputTest, ListenerMayRemoveItsNodeWhileHandlingTheTouch) {
    Node* node = Node::create();
    scene()->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    // Claiming is required here, since an unclaimed touch would not reach the ended handler that
    // this test is about.
    listener->onTouchBegan = [&](Touch*, Event*) { return true; };
    // The scene holds the lasting reference, so removal may destroy the node and its listener
    // while this very handler is running. The dispatcher has to survive that.
    listener->onTouchEnded = [&](Touch*, Event*) { node->removeFromParent(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    tap({0, 0});
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    // A second tap shows that no stale entry is left behind: a handler called again would use a
    // node that the scene has already let go.
    tap({0, 0});
}

}  // namespace
}  // namespace vt
