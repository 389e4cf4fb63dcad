/*
 * Exercises the static ObjectHelper2 functions against a real engine supplied by the EngineTest
 * fixture. Each test builds a small object tree through engine_, calls the helper under its alias
 * H, and reads the result back from the objects, the preferences, the captured log or the tween
 * components. The helpers take no engine argument, so they act on the current engine, which is why
 * the picture test can swap in one of its own. Time moves when a test calls frames(), so a check
 * made straight after a helper sees its immediate effect and a check after frames() sees the
 * tween's progress.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "core/ObjectHelper2.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/WorldRotation.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenColor.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;
using H = ObjectHelper2;

// Bounds the length of the difference, so one tolerance covers the combined error of the three
// axes. It serves positions that pass through a rotated parent or a midpoint, where rounding makes
// exact equality too strict.
void expect_near(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_LT((a - b).length(), tolerance)
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

// Counts the messages it is sent.
class Listener : public engine::Component {
  public:
    int sounds = 0;
    // The message name has to match the one H::make_btnClick_sound sends, because the handler is
    // reached by that text and not by a direct call.
    Listener() { expose("play_audio_if_exist", &Listener::play); }

  private:
    void play() { ++sounds; }
};

class ObjectHelper2Test : public enginetest::EngineTest {};

TEST_F(ObjectHelper2Test, FindObjectsByNameCollectsEveryActiveOneAndRestoresTheNames) {
    GameObject& a = engine_.create_object("dup");
    GameObject& holder = engine_.create_object("holder");
    GameObject& b = engine_.create_object("dup", &holder);
    // Two decoys: an inactive object with the right name and an active one whose name merely
    // begins with it. Neither may be counted, so two matches remain out of four candidates.
    engine_.create_object("dup").set_active(false);
    engine_.create_object("dup_");

    const auto found = H::findObjects_byName("dup");
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 2u);
    // The order is checked too: the root object a comes before b, which was created later and sits
    // under holder.
    EXPECT_EQ((*found)[0].get(), &a);
    EXPECT_EQ((*found)[1].get(), &b);
    // The names are read again after the search, so a search that renames objects as it finds them
    // has to put the names back.
    EXPECT_EQ(a.name(), "dup");
    EXPECT_EQ(b.name(), "dup");
    // No match is reported as an empty optional, not as an empty list, so callers must test the
    // result before using it.
    EXPECT_EQ(H::findObjects_byName("absent"), std::nullopt);
}

TEST_F(ObjectHelper2Test, DestroyingByNameTagArrayAndInactiveSubtreeIsAtOnce) {
    GameObject& named = engine_.create_object("named");
    EXPECT_TRUE(H::destroy_obj_byName_ifExist("named"));
    // No frame runs between the call and this check, so a destroy put off until the end of the
    // frame would fail here.
    EXPECT_FALSE(named.alive());
    EXPECT_FALSE(H::destroy_obj_byName_ifExist("named"));

    GameObject& t1 = engine_.create_object("t1");
    GameObject& t2 = engine_.create_object("t2", &t1);
    GameObject& untagged = engine_.create_object("untagged");
    t1.set_tag("mark");
    t2.set_tag("mark");  // goes with its parent; destroying it again is harmless
    H::destroy_objs_by_tag("mark");
    EXPECT_EQ(engine_.find("t1"), nullptr);
    EXPECT_EQ(engine_.find("t2"), nullptr);
    EXPECT_TRUE(untagged.alive());

    // A missing list is accepted, and so is an empty reference inside a list; the live object
    // beside it must still be destroyed.
    H::destroy_objs(std::nullopt);
    H::destroy_objs(H::Objects{untagged.ref(), ObjectRef()});
    EXPECT_FALSE(untagged.alive());

    // The tree holds an inactive branch with an active child below it, and an active branch with
    // an inactive leaf. The call must remove "off" with its whole subtree and also reach down into
    // "on" to remove the leaf, which leaves tree with one child and on with none.
    GameObject& tree = engine_.create_object("tree");
    GameObject& off = engine_.create_object("off", &tree);
    engine_.create_object("under_off", &off);
    GameObject& on = engine_.create_object("on", &tree);
    GameObject& off_leaf = engine_.create_object("off_leaf", &on);
    off.set_active(false);
    off_leaf.set_active(false);
    H::destroy_inactive_childObj(tree);
    EXPECT_TRUE(tree.alive());
    EXPECT_TRUE(on.alive());
    EXPECT_EQ(tree.child_count(), 1u);
    EXPECT_EQ(on.child_count(), 0u);

    tree.set_active(false);
    H::destroy_inactive_childObj(tree);  // the object itself counts
    EXPECT_FALSE(tree.alive());
    // Every object this test created has been destroyed by now, so the lookup has nothing of the
    // test's to return and gives null.
    EXPECT_EQ(H::get_only_oneObj_thisType<GameObject>(), nullptr);
}

TEST_F(ObjectHelper2Test, TransformSettersChangeOnlyWhatTheySay) {
    GameObject& parent = engine_.create_object("parent");
    parent.set_local_position({0, 10, 0});
    parent.set_local_scale({2, 2, 2});
    GameObject& o = engine_.create_object("o", &parent);
    o.set_local_position({1, 2, 3});
    o.set_local_scale({1, 2, 3});

    // The helper multiplies the present scale, (1, 2, 3) times 2, and returns the same object, so
    // calls can be chained.
    EXPECT_EQ(&H::change_localScale(o, 2.0f), &o);
    EXPECT_EQ(o.local_scale(), (Vec3{2, 4, 6}));
    H::compensate_vector(o, 1, 1, 1);
    EXPECT_EQ(o.local_position(), (Vec3{2, 3, 4}));
    // The amount is added to local x: 2 + 5 = 7, with y and z kept.
    H::make_minus_localX(o, 5);
    EXPECT_EQ(o.local_position(), (Vec3{7, 3, 4}));
    H::set_local_z(o, 9);
    EXPECT_EQ(o.local_position(), (Vec3{7, 3, 9}));
    H::set_y(o, 30);  // world y through the parent: 10 + 2 * 10
    EXPECT_EQ(o.local_position(), (Vec3{7, 10, 9}));
    EXPECT_EQ(H::get_posY(o), 30.0f);
    // The getters read world coordinates through the parent's scale of 2 and its offset: x is 0 +
    // 2 * 7 = 14 and z is 0 + 2 * 9 = 18.
    EXPECT_EQ(H::get_posX(o), 14.0f);
    EXPECT_EQ(H::get_posZ(o), 18.0f);
    H::set_local_xyz(o, 0, 0, 0);
    EXPECT_EQ(o.local_position(), Vec3::zero());

    H::set_localScale_z(o, 7);
    EXPECT_EQ(o.local_scale(), (Vec3{2, 4, 7}));
    H::set_localScale(o, 3);
    EXPECT_EQ(o.local_scale(), (Vec3{3, 3, 3}));
    H::set_localScale_xyz(o, 1, 2, 3);
    EXPECT_EQ(o.local_scale(), (Vec3{1, 2, 3}));

    H::set_local_EulerAngles(o, 10, 20, 30);
    // The parent is not rotated, so local and world angles agree and the 45 can be read straight
    // from local y, while x and z keep 10 and 30.
    H::set_grobal_rotation_y(o, 45);
    EXPECT_EQ(o.local_euler_angles(), (Vec3{10, 45, 30}));

    GameObject& same = engine_.create_object("same");
    // The target has no parent while the source has one. The local values are copied as they are,
    // so the two objects end at different world positions.
    H::make_transform_same(o, same);
    EXPECT_EQ(same.local_position(), o.local_position());
    EXPECT_EQ(same.local_scale(), o.local_scale());
    EXPECT_EQ(same.local_euler_angles(), o.local_euler_angles());
}

TEST_F(ObjectHelper2Test, DistancesUseWorldPositions) {
    GameObject& a = engine_.create_object("a");
    GameObject& b = engine_.create_object("b");
    a.set_local_position({1, 100, 2});
    // The offsets are 3 in x and 4 in z, with equal heights. The Manhattan distance is 3 + 4 = 7
    // and the straight one is 5; a limit of exactly 5 counts as within distance, and 4.99 does
    // not.
    b.set_local_position({4, 100, -2});
    EXPECT_EQ(H::get_manhattan_distance_usingXZ(a, b), 7.0f);
    EXPECT_TRUE(H::are_twoObjs_in_distance(a, b, 5.0f));
    EXPECT_FALSE(H::are_twoObjs_in_distance(a, b, 4.99f));
}

TEST_F(ObjectHelper2Test, RandomErrorMovesOnlyTheChosenCoordinatesWithinTheGap) {
    GameObject& o = engine_.create_object("o");
    // A fixed seed makes the fifty draws the same on each run, so a failure can be repeated.
    engine::seed_random(7);
    for (int i = 0; i < 50; ++i) {
        // The position is reset each round; otherwise the offsets would add up and drift past the
        // 0.5 gap.
        o.set_local_position({10, 20, 30});
        H::make_position_randomError(o, 0.5f, true, false, true);
        const Vec3 p = o.local_position();
        EXPECT_LE(std::abs(p.x - 10), 0.5f);
        EXPECT_EQ(p.y, 20.0f);
        EXPECT_LE(std::abs(p.z - 30), 0.5f);
    }
}

TEST_F(ObjectHelper2Test, PlusSettingIntStartsFromTheDefault) {
    // The key is not stored yet, so the default 10 is the base and 11 is saved. The next call
    // starts from the stored 11 and gives 8; had it used the default again, it would give 7.
    EXPECT_EQ(H::plus_setting_int("count", 1, 10), 11);
    EXPECT_EQ(H::plus_setting_int("count", -3, 10), 8);
    EXPECT_EQ(engine_.prefs().get_int("count"), 8);
}

TEST_F(ObjectHelper2Test, ObjectTweenFormsAddTheirTweenWhenMissing) {
    GameObject& o = engine_.create_object("o");
    auto& sprite = o.add<widgets::Sprite>();
    sprite.set_alpha(0.2f);
    H::play_tween_alpha(o, 1.0f, 1.0f);
    ASSERT_NE(o.get<widgets::TweenAlpha>(), nullptr);
    // With no start value given, the added tween begins at the alpha the sprite shows, so there is
    // no jump on the first frame.
    EXPECT_EQ(o.get<widgets::TweenAlpha>()->from, 0.2f);
    // Thirty frames are half of a one-second tween in these tests, so 61 frames outlast it by one.
    frames(61);
    EXPECT_EQ(sprite.alpha(), 1.0f);
    H::play_tween_alpha(o, 0.5f, 0.0f, 0.5f);
    // The second call reuses the tween already on the object. Its explicit start of 0.5 shows at
    // once, before another frame has run.
    EXPECT_EQ(o.get_all<widgets::TweenAlpha>().size(), 1u);
    EXPECT_EQ(sprite.alpha(), 0.5f);

    engine_.time().set_time_scale(0.0);
    // Colours are passed as bytes and read back as fractions, so a red of 255 ends as 1. The 31
    // frames cover the half second of this tween.
    H::play_tween_color(o, {0, 0, 0, 255}, {255, 0, 0, 255}, 0.5f, true);
    frames(31);
    // The colour tween ignores the time scale; the alpha tween, held by it, keeps its alpha.
    EXPECT_EQ(sprite.color(), (widgets::Color{1, 0, 0, 0.5f}));
    engine_.time().set_time_scale(1.0);
}

TEST_F(ObjectHelper2Test, ScaleTweenStartsOverAndStopLandsIt) {
    GameObject& o = engine_.create_object("o");
    tween::move_local(o, tween::Axis::x, 50.0f, 1.0);
    H::play_tween_scale(o, {0, 0, 0}, {2, 2, 2}, 1.0f);
    EXPECT_EQ(tween::running_count(o), 1u);  // the move is cancelled
    EXPECT_EQ(o.local_scale(), Vec3::zero());
    frames(30);
    // Half of the time has passed and the easing is a sine that starts fast, so the scale is near
    // 2 * sin(45°), about 1.41, not the linear 1. The tolerance leaves room for about a frame of
    // difference.
    EXPECT_NEAR(o.local_scale().x, 2.0 * std::sin(M_PI / 4), 0.05);
    // Stopping jumps to the end value instead of leaving the scale at about 1.41, and the tween is
    // removed.
    H::stop_tween_scale(o);
    EXPECT_EQ(o.local_scale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(tween::running_count(o), 0u);
    // A stop with no tween running must simply return.
    H::stop_tween_scale(o);
}

TEST_F(ObjectHelper2Test, ButtonsCanBeSilencedAndAskedForTheirSound) {
    GameObject& button = engine_.create_object("button");
    auto& message = button.add<widgets::ButtonMessage>();
    auto& listener = button.add<Listener>();
    // The empty reference in the list must be skipped without keeping the real button from being
    // switched.
    H::make_btnMessage_OnOff({button.ref(), ObjectRef()}, false);
    EXPECT_FALSE(message.enabled());
    H::make_btnMessage_OnOff({button.ref()}, true);
    EXPECT_TRUE(message.enabled());
    H::make_btnClick_sound(button);
    EXPECT_EQ(listener.sounds, 1);
}

TEST_F(ObjectHelper2Test, InstancesTakeThePlaceOfThePositionObject) {
    GameObject& parent = engine_.create_object("parent");
    parent.set_local_position({5, 0, 0});
    parent.set_local_euler_angles({0, 0, 90});
    GameObject& place = engine_.create_object("place");
    place.set_local_position({1, 2, 3});
    place.set_local_scale({2, 2, 2});
    place.set_local_euler_angles({0, 0, 30});
    const engine::Template card{"card", [](GameObject& root) {
                                    // This placement is there to be overwritten: the new object
                                    // has to end where the position object is, not at (100, 100,
                                    // 0).
                                    root.set_local_position({100, 100, 0});
                                }};

    GameObject& made = H::creat_obj_from_template(card, "made", &parent, place);
    EXPECT_EQ(made.name(), "made");
    EXPECT_EQ(made.parent(), &parent);
    expect_near(made.world_position(), {1, 2, 3});
    EXPECT_EQ(made.local_scale(), (Vec3{2, 2, 2}));
    // The new object keeps the world rotation of place, so under a parent turned by 90 its local
    // angle is 30 - 90 = -60. The scale of 2 carries over unchanged, as the parent is not scaled.
    EXPECT_NEAR(made.local_euler_angles().z, -60.0f, 1e-3f);

    base::LogCapture log;
    // An unknown path gives null and an error that names the path; once the template is registered
    // under it, the same call succeeds.
    EXPECT_EQ(H::creat_obj_from_ResourceFolder("cards/card", "x", nullptr, place), nullptr);
    EXPECT_TRUE(log.contains(base::LogLevel::error, "cards/card"));
    engine_.local<engine::Resources>().add_template("cards/card", card);
    engine_.local<engine::Resources>().add_template("cards/other", {"other", {}});
    GameObject* from_folder = H::creat_obj_from_ResourceFolder("cards/card", "x", nullptr, place);
    ASSERT_NE(from_folder, nullptr);
    expect_near(from_folder->world_position(), {1, 2, 3});

    // The second argument names a template to leave out of the folder's listing, so of the two
    // registered under "cards" one remains.
    const auto all_but = H::resource_loadALL("cards", "card");
    ASSERT_EQ(all_but.size(), 1u);
    EXPECT_EQ(all_but[0]->name, "other");
}

TEST_F(ObjectHelper2Test, PictureResourcesAreFoundOrReportedMissing) {
    // An engine of its own, current while it lives, whose resources are this test's folder.
    engine::EngineConfig config = enginetest::config_in(dir_.path());
    config.resources_dir = dir_.path();
    engine::Engine engine(config);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the lookup reads it.
    std::ofstream(dir_.path() / "broken.png") << "not a picture";

    base::LogCapture log;
    EXPECT_EQ(H::get_img_in_ResourcesFolder("noimg"), nullptr);
    EXPECT_TRUE(log.contains(base::LogLevel::error, "noimg"));
    // Names are given without an extension. A file that exists but cannot be decoded yields a
    // placeholder image, while a missing file yields null and a logged error.
    const auto broken = H::get_img_in_ResourcesFolder("broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->placeholder);
}

TEST_F(ObjectHelper2Test, SmallValueMakers) {
    const widgets::Material m =
        H::MakeSimpleMaterial(H::TARGET_MAT::STANDARD, widgets::Color{1, 0, 0, 0.5f});
    EXPECT_EQ(m.shader, "UI/Unlit/Detail");
    EXPECT_TRUE(m.hidden_and_unsaved);
    EXPECT_EQ(m.colors.at("_Color"), (widgets::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(H::MakeSimpleMaterial(H::TARGET_MAT::TRANS_DIFF, {}).shader, m.shader);
    EXPECT_EQ(H::make_color(255, 0, 51, 255), (widgets::Color{1, 0, 0.2f, 1}));

    struct Score {
        float value, min, max;
        int expected;
    };
    // The score is the position in the range as a percentage, cut to a whole number: 9.99 of 10
    // gives 99. Values below the range go negative, (0 - 10) / 10 giving -100, so nothing is
    // clamped to 0..100. An empty range gives 0 instead of dividing by zero, and a huge result
    // stops at the largest int.
    for (const Score c :
         {Score{5, 0, 10, 50}, Score{9.99f, 0, 10, 99}, Score{15, 10, 20, 50},
          Score{0, 10, 20, -100}, Score{3, 3, 3, 0}, Score{1e30f, 0, 1, 2147483647}})
        EXPECT_EQ(H::get_score_max100(c.value, c.min, c.max), c.expected) << c.value;
}

TEST_F(ObjectHelper2Test, ArraysJoinAndIntersectInOrder) {
    GameObject& a = engine_.create_object("a");
    GameObject& b = engine_.create_object("b");
    GameObject& c = engine_.create_object("c");
    const H::Objects joined = H::unify_two_objs({a.ref(), b.ref()}, {c.ref()});
    ASSERT_EQ(joined.size(), 3u);
    EXPECT_EQ(joined[2].get(), &c);
    // The common objects follow the order of the first list: a, b, c against c, a gives a, c.
    const H::Objects common =
        H::get_common_obj_between_twoArrayList(H::Objs_to_arrayList(joined), {c.ref(), a.ref()});
    ASSERT_EQ(common.size(), 2u);
    EXPECT_EQ(common[0].get(), &a);
    EXPECT_EQ(common[1].get(), &c);
    EXPECT_EQ(H::Arraylist_to_stringArray(H::add_two_arrayList<std::string>({"x"}, {"y"})),
              (std::vector<std::string>{"x", "y"}));
}

TEST_F(ObjectHelper2Test, TestLineSpansTheTwoObjectsOnScreen) {
    GameObject& from = engine_.create_object("from");
    GameObject& to = engine_.create_object("to");
    from.set_local_position({-0.5f, 0, 0});
    to.set_local_position({0.5f, 0, 0});
    GameObject& line = H::make_testLine_betweenObjs(from, to);
    EXPECT_EQ(line.name(), "from_line");
    expect_near(line.world_position(), Vec3::zero());
    const auto* sprite = line.get<widgets::Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 640);  // one world unit is half the 1280-pixel screen height
    // With the second object straight above the first, the line must stand upright, at 90 degrees.
    to.set_local_position({-0.5f, 1, 0});
    EXPECT_NEAR(H::make_testLine_betweenObjs(from, to).local_euler_angles().z, 90.0f, 1e-3f);
}

}  // namespace
