/*
 * Drives the one-button popup through its show forms and through scripted taps on its button. The
 * fixture's open() registers and loads a scene holding the popup and a controller object whose
 * answers go into journal_. Tests then show the popup, tap by path with drive(), and check the
 * popup's state, the journal and the active scene. Loading a scene replaces its objects, so popups
 * and controllers are looked up again after each load, and a reference kept from before tells a
 * reload from staying.
 */
#include <gtest/gtest.h>

#include "core/OneBtn_popupManager.h"
#include "core/scenes/OneButtonPopups.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Sprite.h"
#include "tests/core/PopupTestSupport.h"

namespace {

class OneButtonPopup : public popuptest::PopupTest {
  protected:
    // Looks the popup up on each call because a scene load replaces it. The named popup must be in
    // the active scene, as the result is dereferenced unchecked.
    OneBtn_popupManager& popup(const char* name = "oneBtn_popup") {
        return *engine_.find(name)->get<OneBtn_popupManager>();
    }
    // A scene holding the popup and an object "0_SceneManager" that answers go_out and friends.
    void open(const std::string& scene) {
        engine_.register_scene(scene, [this](engine::Engine& e) {
            // The builder runs on each load of the scene, reloads included, so the root kept from
            // the previous scene is dropped before the popup is placed again.
            ui_root_ = nullptr;
            place(popup_templates::one_button_popup());
            e.create_object("0_SceneManager").add<popuptest::Answerer>(journal_);
        });
        engine_.load_scene(scene);
        frames(1);
    }
    engine::GameObject& controller() { return *engine_.find("0_SceneManager"); }
    float shown_scale() { return popup().root->local_scale().x; }
};

TEST_F(OneButtonPopup, ScaleCorrectionInClipScenesAndElsewhere) {
    enum Form { short_form, callback, space_y, restart };
    // In the two scenes whose names contain lower-case "vesk", a scale below 1.8 is raised to 2.0:
    // 1.79 becomes 2.0 while 1.8 stays. The callback form is exempt and keeps 1.2. Other scenes
    // keep what was asked, including "Vesk_upper", whose capital letter does not match.
    const struct {
        const char* scene;
        Form form;
        float asked;
        float shown;
    } cases[] = {
        {"2_Study_vesk", short_form, 1.2f, 2.0f}, {"2_Study_vesk", callback, 1.2f, 1.2f},
        {"2_Study_vesk", short_form, 2.2f, 2.2f}, {"2_Study_vesk", callback, 2.2f, 2.2f},
        {"2_Study_vesk", short_form, 1.8f, 1.8f}, {"2_Study_vesk", short_form, 1.79f, 2.0f},
        {"0_Main_vesk", space_y, 1.0f, 2.0f},     {"0_Main_vesk", restart, 1.5f, 2.0f},
        {"0_Main_vesk", restart, 2.4f, 2.4f},     {"1_List", short_form, 1.2f, 1.2f},
        {"1_List", space_y, 1.0f, 1.0f},          {"2_Study", restart, 1.0f, 1.0f},
        {"SELECTOR", short_form, 1.0f, 1.0f},     {"Vesk_upper", short_form, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " form " + std::to_string(c.form) + " asked " +
                     std::to_string(c.asked));
        open(c.scene);
        OneBtn_popupManager& p = popup();
        switch (c.form) {
            case short_form:
                p.show("학습내역이 없습니다.", 33, c.asked);
                break;
            case callback:
                p.show("x", &controller(), "go_out", 33, c.asked);
                break;
            case space_y:
                p.show_with_spaceY("x", &controller(), "go_out", 12, 33, c.asked);
                break;
            case restart:
                p.show_and_restart("x", 33, c.asked);
                break;
        }
        // The three axes are checked because the corrected scale has to be uniform.
        const engine::Vec3 scale = p.root->local_scale();
        EXPECT_FLOAT_EQ(scale.x, c.shown);
        EXPECT_FLOAT_EQ(scale.y, c.shown);
        EXPECT_FLOAT_EQ(scale.z, c.shown);
        EXPECT_TRUE(p.is_showing);
        EXPECT_TRUE(p.root->active_self());
    }
}

TEST_F(OneButtonPopup, ShowFormsSetTextSizeAndTheButtonsBinding) {
    open("0_Main_vesk");
    OneBtn_popupManager& p = popup();
    EXPECT_FALSE(p.root->active_self());
    EXPECT_FALSE(p.is_showing);
    // One component is held through the whole test, so each show form must rebind this button and
    // not replace it.
    auto& message = *p.btnObj->get<widgets::ButtonMessage>();

    p.show("즐겨찾기를 표시한 영상이 없습니다.", &controller(), "goBack_to_main", 33, 2.4f);
    EXPECT_EQ(p.labelMsg->text(), "즐겨찾기를 표시한 영상이 없습니다.");
    EXPECT_EQ(p.labelMsg->font_size(), 33);
    EXPECT_EQ(message.message.method(), "goBack_to_main");

    p.show("학습내역이 없습니다.", 35, 2.2f);  // the short form keeps the binding
    EXPECT_EQ(p.labelMsg->font_size(), 35);
    EXPECT_EQ(message.message.method(), "goBack_to_main");
    EXPECT_EQ(message.message.target_for(*p.btnObj), &controller());

    p.show_with_spaceY("a\r\nb", &controller(), "go_out", 14, 30, 2.0f);
    EXPECT_EQ(p.labelMsg->spacing_y(), 14);
    EXPECT_EQ(message.message.method(), "go_out");

    // This form takes no target; it binds the button to the popup's own object, where restart_app
    // is answered.
    p.show_and_restart("다시 시작합니다.", 30, 2.0f);
    EXPECT_EQ(message.message.method(), "restart_app");
    EXPECT_EQ(message.message.target_for(*p.btnObj), &p.object());

    p.unshow();
    EXPECT_FALSE(p.root->active_self());
    EXPECT_FALSE(p.is_showing);
}

TEST_F(OneButtonPopup, TheButtonCallsTheCallersMethodOrElseCloses) {
    open("1_List");
    OneBtn_popupManager& p = popup();
    // As placed, the button closes the popup.
    p.show("컨텐츠를 찾을 수 없습니다.", 35, 1.0f);
    drive(
        "expect active ui/oneBtn_popup/root\ntap ui/oneBtn_popup/root/btnObj\n"
        "expect inactive ui/oneBtn_popup/root\n");
    // A named method is called, and it decides whether the popup closes.
    p.show("x", &controller(), "goBack_to_main", 33, 1.0f);
    // The controller merely records the call, so the popup stays open: once a method has answered,
    // closing is left to that method.
    drive("tap ui/oneBtn_popup/root/btnObj\nexpect active ui/oneBtn_popup/root\n");
    EXPECT_EQ(journal_, std::vector<std::string>{"goBack_to_main"});
    // No target and no method, a method nobody has, a target gone since: all close.
    const struct {
        const char* method;
        bool target_gone;
    } unanswered[] = {{"", false}, {"no_such_method", false}, {"go_out", true}};
    // Each round has a way to leave the tap unanswered, and the popup must then close by itself so
    // that the user is not stuck behind it.
    for (const auto& u : unanswered) {
        SCOPED_TRACE(u.method);
        engine::GameObject& target = engine_.create_object("answerer");
        target.add<popuptest::Answerer>(journal_);
        p.show("x", *u.method == '\0' ? nullptr : &target, u.method, 33, 1.0f);
        // The target goes after show() has bound it, so the button holds a reference that is dead
        // by the time of the tap.
        if (u.target_gone) engine_.destroy_immediate(target);
        drive("tap ui/oneBtn_popup/root/btnObj\nexpect inactive ui/oneBtn_popup/root\n");
        EXPECT_FALSE(p.is_showing);
    }
    // Still the single entry from the first answered tap: none of the three rounds reached a
    // method.
    EXPECT_EQ(journal_.size(), 1u);
}

TEST_F(OneButtonPopup, RestartAppByScene) {
    // The advert study returns to the list; the clip study leaves through its controller; any
    // other scene loads itself again.
    const struct {
        const char* scene;
        const char* loads;  // nullptr: stays
        bool go_out;
    } cases[] = {{"2_Study", "1_List", false},
                 {"2_Study_vesk", nullptr, true},
                 {"1_List", "1_List", false},
                 {"0_Main_vesk", "0_Main_vesk", false}};
    open("1_List");  // every scene the cases load is registered
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        open(c.scene);
        journal_.clear();
        // The scene name alone cannot show a reload when 1_List loads 1_List. This reference goes
        // empty once the old controller is destroyed, and stays valid if the scene was kept.
        engine::ObjectRef before = controller().ref();
        popup().show_and_restart("네트워크를 확인하십시오.", 33, 2.2f);
        drive("tap ui/oneBtn_popup/root/btnObj\n");
        if (c.loads != nullptr) {
            EXPECT_EQ(engine_.active_scene_name(), c.loads);
            EXPECT_FALSE(before) << "a fresh load replaced the scene's objects";
        } else {
            EXPECT_EQ(engine_.active_scene_name(), c.scene);
            EXPECT_TRUE(before);
        }
        // Compares the whole journal, so go_out must be called exactly once in the clip study and
        // not at all in the other scenes.
        EXPECT_EQ(journal_ == std::vector<std::string>{"go_out"}, c.go_out);
    }
}

