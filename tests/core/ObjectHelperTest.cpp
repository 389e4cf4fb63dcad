/*
 * Covers ObjectHelper, TweenShortcuts and the parts of ObjectHelper2 that deal with deep child
 * lookup, stored flags, scene moves and dates. Tests act on objects made in the fixture's engine
 * and then read back names, transforms, preferences or captured errors. Where both helper classes
 * reach the same preference, one writes and the other reads, which pins their shared text format.
 * Tween tests set a start state, run frames() to the middle or past the end, and compare with the
 * easing formula or the final value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/ObjectHelper.h"
#include "core/ObjectHelper2.h"
#include "core/TweenShortcuts.h"
#include "platform/engine/PrefStore.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenColor.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using enginetest::EngineTest;

// Sets a placement and scale of its own and adds a child, so the tests can tell whether creating
// and copying keep the template's transform and its subtree.
engine::Template placed_template() {
    return {"card", [](GameObject& root) {
                root.set_local_position({10, 20, 0});
                root.set_local_scale({2, 2, 1});
                root.engine().create_object("Label", &root);
            }};
}

using ObjectHelpers = EngineTest;

TEST_F(ObjectHelpers, CreateAndCopyKeepTheDefaultCloneNameOnlyForNothing) {
    GameObject& parent = engine_.create_object("parent");
    parent.set_local_position({100, 0, 0});
    const engine::Template card = placed_template();

    // The name "nothing" is a marker for no name given: the object keeps the template's name with
    // "(Clone)" added. The placement stays local, (10, 20, 0), although the parent stands at x
    // 100.
    GameObject& kept = ObjectHelper::create_obj(card, &parent, "nothing");
    EXPECT_EQ(kept.name(), "card(Clone)");
    EXPECT_EQ(kept.parent(), &parent);
    EXPECT_EQ(kept.local_position(), (Vec3{10, 20, 0}));
    EXPECT_EQ(kept.local_scale(), (Vec3{2, 2, 1}));

    GameObject& named = ObjectHelper::create_obj(card, &parent, "card_3");
    EXPECT_EQ(named.name(), "card_3");
    EXPECT_EQ(engine_.find("card_3"), &named);

    GameObject& loose = ObjectHelper::create_obj(card, nullptr, "loose");
    EXPECT_EQ(loose.parent(), nullptr);
    EXPECT_EQ(loose.world_position(), (Vec3{10, 20, 0}));

    // The rotation is changed after creation, so the copy can match only if it is taken from the
    // live object and not from the template. The copy also lands under the same parent.
    named.set_local_euler_angles({0, 0, 30});
    GameObject& copy = ObjectHelper::copy_obj(named, "nothing");
    EXPECT_EQ(copy.name(), "card_3(Clone)");
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.local_position(), named.local_position());
    EXPECT_EQ(copy.local_scale(), named.local_scale());
    EXPECT_EQ(copy.local_euler_angles(), (Vec3{0, 0, 30}));
    ASSERT_EQ(copy.child_count(), 1u);
    EXPECT_EQ(ObjectHelper::copy_obj(named, "other").name(), "other");
}

TEST_F(ObjectHelpers, OnlyOneChildIsTheOnlyChildOrTheFirstOfTheName) {
    GameObject& none = engine_.create_object("none");
    GameObject& one = engine_.create_object("one");
    GameObject& label = engine_.create_object("Label", &one);
    GameObject& many = engine_.create_object("many");
    engine_.create_object("Label", &many);
    GameObject& first_bg = engine_.create_object("Background", &many);
    engine_.create_object("Background", &many);
    engine_.create_object("background", &many);

    struct Case {
        GameObject* object;
        const char* name;
        GameObject* expected;
        bool count_error;
        bool missing_error;
    };
    // A lone child is returned whatever its name. With several, the first exact match in child
    // order wins, and letter case matters, so "BACKGROUND" finds nothing. An object without
    // children logs both the count error and the missing-child error; a failed name among several
    // logs just the second.
    const Case cases[] = {
        {&none, "Label", nullptr, true, true},
        {&one, "Background", &label, false, false},
        {&many, "Background", &first_bg, false, false},
        {&many, "BACKGROUND", nullptr, false, true},
    };
    for (const Case& c : cases) {
        // The capture lives inside the loop so that an error logged by one case is not seen by the
        // next.
        base::LogCapture log;
        EXPECT_EQ(ObjectHelper::get_onlyOne_childObj(*c.object, c.name), c.expected)
            << c.object->name() << " / " << c.name;
        EXPECT_EQ(log.contains(base::LogLevel::error, "child cound 안 맞아 "), c.count_error)
            << c.object->name();
        EXPECT_EQ(log.contains(base::LogLevel::error, "can not find any child !!!"),
                  c.missing_error)
            << c.object->name() << " / " << c.name;
    }
}

TEST_F(ObjectHelpers, FindDeepChildIsPreOrderAndNeverThePARENT) {
    GameObject& target = engine_.create_object("target");
    GameObject& early = engine_.create_object("early", &target);
    // The match sits three levels down, under early and mid. Pre-order search finishes that branch
    // before it looks at later siblings, so this one wins over the direct child created next.
    GameObject& deep = engine_.create_object("target", &engine_.create_object("mid", &early));
    engine_.create_object("target", &target);  // a later direct child loses to the deep one
    GameObject& hidden = engine_.create_object("hidden", &target);
    hidden.set_active(false);
    GameObject& under_hidden = engine_.create_object("leaf", &hidden);

    EXPECT_EQ(ObjectHelper2::FindDeepChild(target, "target"), &deep);
    // Inactive objects are searched as well; the leaf is found below a hidden parent.
    EXPECT_EQ(ObjectHelper2::FindDeepChild(target, "leaf"), &under_hidden);
    // The object searched from has the wanted name itself but no children, so the result is null:
    // the starting object is not a candidate.
    EXPECT_EQ(ObjectHelper2::FindDeepChild(deep, "target"), nullptr);
    EXPECT_EQ(ObjectHelper2::FindDeepChild(target, "absent"), nullptr);
}

TEST_F(ObjectHelpers, SettingBoolIsTrueOnlyForTheExactTextTRUE) {
    engine::PrefStore& prefs = engine_.prefs();
    // A key that was never stored returns the caller's default, whichever it is.
    EXPECT_TRUE(ObjectHelper::get_setting_bool("unset", true));
    EXPECT_FALSE(ObjectHelper::get_setting_bool("unset", false));

    struct Case {
        const char* stored;
        bool expected;
    };
    // The default passed below is true, so a false result shows that stored text other than the
    // exact "TRUE" reads as false and does not fall back to the default. Lower case, an empty text
    // and a trailing space are all refused.
    for (const Case c : {Case{"TRUE", true}, Case{"true", false}, Case{"1", false},
                         Case{"FALSE", false}, Case{"", false}, Case{"TRUE ", false}}) {
        prefs.set_string("flag", c.stored);
        EXPECT_EQ(ObjectHelper::get_setting_bool("flag", true), c.expected) << c.stored;
    }
    prefs.set_int("number", 1);  // another kind of value reads as the default
    EXPECT_TRUE(ObjectHelper::get_setting_bool("number", true));

    ObjectHelper::save_setting_bool("saved", true);
    EXPECT_EQ(prefs.get_string("saved"), "TRUE");
    // Saved through one class and read through the other: both must agree on the texts "TRUE" and
    // "FALSE". The true default at the end would show up if the stored value were not recognised.
    ObjectHelper2::save_setting_bool("saved", false);
    EXPECT_EQ(prefs.get_string("saved"), "FALSE");
    EXPECT_FALSE(ObjectHelper2::get_setting_bool("saved", true));
}

TEST_F(ObjectHelpers, OnOffAccordinglyLooksAtTheOwnFlagOnly) {
    GameObject& parent = engine_.create_object("parent");
    GameObject& child = engine_.create_object("child", &parent);
    parent.set_active(false);

    // The child's own flag goes on even though its inactive parent keeps it hidden. Testing
    // visibility in the hierarchy instead would confuse the two states.
    ObjectHelper::set_onoff_obj_accordingly(child, true);
    EXPECT_TRUE(child.active_self());
    EXPECT_FALSE(child.active_in_hierarchy());
    ObjectHelper::set_onoff_obj_accordingly(child, false);
    EXPECT_FALSE(child.active_self());
    ObjectHelper::set_onoff_obj_accordingly(parent, true);
    EXPECT_TRUE(parent.active_self());
    // Switching the parent on does not bring the child back, because its own flag was turned off
    // above.
    EXPECT_FALSE(child.active_in_hierarchy());

    GameObject& other = engine_.create_object("other");
    engine::ObjectRef gone = engine_.create_object("gone").ref();
    engine_.destroy_immediate(*gone);
    // A reference to a destroyed object in the middle of the list must be passed over. The child
    // now shows in the hierarchy, since the parent was switched on earlier.
    ObjectHelper::set_allObjects_onOff({child.ref(), gone, other.ref()}, true);
    EXPECT_TRUE(child.active_in_hierarchy());
    ObjectHelper::set_allObjects_onOff({child.ref(), other.ref()}, false);
    EXPECT_FALSE(child.active_self());
    EXPECT_FALSE(other.active_self());
}

TEST_F(ObjectHelpers, OneCoordinateSettersLeaveTheOthers) {
    GameObject& o = engine_.create_object("o");
    o.set_local_position({1, 2, 3});
    o.set_local_scale({4, 5, 6});
    ObjectHelper::set_local_x(o, 7);
    ObjectHelper::set_local_y(o, 8);
    ObjectHelper::set_localScale_x(o, 9);
    ObjectHelper::set_localScale_y(o, 10);
    EXPECT_EQ(o.local_position(), (Vec3{7, 8, 3}));
    EXPECT_EQ(o.local_scale(), (Vec3{9, 10, 6}));
    EXPECT_EQ(ObjectHelper::get_parentObj(o), nullptr);
}

TEST_F(ObjectHelpers, MoveToSceneRemembersTheActiveSceneAndReleasesAssetsTwice) {
    engine_.register_scene("SELECTOR", [](engine::Engine&) {});
    engine_.register_scene("0_Main_vesk", [](engine::Engine&) {});
    int releases = 0;
    engine_.add_asset_release_hook([&] { ++releases; });
    engine_.load_scene("SELECTOR");
    EXPECT_EQ(ObjectHelper2::get_previous_sceneName(), std::nullopt);
    // The stored text "nothing" counts as no previous scene, just like a key that is absent.
    engine_.prefs().set_string("previous_scene", "nothing");
    EXPECT_EQ(ObjectHelper2::get_previous_sceneName(), std::nullopt);

    ObjectHelper2::move_to_scene("0_Main_vesk");
    // The hook was added before the direct load of SELECTOR too, so this total covers that load as
    // well as the move.
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(ObjectHelper2::get_currentScene(), "0_Main_vesk");
    // The scene being left is what gets stored, replacing the "nothing" set above; writing it
    // after the load would record the new scene instead.
    EXPECT_EQ(engine_.prefs().get_string("previous_scene"), "SELECTOR");
    EXPECT_EQ(ObjectHelper2::get_previous_sceneName(), "SELECTOR");
}

TEST_F(ObjectHelpers, YyyymmddTakesTheValuesOwnDate) {
    // The digits are year * 10000 + month * 100 + day. A time of 23:59 must not roll over to the
    // next day, and year 1 gives 10000 + 100 + 1 = 10101, without padding.
    EXPECT_EQ(ObjectHelper2::dateTime_to_yyyymmdd(*base::DateTime::from_fields(2024, 3, 9, 23, 59)),
              20240309);
    EXPECT_EQ(ObjectHelper2::dateTime_to_yyyymmdd(*base::DateTime::from_fields(1, 1, 1)), 10101);
}

TEST_F(ObjectHelpers, ColorTweenReplacesARunningOneAndStartsFromTheShownColour) {
    GameObject& o = engine_.create_object("o");
    auto& sprite = o.add<widgets::Sprite>();
    sprite.set_color(widgets::Color::black());
    ObjectHelper::play_tween_color(sprite, {255, 255, 255, 255}, 1.0f, widgets::TweenStyle::once);
    frames(30);
    const widgets::Color midway = sprite.color();
    EXPECT_NEAR(midway.r, 0.5f, 0.02f);

    // Started halfway through the first tween. The same component is reused and begins at the grey
    // shown now, so the colour neither jumps nor is pulled by two tweens.
    ObjectHelper::play_tween_color(sprite, {0, 0, 255, 0}, 1.0f, widgets::TweenStyle::once);
    EXPECT_EQ(o.get_all<widgets::TweenColor>().size(), 1u);
    EXPECT_EQ(o.get<widgets::TweenColor>()->from, midway);
    frames(61);
    EXPECT_EQ(sprite.color(), (widgets::Color{0, 0, 1, 0}));
}

TEST_F(ObjectHelpers, AlphaTweenPlaysTheTweenOnTheObjectOrLogsWithoutOne) {
    GameObject& o = engine_.create_object("o");
    auto& sprite = o.add<widgets::Sprite>();
    sprite.set_alpha(0.4f);
    {
        base::LogCapture log;
        // This form needs a TweenAlpha already on the object: without one it logs an error,
        // whereas the ObjectHelper2 form adds one.
        ObjectHelper::play_tween_alpha(sprite, 0.0f, 1.0f);
        EXPECT_TRUE(log.contains(base::LogLevel::error, "no alpha tween"));
    }
    auto& tween = o.add<widgets::TweenAlpha>();
    // Disabled first, to show that playing switches the tween on again.
    tween.set_enabled(false);
    ObjectHelper::play_tween_alpha(sprite, 0.0f, 0.5f);
    EXPECT_EQ(tween.from, 0.4f);
    EXPECT_TRUE(tween.enabled());
    frames(31);
    EXPECT_EQ(sprite.alpha(), 0.0f);
}

TEST_F(ObjectHelpers, ShortcutsEaseFromTheCurrentValueAndCancelNothing) {
    GameObject& o = engine_.create_object("o");
    o.set_local_position({0, 10, 0});
    TweenShortcuts::Move_local_x(o, 100.0f, 1.0f, tween::Ease::ease_in_sine);
    TweenShortcuts::Move_local_y(o, 20.0f, 1.0f, tween::Ease::linear);
    TweenShortcuts::Rotate_z(o, 90.0f, 1.0f, tween::Ease::ease_out_sine);
    // Four tweens on one object run side by side. ObjectHelper2::play_tween_scale differs here, as
    // it cancels what is already running.
    TweenShortcuts::Scale(o, 3, 3, 1, 1.0f, tween::Ease::ease_in_out_sine);
    EXPECT_EQ(tween::running_count(o), 4u);
    frames(30);
    // At half time, ease-in gives 100 * (1 - cos 45°), about 29.3. Linear y is halfway from 10 to
    // 20, and ease-out rotation is 90 * sin 45°, about 63.6.
    EXPECT_NEAR(o.local_position().x, 100.0f * (1.0 - std::cos(M_PI / 4)), 0.5f);
    EXPECT_NEAR(o.local_position().y, 15.0f, 0.1f);
    EXPECT_NEAR(o.local_euler_angles().z, 90.0f * std::sin(M_PI / 4), 0.5f);
    frames(31);
    EXPECT_EQ(tween::running_count(o), 0u);
    // After 61 frames in total the values are compared exactly, so each tween must finish on its
    // target and not on the last eased step.
    EXPECT_EQ(o.local_position(), (Vec3{100, 20, 0}));
    EXPECT_EQ(o.local_euler_angles().z, 90.0f);
    EXPECT_EQ(o.local_scale(), (Vec3{3, 3, 1}));

    GameObject& child = engine_.create_object("child", &o);
    // The parent was left at y 20, turned by 90 degrees and scaled by 3, so reaching world y 0.5
    // differs from setting local y to 0.5.
    TweenShortcuts::Move_y(child, 0.5f, 0.5f, tween::Ease::linear);
    frames(31);
    EXPECT_NEAR(child.world_position().y, 0.5f, 1e-4);
}

}  // namespace
