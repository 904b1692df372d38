// List view items and their layout.
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

namespace vt::ui {

// Keeps an ordered list of item widgets beside the inner container's children and places them in a
// row or column. Changes to the items, margin, gravity, direction or view size set dirty_, and
// doLayoutIfNeeded() later measures the items, sizes the container and positions them. Because an
// item can also be taken off the container directly, dropDetachedItems() compares the child count
// with knownChildren_ and prunes the list before queries and removals. Code that adds or removes
// items here has to keep that count in step.
ListView::ListView() = default;
ListView::~ListView() = default;

ListView* ListView::create() {
    return createWith(&ListView::init);
}

bool ListView::init() {
    return ScrollView::init();
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, items_.size());
}

void ListView::insertCustomItem(Widget* item, size_t index) {
    // Null and an item that already has a parent are ignored without a report; take the item off
    // its old parent first.
    if (!item || item->getParent()) return;
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<Widget>(item));
    getInnerContainer()->addChild(item);
    // Counted up rather than reread, so a removal made elsewhere still shows: with 3 known and one
    // taken away, this insert leaves 3 children against a count of 4.
    ++knownChildren_;
    dirty_ = true;
}

void ListView::removeItem(size_t index) {
    // Pruning comes first so that the index refers to items still in the container, as it does in
    // getItem().
    dropDetachedItems();
    if (index >= items_.size()) return;
    // This reference keeps the item alive after the erase, until the container has let go of it.
    RefPtr<Widget> item = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    getInnerContainer()->removeChild(item.get(), true);
    knownChildren_ = getInnerContainer()->getChildrenCount();
    dirty_ = true;
}

void ListView::removeLastItem() {
    dropDetachedItems();
    if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
    items_.clear();
    getInnerContainer()->removeAllChildrenWithCleanup(true);
    knownChildren_ = 0;
    dirty_ = true;
}

Widget* ListView::getItem(size_t index) const {
    const_cast<ListView*>(this)->dropDetachedItems();
    return index < items_.size() ? items_[index].get() : nullptr;
}

std::vector<Widget*> ListView::getItems() const {
    const_cast<ListView*>(this)->dropDetachedItems();
    std::vector<Widget*> out;
    out.reserve(items_.size());
    for (const auto& item : items_) out.push_back(item.get());
    return out;
}

long ListView::getIndex(const Widget* item) const {
    const_cast<ListView*>(this)->dropDetachedItems();
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<long>(i);
    return -1;
}

void ListView::dropDetachedItems(bool always) {
    Layout* inner = getInnerContainer();
    if (!inner) return;
    // An item taken away shows as a change in the container's child count; only then look at each one.
    if (!always && inner->getChildrenCount() == knownChildren_) return;
    size_t before = items_.size();
    std::erase_if(items_, [&](const RefPtr<Widget>& item) { return item->getParent() != inner; });
    if (items_.size() != before) dirty_ = true;
    knownChildren_ = inner->getChildrenCount();
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    dirty_ = true;
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    dirty_ = true;
}

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    dirty_ = true;
}

void ListView::addChild(Node* child, int localZOrder, int tag) {
    auto* widget = dynamic_cast<Widget*>(child);
    // A plain node goes into the inner container without becoming an item, so the layout does not
    // place it.
    if (!widget || !getInnerContainer()) {
        ScrollView::addChild(child, localZOrder, tag);
        return;
    }
    if (widget->getParent()) return;
    widget->setLocalZOrder(localZOrder);
    widget->setTag(tag);
    pushBackCustomItem(widget);
}

void ListView::removeChild(Node* child, bool cleanup) {
    ScrollView::removeChild(child, cleanup);
    dropDetachedItems();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    items_.clear();
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    knownChildren_ = 0;
    dirty_ = true;
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    dirty_ = true;
}

void ListView::refreshView() {
    dirty_ = true;
    doLayoutIfNeeded();
}

void ListView::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // The update does this every frame; here it only catches a list filled after this frame's updates.
    doLayoutIfNeeded();
    ScrollView::visit(renderer, parentTransform);
}

void ListView::doLayoutIfNeeded() {
    dropDetachedItems();
    // Sizing the container can fire scroll events, and a callback that asks for the scrolled
    // percent comes back here; layingOut_ stops that second pass.
    if (!dirty_ || layingOut_ || !getInnerContainer()) return;
    // A full check, because a removal and an addition made elsewhere can cancel out in the child
    // count.
    dropDetachedItems(true);
    layingOut_ = true;
    // Cleared before the work, so a change made by a callback during the layout marks the list for
    // another one.
    dirty_ = false;
    bool horizontal = getDirection() == Direction::HORIZONTAL;
    const Size view = getContentSize();

    // Lengths along the list, from each item's scaled box.
    float total = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Size& s = items_[i]->getContentSize();
        // The absolute scale is used so that an item mirrored with a negative scale still takes up
        // its room.
        total += horizontal ? s.width * std::fabs(items_[i]->getScaleX())
                            : s.height * std::fabs(items_[i]->getScaleY());
        // The margin goes between items, not around them: three of length 100 with margin 10 make
        // 320.
        if (i > 0) total += margin_;
    }
    Size inner = horizontal ? Size{std::max(total, view.width), view.height}
                            : Size{view.width, std::max(total, view.height)};
    setInnerContainerSize(inner);
    inner = getInnerContainer()->getContentSize();

    // A column is filled downwards from the container's top because y grows upwards. Three items
    // 100 high with margin 10 in a container of 320 get their lower edges at 220, 110 and 0.
    float along = horizontal ? 0 : inner.height;  // left edge of the next item, or top edge
    for (const auto& item : items_) {
        float w = item->getContentSize().width * std::fabs(item->getScaleX());
        float h = item->getContentSize().height * std::fabs(item->getScaleY());
        // Where the item's box corner goes, then its anchor within that box.
        Vec2 anchor = item->isIgnoreAnchorPointForPosition()
                          ? Vec2::ZERO
                          : Vec2{item->getAnchorPoint().x * w, item->getAnchorPoint().y * h};
        float x = 0, y = 0;
        if (horizontal) {
            x = along;
            along += w + margin_;
            y = gravity_ == Gravity::TOP      ? inner.height - h
                : gravity_ == Gravity::BOTTOM ? 0
                                              : (inner.height - h) / 2;
        } else {
            y = along - h;
            along -= h + margin_;
            x = gravity_ == Gravity::LEFT    ? 0
                : gravity_ == Gravity::RIGHT ? inner.width - w
                                             : (inner.width - w) / 2;
        }
        // The position names the anchor point, not the corner: an item 100 high with anchor 0.5
        // and its lower edge at 220 is set to y 270.
        item->setPosition(x + anchor.x, y + anchor.y);
    }
    layingOut_ = false;
}

}  // namespace vt::ui