TEST_F(OneButtonPopup, SceneMovesOfTheButtonTargets) {
    // Opening the main scene first registers it, so it can be loaded later; the clip study opened
    // after it is the scene the test starts from.
    open("0_Main_vesk");
    open("2_Study_vesk");
    popup().show("x", &popup().object(), "goto_main_vesk", 33, 2.2f);
    drive("tap ui/oneBtn_popup/root/btnObj\nexpect scene 0_Main_vesk\n");
    engine::ObjectRef before = controller().ref();
    // The popup is fetched anew, since the scene move above replaced the earlier one.
    popup().show("x", &popup().object(), "restart_scene", 33, 2.2f);
    drive("tap ui/oneBtn_popup/root/btnObj\nexpect scene 0_Main_vesk\n");
    EXPECT_FALSE(before);
}

TEST_F(OneButtonPopup, ThreeSizesFoundByName) {
    open_scene("0_Main_vesk",
               {popup_templates::one_button_popup(), popup_templates::one_button_popup_big(),
                popup_templates::one_button_popup_very_big()});
    // The names are listed from small to large, and each panel must be strictly taller than the
    // one before. Starting from 0 also demands a positive first height.
    int last_height = 0;
    for (const char* name : {"oneBtn_popup", "oneBtn_popup_big", "oneBtn_popup_veryBig"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(engine_.find(name), nullptr);
        OneBtn_popupManager& p = popup(name);
        ASSERT_TRUE(p.root && p.labelMsg && p.btnObj);
        const int height = p.root->find_child("panel")->get<widgets::Sprite>()->height();
        EXPECT_GT(height, last_height);
        last_height = height;
        p.show("<업데이트 안내>\r\n\r\n새 버전이 나왔습니다.", 38, 2.3f);
        // All three popups share the scene, so the tap path carries the popup's own name to reach
        // the right button.
        drive(std::string("tap ui/") + name + "/root/btnObj\n");
        EXPECT_FALSE(p.is_showing);
    }
}

}  // namespace
