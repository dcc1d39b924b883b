/*
 * Checks the display tree: child order, removal, and the transform between local and content
 * coordinates. Objects are owned through shared pointers by their group and by the test, so the
 * removal tests watch both what is cleaned up and what is really freed.
 */
#include "engine/display/display_object.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Counts detach calls in an int owned by the test, which must outlive the attachment.
struct CountingAttachment : Attachment {
    int* count;
    explicit CountingAttachment(int* c) : count(c) {}
    void detached(DisplayObject&) override { ++*count; }
};
}  // namespace

TEST(DisplayTree, ZOrderInsertAtFrontAndBack) {
    auto g = std::make_shared<Group>();
    auto a = std::make_shared<DisplayObject>(), b = std::make_shared<DisplayObject>(),
         c = std::make_shared<DisplayObject>();
    g->insert(a);
    g->insert(b);
    // Positions count from 1 at the back; inserting at 1 pushes the others forward.
    g->insert(1, c);  // c a b
    EXPECT_EQ(g->child(1), c.get());
    a->toFront();  // c b a
    EXPECT_EQ(g->child(3), a.get());
    a->toBack();  // a c b
    EXPECT_EQ(g->child(1), a.get());
    EXPECT_EQ(g->child(4), nullptr);
}

TEST(DisplayTree, RemovingAGroupDetachesEveryAttachmentOnce) {
    int detached = 0;
    auto root = std::make_shared<Group>();
    auto inner = std::make_shared<Group>();
    auto leaf = std::make_shared<DisplayObject>();
    leaf->attachment = std::make_unique<CountingAttachment>(&detached);
    inner->insert(leaf);
    root->insert(inner);
    // Removal reaches down through the group: the leaf loses its attachment and its parent
    // although only inner was removed.
    inner->removeSelf();
    EXPECT_EQ(detached, 1);
    EXPECT_EQ(leaf->parent(), nullptr);
    // The leaf has no parent by now, so removing it again must not report a second detach.
    leaf->removeSelf();
    EXPECT_EQ(detached, 1);
}

TEST(DisplayTree, ContentTransformComposesRotationScaleAndAnchor) {
    auto g = std::make_shared<Group>();
    g->x = 100;
    g->rotation = 90;  // clockwise: local +x points down the screen
    auto o = std::make_shared<DisplayObject>();
    o->x = 10;
    o->xScale = 2;
    g->insert(o);
    double cx = 0, cy = 0;
    // Scale comes first, then the object's offset, then the group: 5 * 2 + 10 = 20 along the
    // group's x axis, which the rotation turns into 20 down, and the group's x adds 100.
    o->localToContent(5, 0, cx, cy);
    EXPECT_NEAR(cx, 100, 1e-9);
    EXPECT_NEAR(cy, 20, 1e-9);
    double lx = 0, ly = 0;
    o->contentToLocal(cx, cy, lx, ly);
    EXPECT_NEAR(lx, 5, 1e-9);
    EXPECT_NEAR(ly, 0, 1e-9);
}

TEST(DisplayTree, RemovalFreesObjectsWhoseListenersHoldThem) {
    auto root = std::make_shared<Group>();
    auto kept = std::make_shared<DisplayObject>();
    kept->addTouchListener([kept](TouchEvent&) { return kept->alpha > 0; });
    root->insert(kept);
    std::weak_ptr<DisplayObject> dropped;
    {
        auto g = std::make_shared<Group>();
        auto button = std::make_shared<DisplayObject>();
        // The listener holds the button that holds the listener. Only dropping the listeners on
        // removal breaks this cycle.
        button->addTouchListener([button](TouchEvent&) { return button->alpha > 0; });
        // A weak pointer watches the button without keeping it alive.
        dropped = button;
        g->insert(button);
        root->insert(g);
    }
    root->child(2)->removeSelf();  // the group takes its children with it
    EXPECT_TRUE(dropped.expired());
    kept->removeSelf();  // still referenced here: readable, but it takes no more touches
    EXPECT_TRUE(kept->touchListeners().empty());
}
