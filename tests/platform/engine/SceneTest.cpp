/*
 * Switches scenes on a live engine and checks what remains: objects, references, routines and the
 * active scene's name. The fixture registers two small scene builders, and the loading tests enter
 * one, change its object tree, then load again or run a frame. A load asked for between frames has
 * taken effect when the call returns, while one asked for inside on_frame waits until that frame
 * ends. Templates, asset release hooks and the lookup of the current engine are tested beside
 * them.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace {

using engine::GameObject;
using engine::ObjectRef;
using enginetest::EngineTest;

class Scenes : public EngineTest {
  protected:
    // Registering only stores the builders under their names. Nothing is created until a test
    // loads a scene, so each test picks its own starting point.
    void SetUp() override {
        engine_.register_scene("first", [](engine::Engine& e) {
            GameObject& root = e.create_object("first_root");
            e.create_object("first_child", &root);
        });
        engine_.register_scene("second", [](engine::Engine& e) { e.create_object("second_root"); });
    }
};

TEST_F(Scenes, AKeptObjectAndItsChildrenSurviveALoadOthersAreGone) {
    ASSERT_TRUE(engine_.load_scene("first"));
    EXPECT_EQ(engine_.active_scene_name(), "first");
    GameObject& keeper = engine_.create_object("keeper");
    GameObject& card = engine_.create_object("card", &keeper);
    // Only the parent is marked. The card must survive because it hangs below the keeper, not
    // through a mark of its own.
    engine_.keep_across_loads(keeper);
    // Taken while the object is alive. The reference turns false once its object is destroyed,
    // which a plain pointer could not show.
    ObjectRef first_root = engine_.find("first_root")->ref();

    ASSERT_TRUE(engine_.load_scene("second"));
    EXPECT_EQ(engine_.active_scene_name(), "second");
    // Comparing addresses proves that the same object lived on, not that an equal one was built
    // again.
    EXPECT_EQ(engine_.find("keeper"), &keeper);
    EXPECT_EQ(engine_.find("card"), &card);
    EXPECT_FALSE(first_root);
    EXPECT_EQ(engine_.find("first_child"), nullptr);
    EXPECT_NE(engine_.find("second_root"), nullptr);
}

TEST_F(Scenes, ALoadRequestedMidFrameAppliesAfterTheFrame) {
    struct Mover : engine::Component {
        std::string seen_after_request;
        void on_frame() override {
            // The string is filled by the first request, so later frames would not ask for the
            // scene again.
            if (!seen_after_request.empty()) return;
            engine().load_scene("second");
            // Read straight after the request: the name must still be the old scene's, because the
            // switch is put off.
            seen_after_request = engine().active_scene_name();
        }
    };
    struct Later : engine::Component {
        bool saw_old_scene = false;
        void on_frame() override { saw_old_scene = engine().find("first_root") != nullptr; }
    };
    ASSERT_TRUE(engine_.load_scene("first"));
    GameObject& root = *engine_.find("first_root");
    auto& mover = root.add<Mover>();
    auto& later = root.add<Later>();
    frames(1);
    EXPECT_EQ(mover.seen_after_request, "first");
    EXPECT_TRUE(later.saw_old_scene);
    EXPECT_EQ(engine_.active_scene_name(), "second");
    EXPECT_EQ(engine_.find("first_root"), nullptr);
}

TEST_F(Scenes, TheLastRequestOfAFrameWinsAndUnknownScenesAreRefused) {
    struct Both : engine::Component {
        void on_frame() override {
            engine().load_scene("second");
            engine().load_scene("first");
        }
    };
    // Starts in "second" so that the two requests lead to different ends: if the first one won,
    // the active scene would stay "second".
    ASSERT_TRUE(engine_.load_scene("second"));
    engine_.find("second_root")->add<Both>();
    frames(1);
    EXPECT_EQ(engine_.active_scene_name(), "first");

    // Made before the refused load, so that the error logged by that call is caught.
    base::LogCapture log;
    EXPECT_FALSE(engine_.load_scene("nowhere"));
    EXPECT_EQ(engine_.active_scene_name(), "first");
    EXPECT_TRUE(log.contains(base::LogLevel::error, "nowhere"));
}

TEST_F(Scenes, ReloadBuildsTheSceneAfresh) {
    ASSERT_TRUE(engine_.load_scene("first"));
    // The rebuilt root has the same name, so only a reference to the old one can tell a fresh
    // build from an untouched scene.
    ObjectRef before = engine_.find("first_root")->ref();
    ASSERT_TRUE(engine_.reload_scene());
    EXPECT_FALSE(before);
    EXPECT_NE(engine_.find("first_root"), nullptr);
    // One root, since first_child hangs below first_root. A second one would mean the old tree had
    // stayed behind.
    EXPECT_EQ(engine_.roots().size(), 1u);
}

TEST_F(Scenes, RoutinesEndWhenTheirSceneIsLeftButNotOnKeptObjects) {
    struct Looper : engine::Component {
        int steps = 0;
        // Never finishes by itself, so it stops only when the engine drops it.
        engine::Routine loop() {
            for (;;) {
                ++steps;
                co_await engine::next_frame();
            }
        }
    };
    ASSERT_TRUE(engine_.load_scene("first"));
    auto& scene_looper = engine_.find("first_root")->add<Looper>();
    GameObject& kept = engine_.create_object("kept");
    engine_.keep_across_loads(kept);
    auto& kept_looper = kept.add<Looper>();
    scene_looper.start_routine(scene_looper.loop());
    kept_looper.start_routine(kept_looper.loop());
    ASSERT_TRUE(engine_.load_scene("second"));
    frames(2);
    // One step when the routine starts and runs to its first co_await, then one in each of the two
    // frames: 1 + 2 = 3.
    EXPECT_EQ(kept_looper.steps, 3);
    EXPECT_EQ(engine_.running_routines(), 1u);
}

TEST_F(Scenes, TemplatesBuildCloneNamedInstancesWithTheirCreateHooksAfterTheBuild) {
    struct Popup : engine::Component {
        engine::ObjectRef root;
        bool root_set_at_create = false;
        // Records whether the builder had already filled the reference when the hook ran.
        void on_create() override { root_set_at_create = static_cast<bool>(root); }
    };
    engine::Template popup_template{"popup", [](GameObject& root) {
                                        root.set_local_scale({2.0f, 2.0f, 2.0f});
                                        GameObject& inner =
                                            root.engine().create_object("root", &root);
                                        // The reference is assigned after add returns. A create
                                        // hook run inside add would find it empty, so the hooks
                                        // have to wait for the whole builder.
                                        root.add<Popup>().root = inner.ref();
                                    }};
    GameObject& parent = engine_.create_object("ui");
    GameObject& instance = engine_.instantiate(popup_template, &parent);
    EXPECT_EQ(instance.name(), "popup(Clone)");
    EXPECT_EQ(instance.parent(), &parent);
    EXPECT_EQ(instance.local_scale().x, 2.0f);
    ASSERT_NE(instance.get<Popup>(), nullptr);
    EXPECT_TRUE(instance.get<Popup>()->root_set_at_create);

    base::LogCapture log;
    // A template with no build function still gives a named object, and the fault is reported in
    // the log.
    GameObject& empty = engine_.instantiate(engine::Template{"missing", {}});
    EXPECT_EQ(empty.name(), "missing(Clone)");
    EXPECT_TRUE(log.contains(base::LogLevel::error, "missing"));
}

TEST_F(Scenes, AssetReleaseHooksRunOnRequest) {
    int released = 0;
    const auto id = engine_.add_asset_release_hook([&] { ++released; });
    engine_.release_unreferenced_assets();
    engine_.remove_asset_release_hook(id);
    // The second request comes after the hook was removed, so the count must stay at 1.
    engine_.release_unreferenced_assets();
    EXPECT_EQ(released, 1);
}

// Uses no fixture, because the fixture's own engine would already be the current one.
TEST(CurrentEngine, IsTheLatestAliveOne) {
    testkit::TempFolder dir;
    EXPECT_EQ(engine::Engine::current_or_null(), nullptr);
    EXPECT_THROW(engine::current(), std::logic_error);
    {
        engine::Engine first(enginetest::config_in(dir.path()));
        EXPECT_EQ(&engine::current(), &first);
    }
    EXPECT_EQ(engine::Engine::current_or_null(), nullptr);
}

}  // namespace
