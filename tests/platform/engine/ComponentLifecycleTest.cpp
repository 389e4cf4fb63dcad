/*
 * Drives a real engine frame by frame and checks when components get their create, start, frame,
 * destroy and focus hooks. Most tests attach Recorders that write into the fixture's journal, then
 * compare its order; small local components make changes from inside a frame. Create hooks come as
 * soon as an object is active and any scene build is over, start hooks wait for a frame in which
 * the component is enabled, and destroyed memory is freed between frames. The last test checks
 * per-engine state, which must outlive the engine's objects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTestSupport.h"

namespace {

using engine::GameObject;
using enginetest::EngineTest;
using enginetest::position_of;
using enginetest::Recorder;

class ComponentLifecycle : public EngineTest {};

TEST_F(ComponentLifecycle, EveryCreateHookOfALoadedSceneRunsBeforeAnyStartHook) {
    // The builder only queues create hooks: "built" is written at its end and still comes first in
    // the journal.
    engine_.register_scene("two", [this](engine::Engine& e) {
        GameObject& a = e.create_object("a");
        a.add<Recorder>(journal_, "a");
        // Fields set by the builder after add() are visible to the create hook.
        GameObject& b = e.create_object("b", &a);
        b.add<Recorder>(journal_, "b");
        e.create_object("c").add<Recorder>(journal_, "c");
        journal_.push_back("built");
    });
    ASSERT_TRUE(engine_.load_scene("two"));
    EXPECT_EQ(journal_, (std::vector<std::string>{"built", "a:create", "b:create", "c:create"}));
    frames(1);
    // A missing entry has position -1, so a start or frame hook that never ran fails these
    // comparisons as well.
    for (const char* label : {"a", "b", "c"}) {
        const auto start = position_of(journal_, std::string(label) + ":start");
        EXPECT_GT(start, position_of(journal_, "c:create")) << label;
        EXPECT_LT(start, position_of(journal_, std::string(label) + ":frame")) << label;
    }
}

TEST_F(ComponentLifecycle, StartRunsBeforeTheFirstFrameHookEvenWhenAddedMidFrame) {
    struct Spawner : engine::Component {
        std::vector<std::string>* journal;
        bool spawned = false;
        void on_frame() override {
            // Spawns only once; otherwise the second frame would add another "late" and the
            // journal would not match.
            if (spawned) return;
            spawned = true;
            object().engine().create_object("late").add<Recorder>(*journal, "late");
        }
    };
    auto& spawner = engine_.create_object("spawner").add<Spawner>();
    // Set after add(), which is early enough because only the frame hook reads it.
    spawner.journal = &journal_;
    frames(1);
    // Created at once (added outside a build), not started in the frame it was added.
    EXPECT_EQ(journal_, (std::vector<std::string>{"late:create"}));
    frames(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"late:create", "late:start", "late:frame"}));
}

TEST_F(ComponentLifecycle, InactiveObjectsWaitWithCreateAndStartUntilActivated) {
    GameObject& hidden = engine_.create_object("hidden");
    // Hidden before the Recorder is added; on an active object add() would run the create hook at
    // once.
    hidden.set_active(false);
    auto& recorder = hidden.add<Recorder>(journal_, "h");
    frames(2);
    EXPECT_TRUE(journal_.empty());
    hidden.set_active(true);
    // Activation runs the create hook immediately, while start waits for the next frame.
    EXPECT_EQ(journal_, (std::vector<std::string>{"h:create"}));
    frames(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"h:create", "h:start", "h:frame"}));
    hidden.set_active(false);
    frames(3);
    EXPECT_EQ(recorder.frames, 1);
}

TEST_F(ComponentLifecycle, ComponentsDestroyedBeforeTheyStartedAreForgottenWithTheirMemory) {
    // Destroyed at once during a frame, after the start hooks: a hidden object's component
    // (never created) and a disabled one (created, never started). Their memory goes between
    // frames; the frames after must not look at them again.
    struct Destroyer : engine::Component {
        std::vector<engine::ObjectRef> victims;
        void on_frame() override {
            // The refs turn null once their objects are destroyed, so the later frames pass over
            // them.
            for (engine::ObjectRef& victim : victims)
                if (victim) object().engine().destroy_immediate(*victim);
        }
    };
    GameObject& hidden = engine_.create_object("hidden");
    hidden.set_active(false);
    hidden.add<Recorder>(journal_, "h");
    auto& waiting = engine_.create_object("waiting").add<Recorder>(journal_, "w");
    // Disabled only after add(), so the create hook has already run and just the start is
    // outstanding.
    waiting.set_enabled(false);
    // Lets both components go through a frame unstarted before anything destroys them.
    frames(1);
    auto& destroyer = engine_.create_object("destroyer").add<Destroyer>();
    destroyer.victims = {hidden.ref(), waiting.object().ref()};
    frames(3);
    // "h" was never created and so gets no destroy hook either, while "w" was created and gets
    // one.
    EXPECT_EQ(journal_, (std::vector<std::string>{"w:create", "w:destroy"}));
}

TEST_F(ComponentLifecycle, AComponentDestroyedMidFrameBeforeItStartedIsForgotten) {
    // Hidden copies made and destroyed again by a frame hook (a grid rebuilt from a hidden
    // template) never start; the frames after their memory is freed must not look at them.
    struct Rebuilder : engine::Component {
        std::vector<std::string>* journal = nullptr;
        engine::ObjectRef hidden;
        void on_frame() override {
            // Null in the first frame. From the second on, it destroys the copy made in the frame
            // before.
            if (hidden) engine().destroy_immediate(*hidden);
            GameObject& copy = engine().create_object("hidden");
            // Must come before add(), or the copy would be created at once and "h:create" would be
            // recorded.
            copy.set_active(false);
            copy.add<Recorder>(*journal, "h");
            hidden = copy.ref();
        }
    };
    auto& rebuilder = engine_.create_object("rebuilder").add<Rebuilder>();
    rebuilder.journal = &journal_;
    // Five frames make five copies and destroy four of them, so memory is freed several times with
    // frames still to follow.
    frames(5);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "h:start"), 0);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "h:create"), 0);
}

TEST_F(ComponentLifecycle, DisabledComponentsGetNoFrameHooks) {
    auto& recorder = engine_.create_object("x").add<Recorder>(journal_, "x");
    recorder.set_enabled(false);
    frames(2);
    EXPECT_EQ(journal_, (std::vector<std::string>{"x:create"}));
    recorder.set_enabled(true);
    frames(2);
    // Both frames after enabling count, so the start hook and the first frame hook share a frame.
    EXPECT_EQ(recorder.frames, 2);
}

TEST_F(ComponentLifecycle, HiddenObjectsStartOnceWhenShownHoweverOftenTheyAreSwitched) {
    GameObject& o = engine_.create_object("o");
    o.set_active(false);
    auto& r = o.add<Recorder>(journal_, "r");
    auto& later = o.add<Recorder>(journal_, "later");
    later.set_enabled(false);
    frames(3);
    // Each round ends hidden with no frame in between, so the start hook never gets its turn.
    for (int i = 0; i < 3; ++i) {
        o.set_active(true);
        o.set_active(false);
    }
    frames(2);
    EXPECT_EQ(position_of(journal_, "r:start"), -1) << "switched on and off between frames";
    o.set_active(true);
    frames(2);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "r:start"), 1);
    // The count grows only in frames where "r" is shown: 2 here, 3 after the frame that starts
    // "later", still 3 while hidden, and 4 once shown again.
    EXPECT_EQ(r.frames, 2);
    EXPECT_EQ(position_of(journal_, "later:start"), -1);
    later.set_enabled(true);
    frames(1);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "later:start"), 1);
    o.set_active(false);
    frames(2);
    EXPECT_EQ(r.frames, 3) << "no frame hooks while hidden";
    o.set_active(true);
    frames(1);
    EXPECT_EQ(r.frames, 4);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "r:start"), 1);
}

// A component that waits to start while disabled on an active object, destroyed by code running
// in a frame: freed at the end of that frame, nothing may still point at it in the next.
TEST_F(ComponentLifecycle, WaitingComponentDestroyedMidFrameIsForgottenBeforeItIsFreed) {
    struct Killer : engine::Component {
        GameObject* victim = nullptr;
        void on_frame() override {
            if (victim != nullptr) engine().destroy_immediate(*victim);
            // A plain pointer does not turn null by itself; without this the next frame would use
            // freed memory.
            victim = nullptr;
        }
    };
    GameObject& waiting = engine_.create_object("waiting");
    waiting.add<Recorder>(journal_, "waiting").set_enabled(false);
    auto& killer = engine_.create_object("killer").add<Killer>();
    // One frame passes with the component waiting, so that the engine already holds it as
    // unstarted when it is destroyed.
    frames(1);
    killer.victim = &waiting;
    frames(3);
    EXPECT_EQ(position_of(journal_, "waiting:start"), -1);
}

TEST_F(ComponentLifecycle, DestroyHooksRunOnceAndSeeDestroyedRefsAsNull) {
    struct Watcher : engine::Component {
        engine::ObjectRef partner;
        bool partner_was_null = false;
        int destroyed = 0;
        void on_destroy() override {
            ++destroyed;
            // By the time the parent's hook runs, the ref to its child must already read as null.
            partner_was_null = !partner;
        }
    };
    GameObject& parent = engine_.create_object("parent");
    GameObject& child = engine_.create_object("child", &parent);
    auto& watcher = parent.add<Watcher>();
    watcher.partner = child.ref();
    child.add<Recorder>(journal_, "child");
    engine_.destroy_immediate(parent);
    // The watcher can still be read because destroyed memory is freed between frames. No frame may
    // run before the last check of this test.
    EXPECT_EQ(watcher.destroyed, 1);
    EXPECT_TRUE(watcher.partner_was_null);
    // Index 1, right behind "child:create", so the child was destroyed exactly where expected.
    EXPECT_EQ(position_of(journal_, "child:destroy"), 1);
    engine_.destroy_immediate(parent);  // a second destroy does nothing
    EXPECT_EQ(watcher.destroyed, 1);
}

TEST_F(ComponentLifecycle, TypedLookupAndComponentDestroy) {
    struct Base : engine::Component {};
    struct Derived : Base {};
    struct Other : engine::Component {};
    GameObject& object = engine_.create_object("o");
    auto& derived = object.add<Derived>();
    // Lookup accepts a base type and still returns the derived component.
    EXPECT_EQ(object.get<Base>(), &derived);
    EXPECT_EQ(object.get<Derived>(), &derived);
    EXPECT_EQ(object.get<Other>(), nullptr);
    engine::Ref<Derived> ref(derived);
    engine_.destroy_immediate(derived);
    EXPECT_EQ(object.get<Base>(), nullptr);
    EXPECT_FALSE(ref);
    auto& later = object.add<Other>();
    // Unlike destroy_immediate, this is deferred: the component can still be found until the next
    // frame has run.
    engine_.destroy(later);
    EXPECT_EQ(object.get<Other>(), &later);
    frames(1);
    EXPECT_EQ(object.get<Other>(), nullptr);
}

TEST_F(ComponentLifecycle, FailingHooksAreLoggedAndTheFrameGoesOn) {
    struct Failing : engine::Component {
        void on_frame() override { throw std::runtime_error("broken"); }
    };
    engine_.create_object("bad").add<Failing>();
    auto& recorder = engine_.create_object("good").add<Recorder>(journal_, "good");
    // Must exist before the frames run, since it can only hold what is logged during its lifetime.
    base::LogCapture log;
    frames(2);
    // The failing object was created first, so its exception must not stop the hooks that come
    // after it.
    EXPECT_EQ(recorder.frames, 2);
    EXPECT_TRUE(log.contains(base::LogLevel::error, "broken"));
}

TEST_F(ComponentLifecycle, FocusChangesReachEveryComponent) {
    struct Focus : engine::Component {
        std::vector<bool> seen;
        void on_application_focus(bool focused) override { seen.push_back(focused); }
    };
    auto& focus = engine_.create_object("f").add<Focus>();
    engine_.input().inject_focus(false);
    // Both changes are injected before one frame and must arrive one by one in that order, not
    // merged into the final state.
    engine_.input().inject_focus(true);
    frames(1);
    EXPECT_EQ(focus.seen, (std::vector<bool>{false, true}));
}

}  // namespace

namespace {

// Per-engine state of a layer above the engine; it sees the engine's objects gone when it ends.
struct LayerState {
    explicit LayerState(engine::Engine& e) : engine(e) { ++made; }
    // Reads the engine while that engine is being destroyed, so the state has to end after the
    // objects but before the root list.
    ~LayerState() { objects_left_at_end = engine.roots().size(); }
    engine::Engine& engine;
    int uses = 0;
    static inline int made = 0;
    // Starts at a value the test never expects, so a destructor that did not run cannot pass for
    // 0.
    static inline std::size_t objects_left_at_end = 99;
};

TEST(EngineLocal, OneInstancePerEngineMadeOnFirstUseAndEndedAfterTheObjects) {
    testkit::TempFolder dir;
    // Statics keep their value when the test is repeated in one process, so the count is reset.
    LayerState::made = 0;
    {
        engine::Engine first(enginetest::config_in(dir.path()));
        first.create_object("kept");
        EXPECT_EQ(LayerState::made, 0);
        ++first.local<LayerState>().uses;
        ++first.local<LayerState>().uses;
        EXPECT_EQ(first.local<LayerState>().uses, 2);
        EXPECT_EQ(LayerState::made, 1);
        // Gets its own folder and its own state: uses starts at 0 there although the first
        // engine's stands at 2.
        engine::Engine second(enginetest::config_in(dir.path() / "second"));
        EXPECT_EQ(second.local<LayerState>().uses, 0);
        EXPECT_EQ(LayerState::made, 2);
    }
    // The second engine ends first, so the value left here comes from the first, the one that held
    // "kept".
    EXPECT_EQ(LayerState::objects_left_at_end, 0u);
}

}  // namespace
