/*
 * Sends taps, presses and drags to points on the screen and checks which button messages come out,
 * from whom and in what order. The hit test picks one collider by panel depth, widget depth and
 * tree order, leaving out disabled, inactive and clipped ones; the ButtonMessage parts on that
 * object then call a method on their target. An Inbox on the target writes each call to inbox_ as
 * method, sender and receiver. Tests clear inbox_ between steps or compare the whole history.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ScriptDriver.h"
#include "platform/widgets/ColliderLayer.h"
#include "platform/widgets/MessageTarget.h"
#include "platform/widgets/Panel.h"

namespace {

using engine::GameObject;
using widgets::BoxCollider;
using widgets::ButtonMessage;
using widgets::Trigger;
using widgettest::Inbox;
using widgettest::WidgetTest;

class Colliders : public WidgetTest {
  protected:
    // Most buttons here target this object, so one Inbox gathers their messages and the sender's
    // name tells them apart.
    Colliders() : handler_(make("handler")) { handler_.add<Inbox>(inbox_); }
    GameObject& handler_;
};

TEST_F(Colliders, ATapReachesTheTopmostEnabledColliderAndADisabledOneLetsItThrough) {
    GameObject& low = button("low", 0, 0, 200, 200, 1, &handler_, "onClick");
    GameObject& high = button("high", 0, 0, 100, 100, 5, &handler_, "onClick");
    tap(at(0, 0));
    // Sizes are full widths around the centre: 80 is within the 100 that low reaches, but beyond
    // the 50 of high.
    tap(at(80, 80));  // outside high, inside low
    EXPECT_EQ(inbox_, (std::vector<std::string>{"onClick from high at handler",
                                                "onClick from low at handler"}));

    inbox_.clear();
    high.get<BoxCollider>()->set_enabled(false);
    tap(at(0, 0));
    EXPECT_EQ(inbox_, std::vector<std::string>{"onClick from low at handler"});

    inbox_.clear();
    low.get<BoxCollider>()->set_enabled(false);
    tap(at(0, 0));
    EXPECT_TRUE(inbox_.empty());
    EXPECT_FALSE(engine_.input().hit_test(at(0, 0)).has_value());
    // The collider is enabled again so that only the inactive object can be the reason for
    // silence; low is still disabled and cannot answer either.
    high.get<BoxCollider>()->set_enabled(true);
    high.set_active(false);  // an inactive object takes no tap either
    tap(at(0, 0));
    EXPECT_TRUE(inbox_.empty());
}

TEST_F(Colliders, CollidersSwitchedOffAndOnInAnyOrderKeepEveryTapRight) {
    // A row of buttons, as a culled list switches them: each keeps taking its own taps.
    constexpr int kButtons = 12;
    // Buttons 40 wide stand 50 apart, so a tap on one centre can reach no neighbour.
    std::vector<GameObject*> buttons;
    for (int i = 0; i < kButtons; ++i)
        buttons.push_back(&button("b" + std::to_string(i), static_cast<float>(i * 50 - 300), 0, 40,
                                  40, 1, &handler_, "onClick"));
    // Switched off out of order, from both ends and the middle, then two switched back on in yet
    // another order. Numbers 0, 5 and 7 stay off. A collider lost or mixed up along the way would
    // show as a silent button or a wrong name.
    for (int i : {3, 0, 11, 7, 5})
        buttons[static_cast<std::size_t>(i)]->set_active(false);
    for (int i : {11, 3})
        buttons[static_cast<std::size_t>(i)]->set_active(true);
    for (int i = 0; i < kButtons; ++i) {
        inbox_.clear();
        tap(at(static_cast<float>(i * 50 - 300), 0));
        const bool off = i == 0 || i == 7 || i == 5;
        EXPECT_EQ(inbox_, off ? std::vector<std::string>{}
                              : std::vector<std::string>{"onClick from b" + std::to_string(i) +
                                                         " at handler"})
            << i;
    }
}

TEST_F(Colliders, PanelDepthComesFirstThenWidgetDepthThenTreeOrder) {
    GameObject& back_panel = make("back_panel");
    // Going by the numbers, back_panel is the one on top: depth 2 beats depth 1, so shallow with
    // widget depth 0 wins over deep with 50.
    back_panel.add<widgets::Panel>().set_depth(2);
    GameObject& front_panel = make("front_panel");
    front_panel.add<widgets::Panel>().set_depth(1);
    button("deep", 0, 0, 100, 100, 50, &handler_, "onClick", &front_panel);
    button("shallow", 0, 0, 100, 100, 0, &handler_, "onClick", &back_panel);
    tap(at(0, 0));
    // Equal to shallow in both depths, so being later in the tree decides.
    button("later_same_depth", 0, 0, 100, 100, 0, &handler_, "onClick", &back_panel);
    tap(at(0, 0));
    // A collider with no widget of its own counts at the depth of the widgets below it.
    GameObject& bare = make("bare", 0, 0, &back_panel);
    bare.add<BoxCollider>().size = {100, 100, 1};
    bare.add<ButtonMessage>().set_target(&handler_);
    bare.get<ButtonMessage>()->set_method("onClick");
    // This child gives bare its depth of 3, which beats the 0 of the two other buttons in the
    // panel.
    make("icon", 0, 0, &bare).add<widgets::Sprite>().set_depth(3);
    tap(at(0, 0));
    EXPECT_EQ(inbox_, (std::vector<std::string>{"onClick from shallow at handler",
                                                "onClick from later_same_depth at handler",
                                                "onClick from bare at handler"}));
}

TEST_F(Colliders, OnlyTheVisiblePartOfAClippedColliderTakesTaps) {
    GameObject& view = make("view");
    auto& panel = view.add<widgets::Panel>();
    panel.set_clipping(true);
    // Centre and size, so the panel shows y from -50 to 50. The row covers -110 to -10, which
    // leaves only -50 to -10 to tap: -80 is on the collider but clipped, -40 is visible.
    panel.set_base_clip_region({0, 0, 100, 100});
    button("row", 0, -60, 100, 100, 1, &handler_, "onClick", &view);  // half outside
    tap(at(0, -80));
    EXPECT_TRUE(inbox_.empty());
    tap(at(0, -40));
    EXPECT_EQ(inbox_, std::vector<std::string>{"onClick from row at handler"});
}

TEST_F(Colliders, HoldButtonsHearPressAndReleaseAndAClickNeedsTheReleaseBackOnTheButton) {
    GameObject& hold = button("hold", 0, 0, 100, 100, 1, &handler_, "onPress");
    // The part made by button sends on a click unless told otherwise, so its trigger is changed
    // here. The object ends up with three parts, one for each trigger.
    hold.get<ButtonMessage>()->trigger = Trigger::press;
    auto& released = hold.add<ButtonMessage>();
    released.trigger = Trigger::release;
    released.set_target(&handler_);
    released.set_method("onRelease");
    auto& clicked = hold.add<ButtonMessage>();
    clicked.set_target(&handler_);
    clicked.set_method("onClick");

    press(at(0, 0));
    EXPECT_TRUE(hold.get<BoxCollider>()->held());
    EXPECT_EQ(inbox_, std::vector<std::string>{"onPress from hold at handler"});
    // Half a second of holding neither repeats the press nor spoils the click that follows the
    // release.
    frames(30);
    release(at(0, 0));
    EXPECT_FALSE(hold.get<BoxCollider>()->held());
    // Release is heard before click.
    EXPECT_EQ(inbox_, (std::vector<std::string>{"onPress from hold at handler",
                                                "onRelease from hold at handler",
                                                "onClick from hold at handler"}));

    inbox_.clear();
    press(at(0, 0));
    release(at(300, 300));  // slid off: released, not clicked
    EXPECT_EQ(inbox_, (std::vector<std::string>{"onPress from hold at handler",
                                                "onRelease from hold at handler"}));
    inbox_.clear();
    drag(at(0, 0), widgets::kClickSlopPixels + 10, 0);  // dragged away and back is no click
    press(at(0, 0));
    // Switched off while the button is held, so the check is made when the message is due and not
    // at the press.
    released.set_enabled(false);  // a silenced message part sends nothing
    release(at(0, 0));
    // The first two entries come from the drag, which ends without a click. The last two come from
    // the second press: its release part is silent, yet the click still goes out.
    EXPECT_EQ(inbox_, (std::vector<std::string>{
                          "onPress from hold at handler", "onRelease from hold at handler",
                          "onPress from hold at handler", "onClick from hold at handler"}));
}

TEST_F(Colliders, MessageTargetsDefaultToTheButtonAndGoneTargetsGetNothing) {
    // The parent has an Inbox too, so a message wrongly passed up the tree would show.
    GameObject& popup = make("popup");
    popup.add<Inbox>(inbox_);
    GameObject& ok = button("ok", 0, 0, 100, 100, 1, nullptr, "onClick", &popup);
    ok.add<Inbox>(inbox_);  // no target given: the button's own object
    tap(at(0, 0));
    GameObject& temp = make("temp");
    // A target that was set and then destroyed is not the same as none: the message is dropped and
    // does not fall back to the button itself.
    ok.get<ButtonMessage>()->set_target(&temp);
    engine_.destroy_immediate(temp);
    tap(at(0, 0));
    ok.get<ButtonMessage>()->set_target(&popup);
    ok.get<ButtonMessage>()->set_method("");  // no method: nothing, no failure
    tap(at(0, 0));
    // Only the first of the three taps is heard.
    EXPECT_EQ(inbox_, std::vector<std::string>{"onClick from ok at ok"});
    // The sender is known only during delivery and must be null again afterwards.
    EXPECT_EQ(widgets::message_sender(), nullptr);
}

TEST_F(Colliders, AButtonThatDestroysItselfOnClickEndsThePressCleanly) {
    struct SelfDestruct : engine::Component {
        SelfDestruct() { expose("onClick", &SelfDestruct::go); }
        // Destroys its own object while the message is still being delivered, so nothing may touch
        // the component after this call, and the press has to end without its collider.
        void go() { engine().destroy_immediate(object()); }
    };
    GameObject& b = button("b", 0, 0, 100, 100, 1, nullptr, "onClick");
    b.add<SelfDestruct>();
    b.add<Inbox>(inbox_);  // after the destroyer: hears nothing once the object is gone
    tap(at(0, 0));
    EXPECT_EQ(engine_.find("b"), nullptr);
    EXPECT_TRUE(inbox_.empty());
    // A second tap on the same spot shows that no trace of the destroyed collider is left in the
    // input.
    tap(at(0, 0));
}

TEST_F(Colliders, TheDriverTapsThroughTheSameHitTest) {
    button("onClick_go", 100, 200, 80, 40, 1, &handler_, "onClick");
    // Same centre, greater depth and no method: it wins the hit test and sends nothing.
    button("cover", 100, 200, 720, 1280, 9, nullptr, "");
    engine::FixedClock clock;
    const auto outcome = engine::ScriptDriver(engine_, clock)
                             .run(engine::Script::parse("tap onClick_go\n", "t.txt"));
    // The script passes although no message arrived, because the driver only makes the tap and
    // does not check who received it.
    EXPECT_EQ(outcome.exit_code, engine::kScriptPassed) << outcome.message;
    EXPECT_TRUE(inbox_.empty());  // the full-screen cover swallows it
    engine_.find("cover")->get<BoxCollider>()->set_enabled(false);
    // The same script again with the cover disabled, so the hit test now reaches the button named
    // in it.
    engine::ScriptDriver(engine_, clock).run(engine::Script::parse("tap onClick_go\n", "t.txt"));
    EXPECT_EQ(inbox_, std::vector<std::string>{"onClick from onClick_go at handler"});
}

}  // namespace
