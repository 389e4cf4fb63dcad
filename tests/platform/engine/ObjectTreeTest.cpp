/*
 * Drives the object tree of a real engine: lookup by name and tag, active state, world and local
 * transforms, re-parenting, destruction and cloning. The fixture supplies engine_ and frames(),
 * which runs the given number of frames. Tests keep GameObject references for live objects and
 * ObjectRef handles where an object is about to go, since a handle turns null while a plain
 * reference cannot tell. Work that depends on order within a frame sits in small components whose
 * on_frame hooks record what they saw, and the test reads those fields after the frame.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;
using enginetest::EngineTest;

void expect_near(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ObjectTree : public EngineTest {};

TEST_F(ObjectTree, FindSeesOnlyActiveObjectsWhileChildLookupsSeeAll) {
    GameObject& root = engine_.create_object("root");
    GameObject& panel = engine_.create_object("panel", &root);
    GameObject& label = engine_.create_object("label", &panel);
    engine_.create_object("label", &root);  // a later direct child of the same name

    EXPECT_EQ(engine_.find("label"), &label);  // pre-order: the deep one comes first
    EXPECT_EQ(root.find_descendant("label"), &label);
    EXPECT_EQ(root.find_child("panel"), &panel);

    // Switching panel off hides label from find through its ancestor while label's own flag stays
    // set. The name lookup then passes over it and reaches the second label under root.
    panel.set_active(false);
    EXPECT_TRUE(label.active_self());
    EXPECT_FALSE(label.active_in_hierarchy());
    EXPECT_NE(engine_.find("label"), &label);
    EXPECT_EQ(engine_.find("panel"), nullptr);
    EXPECT_EQ(root.find_descendant("label"), &label);  // inactive objects too

    panel.set_active(true);
    EXPECT_TRUE(label.active_in_hierarchy());
    // The index counts within the direct parent: label is panel's one child and so has 0, while
    // root holds panel and the second label.
    EXPECT_EQ(label.sibling_index(), 0u);
    EXPECT_EQ(root.child_count(), 2u);
}

TEST_F(ObjectTree, WorldPositionFollowsParentsScaleRotationAndPosition) {
    GameObject& ui = engine_.create_object("ui");
    ui.set_local_scale({0.5f, 0.5f, 1.0f});
    ui.set_local_position({1.0f, 0.0f, 0.0f});
    GameObject& holder = engine_.create_object("holder", &ui);
    holder.set_local_euler_angles({0.0f, 0.0f, 90.0f});
    GameObject& item = engine_.create_object("item", &holder);
    item.set_local_position({2.0f, 0.0f, 0.0f});

    // 90 degrees about z turns +x into +y; the root halves it and moves it by 1 in x.
    expect_near(item.world_position(), {1.0f, 1.0f, 0.0f});
    expect_near(item.world_scale(), {0.5f, 0.5f, 1.0f});

    // The way back from world to local undoes each parent in turn: the origin less the ui position
    // is (-1, 0, 0), divided by the 0.5 scale (-2, 0, 0), and turned by -90 degrees about z (0, 2,
    // 0).
    item.set_world_position({0.0f, 0.0f, 0.0f});
    expect_near(item.world_position(), {0.0f, 0.0f, 0.0f});
    expect_near(item.local_position(), {0.0f, 2.0f, 0.0f});

    // Re-parenting keeps the local position unless asked to keep the world one.
    item.set_parent(nullptr, true);
    // Without a parent, local and world are the same, so keeping the world origin gives a local
    // origin.
    expect_near(item.local_position(), {0.0f, 0.0f, 0.0f});
    item.set_parent(&holder);
    expect_near(item.local_position(), {0.0f, 0.0f, 0.0f});
    // The local origin was kept this time, so the item lands where holder is, which is the ui
    // position.
    expect_near(item.world_position(), {1.0f, 0.0f, 0.0f});

    // A zero scale leaves nothing to invert: the position stays.
    ui.set_local_scale({0.0f, 0.0f, 0.0f});
    item.set_world_position({5.0f, 5.0f, 0.0f});
    expect_near(item.local_position(), {0.0f, 0.0f, 0.0f});
}

TEST_F(ObjectTree, CyclesAreRefused) {
    GameObject& a = engine_.create_object("a");
    GameObject& b = engine_.create_object("b", &a);
    base::LogCapture log;
    // b already hangs under a, so this would close a loop and walks up the parents would not end.
    // The call must change neither link and report an error.
    a.set_parent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(log.contains(base::LogLevel::error, "cannot be put under"));
}

TEST_F(ObjectTree, DestroyAtOnceUnlinksNowAndHandlesReadNull) {
    GameObject& root = engine_.create_object("root");
    GameObject& popup = engine_.create_object("popup", &root);
    GameObject& button = engine_.create_object("button", &popup);
    ObjectRef popup_ref = popup.ref();
    ObjectRef button_ref(button);
    ASSERT_TRUE(popup_ref);

    // The whole subtree goes at once, so button is destroyed along with popup. The checks below
    // use the handles and the root, not the two references.
    engine_.destroy_immediate(popup);
    EXPECT_FALSE(popup_ref);
    EXPECT_FALSE(button_ref);
    EXPECT_EQ(popup_ref, nullptr);
    EXPECT_EQ(engine_.find("popup"), nullptr);
    EXPECT_EQ(engine_.find("button"), nullptr);
    EXPECT_EQ(root.find_child("popup"), nullptr);
    EXPECT_EQ(root.child_count(), 0u);
    // The handle has to stay null after the frame's own cleanup as well.
    frames(1);
    EXPECT_FALSE(button_ref);
}

TEST_F(ObjectTree, AnObjectDestroyedAtOnceMidFrameIsGoneForTheRestOfThatFrame) {
    struct Killer : engine::Component {
        void on_frame() override {
            // The lookup is repeated each frame, so once the victim is gone it returns null and
            // the hook does nothing.
            if (GameObject* victim = engine().find("victim")) engine().destroy_immediate(*victim);
        }
    };
    struct Looker : engine::Component {
        ObjectRef held;
        // Both fields start with the opposite of what the test expects, so a hook that did not run
        // would fail the test.
        bool found = true;
        bool handle_null = false;
        void on_frame() override {
            found = engine().find("victim") != nullptr;
            handle_null = !held;
        }
    };
    // Hooks run in creation order here: killer, victim, looker. The kill therefore comes before
    // the looker's turn in the same frame.
    engine_.create_object("killer").add<Killer>();
    GameObject& victim = engine_.create_object("victim");
    victim.add<Looker>();  // its own hook never runs: destroyed before its turn
    auto& looker = engine_.create_object("looker").add<Looker>();
    // Taken while the victim is alive, so a null reading later can come only from the destruction.
    looker.held = victim.ref();
    frames(1);
    EXPECT_FALSE(looker.found);
    EXPECT_TRUE(looker.handle_null);
}

TEST_F(ObjectTree, OrdinaryDestroyWaitsForTheEndOfTheFrame) {
    struct Destroyer : engine::Component {
        ObjectRef target;
        bool found_after_destroy = false;
        void on_frame() override {
            // The handle reads null once the target is gone, which keeps a later frame from
            // dereferencing it.
            if (!target) return;
            engine().destroy(*target);
            // Asked in the same hook right after the destroy call, when the object must still be
            // in the tree.
            found_after_destroy = engine().find("doomed") != nullptr;
        }
    };
    GameObject& doomed = engine_.create_object("doomed");
    auto& destroyer = engine_.create_object("destroyer").add<Destroyer>();
    destroyer.target = doomed.ref();
    ObjectRef ref = doomed.ref();
    // One frame covers both the hook that asks for destruction and the removal at the frame's end.
    frames(1);
    EXPECT_TRUE(destroyer.found_after_destroy);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine_.find("doomed"), nullptr);
}

TEST_F(ObjectTree, TagsFindActiveObjects) {
    GameObject& a = engine_.create_object("a");
    GameObject& b = engine_.create_object("b", &a);
    GameObject& c = engine_.create_object("c");
    a.set_tag("light");
    b.set_tag("light");
    c.set_tag("light");
    c.set_active(false);
    // c has the tag too but is inactive, so it is left out; the parent a comes before its child b.
    EXPECT_EQ(engine_.find_with_tag("light"), (std::vector<GameObject*>{&a, &b}));
}

// A row template with a label child its component points at, as scenes clone list rows.
struct Row : engine::Component {
    // The three refs cover the cases of a clone: label is inside the cloned subtree, self_ref is
    // the component itself, and outside is an object that is not cloned.
    ObjectRef label;
    engine::Ref<Row> self_ref;
    ObjectRef outside;
    // Copied with the other fields, so a clone starts from its source's count: 1 in the original,
    // then 2 after the copy's own hook.
    int created = 0;
    int value = 0;
    void on_create() override { ++created; }
};

TEST_F(ObjectTree, CloneCopiesTheSubtreeAndRedirectsInnerRefs) {
    GameObject& list = engine_.create_object("list");
    GameObject& header = engine_.create_object("header");
    GameObject& row = engine_.create_object("row", &list);
    row.set_local_position({1.0f, 2.0f, 3.0f});
    row.set_tag("row");
    GameObject& label = engine_.create_object("label", &row);
    label.set_active(false);
    Row& original = row.add<Row>();
    original.label = label.ref();
    original.self_ref = engine::Ref<Row>(&original);
    original.outside = header.ref();
    original.value = 7;

    GameObject& copy = engine_.clone(row, &list);
    EXPECT_EQ(copy.name(), "row(Clone)");
    EXPECT_EQ(copy.parent(), &list);
    EXPECT_EQ(copy.tag(), "row");
    EXPECT_EQ(copy.local_position(), (Vec3{1.0f, 2.0f, 3.0f}));
    GameObject* copied_label = copy.find_child("label");
    ASSERT_NE(copied_label, nullptr);
    EXPECT_FALSE(copied_label->active_self());

    Row* copied = copy.get<Row>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &original);
    EXPECT_EQ(copied->value, 7);
    // Refs to things inside the subtree must follow to their copies. If label still pointed at the
    // source, changing the cloned row would alter the original's label.
    EXPECT_EQ(copied->label.get(), copied_label);
    EXPECT_EQ(copied->self_ref.get(), copied);
    // The header was not part of the clone, so there is no copy to follow and the ref keeps its
    // target.
    EXPECT_EQ(copied->outside.get(), &header);
    EXPECT_EQ(copied->created, 2);  // the copy ran its own create hook
    EXPECT_EQ(original.label.get(), &label);

    // A copy placed inside its own source holds one copy of the source as it was.
    GameObject& nested = engine_.clone(row, &row);
    EXPECT_EQ(nested.parent(), &row);
    // The row had one child, its label, when cloning began, so the copy has one. The row itself
    // ends with two: the label and this copy. Copying children while the new one was already
    // attached would count it too.
    EXPECT_EQ(nested.child_count(), 1u);
    EXPECT_EQ(row.child_count(), 2u);
}

// Its copy clones another object on the way, between copying its two Refs.
struct Spawner : engine::Component {
    ObjectRef before;
    // The copy constructor does not name this field, so a copy gets the default null and cloning
    // that copy would spawn no further piece.
    GameObject* piece_source = nullptr;
    GameObject* piece = nullptr;
    ObjectRef after;
    Spawner() = default;
    // Members are initialised in the order they are declared, so the inner clone runs after before
    // is copied and ahead of after. Moving the fields would lose the case under test.
    Spawner(const Spawner& other)
        : Component(other),
          before(other.before),
          piece(other.piece_source ? &engine::current().clone(*other.piece_source, nullptr)
                                   : nullptr),
          after(other.after) {}
};

TEST_F(ObjectTree, ACloneInsideAComponentsCopyLeavesTheOuterClonesRedirects) {
    GameObject& piece = engine_.create_object("piece");
    GameObject& holder = engine_.create_object("holder");
    GameObject& a = engine_.create_object("a", &holder);
    GameObject& b = engine_.create_object("b", &holder);
    Spawner& spawner = holder.add<Spawner>();
    spawner.before = a.ref();
    spawner.piece_source = &piece;
    spawner.after = b.ref();

    GameObject& copy = engine_.clone(holder, nullptr);
    const Spawner* copied = copy.get<Spawner>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->piece, nullptr);
    EXPECT_EQ(copied->piece->name(), "piece(Clone)");
    // before is copied ahead of the inner clone and after behind it. If the inner clone dropped or
    // replaced the outer one's redirects, after would still point at the source's b.
    EXPECT_EQ(copied->before.get(), copy.find_child("a"));
    EXPECT_EQ(copied->after.get(), copy.find_child("b"));
    // Once the clone is over, a copied Ref points where its source does.
    const ObjectRef plain = spawner.after;
    EXPECT_EQ(plain.get(), &b);
}

TEST_F(ObjectTree, ObjectsCreatedUnderADestroyedParentGoToTheTop) {
    GameObject& parent = engine_.create_object("parent");
    engine_.destroy_immediate(parent);
    base::LogCapture log;
    // The given parent is destroyed and no frame has run since. The new object is still made and
    // can be found, but has no parent, and a warning tells of it.
    GameObject& orphan = engine_.create_object("orphan", &parent);
    EXPECT_EQ(orphan.parent(), nullptr);
    EXPECT_EQ(engine_.find("orphan"), &orphan);
    EXPECT_TRUE(log.contains(base::LogLevel::warning, "top level"));
}

}  // namespace
