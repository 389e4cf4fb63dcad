// The screen-ratio layout correctors on the reference screens, with the float and double rules
// they are built on, and the three small layout companions.
#include <gtest/gtest.h>

#include "core/FHD_corrector.h"
#include "core/FHD_corrector_xs.h"
#include "core/FHD_scroll_corrector.h"
#include "core/FHD_scroll_corrector_xs.h"
#include "core/FHD_uilabelSize_corrector.h"
#include "core/Followposition.h"
#include "core/Make_upperSpace_byFHD.h"
#include "core/ScreenRatio.h"
#include "core/Set_invisible_Manager.h"
#include "core/vesk_Statics.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/StaticsReset.h"

namespace {

struct Screen {
    int width, height;
};
// The correctors work on height divided by width: about 1.778 for full HD, 2 for 18:9, 2.165 for
// the tall phone and 1.333 for the last two. Only screens at or above 16:9 are corrected.
constexpr Screen kFullHd{1080, 1920};
constexpr Screen kEighteenNine{1080, 2160};
constexpr Screen kTallPhone{1125, 2436};
constexpr Screen kFourThree{1536, 2048};
constexpr Screen kLandscapeish{1200, 1600};

class Correctors : public enginetest::EngineTest {
  protected:
    // Call this before the first frame of the objects under test, because the correctors run when
    // they start.
    void screen(Screen s) { engine_.set_screen(engine::Screen(s.width, s.height)); }
    // An object at (100, 200) scaled 1, corrected towards (300, 600) and scale 3.
    template <class C>
    engine::GameObject& moved_object() {
        engine::GameObject& o = engine_.create_object("corrected");
        o.set_local_position({100.0f, 200.0f, 7.0f});
        auto& c = o.add<C>();
        c.is_using_pos = true;
        // The targets carry 99 in z while the object starts with z at 7 and scale 1, so a
        // corrector that touched z would be noticed.
        c.fhd_pos = {300.0f, 600.0f, 99.0f};
        c.is_using_scale = true;
        c.fhd_scale = {3.0f, 3.0f, 99.0f};
        return o;
    }
    // With xs true the panel gets the corrector that reaches its targets on the tall phone,
    // otherwise the one that reaches them at 18:9. Both are set up through the base class, so the
    // values below serve either.
    widgets::Panel& clipped_panel(bool xs) {
        engine::GameObject& o = engine_.create_object("scroll");
        auto& panel = o.add<widgets::Panel>();
        panel.set_clipping(true);
        panel.set_base_clip_region({0.0f, 0.0f, 400.0f, 800.0f});
        panel.set_clip_offset({0.0f, 0.0f});
        FHD_scroll_corrector& c =
            xs ? static_cast<FHD_scroll_corrector&>(o.add<FHD_scroll_corrector_xs>())
               : o.add<FHD_scroll_corrector>();
        c.is_using_offset = true;
        c.fhd_offset_xy = {10.0f, -20.0f};
        c.is_using_center = true;
        // Centre 0 with height 800 spans -400 to 400; centre -100 with height 1000 spans -600 to
        // 400. At full correction the upper edge stays and the region grows downwards.
        c.fhd_center_xy = {0.0f, -100.0f};
        c.is_using_size = true;
        c.fhd_size_xy = {400.0f, 1000.0f};
        return panel;
    }
    // The label starts at its own size of 30, and font_size is the target. When the corrector
    // runs, it counts from 45 and not from 30: the results below fit 45 plus the whole part of t *
    // (55 - 45).
    widgets::Label& sized_label(int font_size) {
        engine::GameObject& o = engine_.create_object("label");
        auto& label = o.add<widgets::Label>();
        label.set_font_size(30);
        o.add<FHD_uilabelSize_corrector>().font_size = font_size;
        return label;
    }
};

TEST_F(Correctors, FactorsOnTheReferenceScreens) {
    using namespace screen_ratio;
    // 1080 x 1920: exactly 16:9 as a float, just above the "_xs" threshold.
    const float full_hd = ratio(kFullHd.width, kFullHd.height);
    EXPECT_EQ(full_hd, kSixteenNine);
    EXPECT_GT(static_cast<double>(full_hd), kXsThreshold);
    EXPECT_EQ(fhd_factor(full_hd), 0.0);
    EXPECT_EQ(scroll_factor(full_hd), 0.0);
    EXPECT_NEAR(xs_factor(full_hd), 0.0, 1e-7);
    // The threshold lies a hair below the float ratio, so t is tiny but above 0. That is enough
    // for the label corrector to run on a full HD screen.
    EXPECT_GT(xs_factor(full_hd), 0.0);

    const float two = ratio(kEighteenNine.width, kEighteenNine.height);
    // The factor ends about 0.00001 above 1, which moves a 400 unit distance some 0.004 too far.
    // The position checks at 18:9 therefore allow 0.01.
    EXPECT_NEAR(fhd_factor(two), 1.00001, 1e-6);
    EXPECT_NEAR(scroll_factor(two), 1.0, 1e-6);
    // The factor grows in a straight line from 16:9 to the tall phone's ratio: (2 - 1.7778) /
    // (2.1653 - 1.7778) is about 0.5734.
    EXPECT_NEAR(xs_factor(two), 0.5734, 1e-4);

    const float tall = ratio(kTallPhone.width, kTallPhone.height);
    EXPECT_NEAR(xs_factor(tall), 1.0, 1e-6);
    EXPECT_LT(xs_factor(tall), 1.0) << "just below: the label's size truncates to 54";
    // The factor is not capped at 1: (2.1653 - 1.7778) / (2 - 1.7778) is about 1.744.
    EXPECT_NEAR(fhd_factor(tall), 1.744, 1e-3);
}

TEST_F(Correctors, FullHdScreenChangesNothingButTheLabelIsFortyFive) {
    screen(kFullHd);
    engine::GameObject& fhd = moved_object<FHD_corrector>();
    engine::GameObject& xs = moved_object<FHD_corrector_xs>();
    widgets::Panel& panel = clipped_panel(false);
    widgets::Label& label = sized_label(55);
    frames(1);
    // Exact comparison is possible here because fhd_factor is exactly 0 on this screen; the xs
    // object below needs a tolerance.
    EXPECT_EQ(fhd.local_position(), (engine::Vec3{100.0f, 200.0f, 7.0f}));
    EXPECT_EQ(fhd.local_scale(), engine::Vec3::one());
    EXPECT_NEAR(xs.local_position().x, 100.0f, 1e-3) << "t is about 0";
    EXPECT_EQ(panel.clip_offset(), (engine::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(panel.base_clip_region(), (widgets::ClipRegion{0.0f, 0.0f, 400.0f, 800.0f}));
    EXPECT_EQ(label.font_size(), 45) << "the label corrector ran with t about 0";
}

TEST_F(Correctors, EighteenNineReachesTheFhdTargetsAndMovesXsAbout57Percent) {
    screen(kEighteenNine);
    engine::GameObject& fhd = moved_object<FHD_corrector>();
    engine::GameObject& xs = moved_object<FHD_corrector_xs>();
    widgets::Panel& panel = clipped_panel(false);
    widgets::Label& label = sized_label(55);
    frames(1);
    EXPECT_NEAR(fhd.local_position().x, 300.0f, 0.01f);
    EXPECT_NEAR(fhd.local_position().y, 600.0f, 0.01f);
    EXPECT_EQ(fhd.local_position().z, 7.0f) << "only x and y are corrected";
    EXPECT_NEAR(fhd.local_scale().x, 3.0f, 1e-4f);
    EXPECT_EQ(fhd.local_scale().z, 1.0f);
    const double t = screen_ratio::xs_factor(screen_ratio::ratio(1080, 2160));
    // Worked out in double and narrowed to float once at the end. With t about 0.5734, x becomes
    // about 214.7 and y about 429.4.
    EXPECT_FLOAT_EQ(xs.local_position().x, static_cast<float>(100.0 + t * 200.0));
    EXPECT_FLOAT_EQ(xs.local_position().y, static_cast<float>(200.0 + t * 400.0));
    EXPECT_NEAR(panel.clip_offset().x, 10.0f, 1e-4f);
    EXPECT_NEAR(panel.clip_offset().y, -20.0f, 1e-4f);
    const widgets::ClipRegion region = panel.base_clip_region();
    EXPECT_NEAR(region.centre_y, -100.0f, 1e-3f);
    EXPECT_NEAR(region.height, 1000.0f, 1e-3f);
    // 0.5734 * 10 is 5.734, cut to 5, and 45 + 5 gives 50.
    EXPECT_EQ(label.font_size(), 50);
}

TEST_F(Correctors, TallPhoneReachesTheXsTargetsAndOvershootsTheFhdOnes) {
    screen(kTallPhone);
    engine::GameObject& fhd = moved_object<FHD_corrector>();
    engine::GameObject& xs = moved_object<FHD_corrector_xs>();
    widgets::Panel& panel = clipped_panel(true);
    widgets::Label& label = sized_label(55);
    frames(1);
    EXPECT_NEAR(xs.local_position().x, 300.0f, 0.01f);
    EXPECT_NEAR(xs.local_scale().y, 3.0f, 1e-4f);
    // The object passes its target of 300 and ends near 448.8, because t is used as it is beyond
    // 1.
    EXPECT_NEAR(fhd.local_position().x, 100.0f + 1.744f * 200.0f, 0.5f) << "t about 1.744";
    EXPECT_NEAR(panel.base_clip_region().height, 1000.0f, 1e-2f);
    EXPECT_EQ(label.font_size(), 54) << "9.99999... truncates to 9";
}

TEST_F(Correctors, NarrowerScreensChangeNothing) {
    for (Screen s : {kFourThree, kLandscapeish}) {
        screen(s);
        // The second pass creates new objects next to those of the first, so its checks start from
        // fresh values.
        engine::GameObject& fhd = moved_object<FHD_corrector>();
        engine::GameObject& xs = moved_object<FHD_corrector_xs>();
        widgets::Panel& panel = clipped_panel(true);
        widgets::Label& label = sized_label(55);
        frames(1);
        EXPECT_EQ(fhd.local_position().x, 100.0f);
        EXPECT_EQ(xs.local_scale(), engine::Vec3::one());
        EXPECT_EQ(panel.base_clip_region().height, 800.0f);
        // A size of 45 would show that the corrector ran with t at 0; 30 shows that it did not
        // write at all.
        EXPECT_EQ(label.font_size(), 30) << "the label's own size stays";
    }
}

TEST_F(Correctors, DelayedCorrectorWaitsATenthAndUpdatingOneSettlesOnItsTargets) {
    screen(kEighteenNine);
    engine::GameObject& delayed = moved_object<FHD_corrector>();
    // The flags are set after the component is added but before the first frame, while it has not
    // started yet.
    delayed.get<FHD_corrector>()->is_delay = true;
    engine::GameObject& updating = moved_object<FHD_corrector_xs>();
    updating.get<FHD_corrector_xs>()->is_update = true;
    frames(1);
    EXPECT_EQ(delayed.local_position().x, 100.0f) << "not before 0.1 s";
    // Once at start and again at once: two steps of t already.
    const double t = screen_ratio::xs_factor(screen_ratio::ratio(1080, 2160));
    // The first step goes from 100 to about 214.7, the second covers 0.5734 of the remaining 85.3
    // and ends near 263.6.
    const double once = 100.0 + t * 200.0;
    EXPECT_NEAR(updating.local_position().x, once + t * (300.0 - once), 1e-3);
    testkit::run_for(engine_, 0.15);
    EXPECT_NEAR(delayed.local_position().x, 300.0f, 0.01f);
    testkit::run_for(engine_, 5.0);
    // Each step leaves about 0.427 of the gap, so after some 20 steps in 5 s the 200 units have
    // shrunk to far less than the tolerance.
    EXPECT_NEAR(updating.local_position().x, 300.0f, 1e-3f) << "every 0.25 s a step further";
    EXPECT_NEAR(updating.local_scale().x, 3.0f, 1e-5f);
}

TEST_F(Correctors, FollowpositionFollowsForAboutItsTimeThenStays) {
    engine::GameObject& target = engine_.create_object("target");
    engine::GameObject& follower = engine_.create_object("follower");
    auto& follow = follower.add<Followposition>();
    follow.targetObj = target.ref();
    frames(1);
    target.set_local_position({5.0f, 6.0f, 0.0f});
    testkit::run_for(engine_, 1.0);
    EXPECT_EQ(follower.world_position(), (engine::Vec3{5.0f, 6.0f, 0.0f}));
    // The clock now stands at about 2.8 s, so the next move of the target still falls within the
    // following time.
    testkit::run_for(engine_, 1.8);
    target.set_local_position({7.0f, 8.0f, 0.0f});
    testkit::run_for(engine_, 0.2);
    EXPECT_EQ(follower.world_position(), (engine::Vec3{7.0f, 8.0f, 0.0f})) << "still at 3 s";
    // Steps of 0.1 s wait for whole frames, so the 29 steps take a little over 3 s.
    testkit::run_for(engine_, 0.9);
    // At about 3.9 s the steps are used up, so this move must not reach the follower.
    target.set_local_position({9.0f, 9.0f, 0.0f});
    testkit::run_for(engine_, 1.0);
    EXPECT_EQ(follower.world_position(), (engine::Vec3{7.0f, 8.0f, 0.0f})) << "stopped";
}

TEST_F(Correctors, SetInvisibleHidesObjectsAndTheirChildrenBeforeAnyStart) {
    bool started = false;
    struct Probe : engine::Component {
        bool* seen = nullptr;
        void on_start() override { *seen = true; }
    };
    engine_.register_scene("probe", [&](engine::Engine& e) {
        engine::GameObject& panel = e.create_object("panel");
        engine::GameObject& child = e.create_object("child", &panel);
        child.add<Probe>().seen = &started;
        // The hider is created last, yet the panel must be hidden before the child's on_start. The
        // empty second entry checks that a reference to nothing is passed over.
        e.create_object("hider").add<Set_invisible_Manager>().to_invisible_objs = {panel.ref(), {}};
    });
    engine_.load_scene("probe");
    frames(2);
    // The panel was created first and is expected as the first root; the name check below stops
    // the test if that order changes.
    engine::GameObject* panel = engine::Engine::current().roots().front();
    ASSERT_EQ(panel->name(), "panel");
    EXPECT_FALSE(panel->active_self());
    EXPECT_FALSE(panel->child(0).active_self()) << "its children too";
    panel->set_active(true);
    // The child was switched off itself and not just through its parent, so showing the panel
    // again does not bring it back.
    EXPECT_FALSE(panel->child(0).active_in_hierarchy());
    frames(1);
    EXPECT_FALSE(started) << "the hidden child never started";
}

TEST_F(Correctors, UpperSpaceRisesOnlyAboveCameraSizeOne) {
    testkit::StaticsReset statics;
    engine::GameObject& white = engine_.create_object("left_white_obj");
    white.set_local_position({0.0f, 10.0f, 0.0f});
    const Make_upperSpace_byFHD raise;
    // The return value is false whether or not the object moves, so only the position tells the
    // two cases apart.
    EXPECT_FALSE(raise.fix_upper_space(white));
    EXPECT_EQ(white.local_position().y, 10.0f);
    vesk_Statics::fixed_camera_size = 1.2f;
    EXPECT_FALSE(raise.fix_upper_space(white));
    // The rise is the camera size above 1 times 125: 0.2 * 125 = 25, which takes y from 10 to 35.
    EXPECT_NEAR(white.local_position().y, 10.0f + 0.2f * 125.0f, 1e-4f);
}

}  // namespace
