// A scroll view that lays its item widgets out in a row (horizontal) or a column (vertical, from the top),
// a margin apart, aligned across by a gravity. The inner container is exactly as long as the items (and
// never shorter than the view). Layout is lazy: it happens on refreshView(), before any scroll, query or
// touch, and before drawing, so pushing many items costs one layout.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"

namespace vt::ui {

class ListView : public ScrollView {
public:
    // Across the list: TOP, BOTTOM, CENTER_VERTICAL for a horizontal one; LEFT, RIGHT, CENTER_HORIZONTAL for
    // a vertical one. One that does not apply centres.
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    ListView();
    ~ListView() override;
    static ListView* create();
    bool init() override;

    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, size_t index);
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    // Null past the end.
    Widget* getItem(size_t index) const;
    std::vector<Widget*> getItems() const;
    // -1 when the widget is not an item.
    long getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return gravity_; }
    void setDirection(Direction direction) override;

    // Lays the items out now.
    void refreshView();
    void requestRefreshView() { dirty_ = true; }

    // A widget added as a child becomes the last item.
    using ScrollView::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    void doLayoutIfNeeded() override;
    void onSizeChanged() override;

private:
    // Items that something else took off the inner container are forgotten. Cheap unless the container's
    // children changed behind our back (or always is set).
    void dropDetachedItems(bool always = false);

    std::vector<RefPtr<Widget>> items_;
    float margin_ = 0;
    Gravity gravity_ = Gravity::CENTER_VERTICAL;
    bool dirty_ = false;
    bool layingOut_ = false;
    size_t knownChildren_ = 0;  // the inner container's child count when items were last checked
};

}  // namespace vt::ui
