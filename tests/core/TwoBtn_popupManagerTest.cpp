/*
 * Drives the two-button popup through taps in a small script and checks which target method each
 * button reaches. A call to show sets the text, the two targets with their method names and the
 * font size, and makes the root visible; a tap then sends the named method to its target, which
 * here writes to a journal. Closing hides the root and keeps the object for the next show, while
 * the destroy operations remove the object itself. The last test covers a question page that
 * removes itself together with its children.
 */
#include <gtest/gtest.h>

#include "core/QnA_manager.h"
#include "core/TwoBtn_popupManager.h"
#include "core/scenes/TwoButtonPopups.h"
#include "platform/base/Log.h"
#include "tests/core/PopupTestSupport.h"

namespace {

class TwoButtonPopup : public popuptest::PopupTest {
  protected:
    TwoBtn_popupManager& popup(const char* name = "twoBtn_popup") {
        return *engine_.find(name)->get<TwoBtn_popupManager>();
    }
    // The answers land in `journal_`, so the order and number of button calls can be compared as a
    // list. The object sits under the UI root beside the popup and is not part of it.
    engine::GameObject& answerer() {
        engine::GameObject& o = engine_.create_object("answerer", &ui_root());
        o.add<popuptest::Answerer>(journal_);
        return o;
    }
};

TEST_F(TwoButtonPopup, AnEmptyMessageKeepsThePresetQuestionOrTheLastOne) {
    open_scene("1_List",
               {popup_templates::two_button_popup(), popup_templates::two_button_popup_for_push()});
    for (const char* name : {"twoBtn_popup", "twoBtn_popup_forPush"}) {
        TwoBtn_popupManager& p = popup(name);
        // Taken before the first show, because a show with a text replaces the preset for good.
        const std::string preset = p.labelMSG->text();
        EXPECT_FALSE(preset.empty()) << name;
        // Only the root below the popup object is inactive. The object itself stays active, which
        // is how it can be found by name while nothing is on screen.
        EXPECT_FALSE(p.root->active_self()) << name;

        p.show("", nullptr, "", &p.object(), "unshow", 26);
        EXPECT_TRUE(p.root->active_self());
        EXPECT_EQ(p.labelMSG->text(), preset);
        EXPECT_EQ(p.labelMSG->font_size(), 26);

        p.show("프로그램을 종료하시겠습니까?", nullptr, "", nullptr, "", 30);
        // The empty text now keeps the question from the call before, not the preset.
        p.show("", nullptr, "", nullptr, "", 30);
        EXPECT_EQ(p.labelMSG->text(), "프로그램을 종료하시겠습니까?");
        p.unshow();
        EXPECT_FALSE(p.root->active_self());
    }
}

TEST_F(TwoButtonPopup, EachButtonCallsItsOwnTargetAndAnUnboundOneStillCloses) {
    open_scene("SELECTOR", {popup_templates::two_button_popup()});
    engine::GameObject& target = answerer();
    TwoBtn_popupManager& p = popup();

    p.show("종료?", &target, "onClick_yes", &target, "onClick_no", 26);
    drive("tap ui/twoBtn_popup/root/obj_to_show/btnY\n");
    EXPECT_EQ(journal_, std::vector<std::string>{"yes"});
    EXPECT_TRUE(p.root->active_self());  // the yes method decides; it did not close
    drive("tap ui/twoBtn_popup/root/obj_to_show/btnN\n");
    EXPECT_EQ(journal_, (std::vector<std::string>{"yes", "no"}));

    // The no button named nothing, the yes button a method nobody has: both still close.
    p.show("다운로드?", &target, "onClick_missing", nullptr, "", 30);
    drive("tap ui/twoBtn_popup/root/obj_to_show/btnN\nexpect inactive ui/twoBtn_popup/root\n");
    p.show("다운로드?", &target, "onClick_missing", nullptr, "", 30);
    drive("tap ui/twoBtn_popup/root/obj_to_show/btnY\nexpect inactive ui/twoBtn_popup/root\n");
    // Still the two entries from the first round: closing through the fallback must not call the
    // target.
    EXPECT_EQ(journal_.size(), 2u);

    // A tap on the dimmed backdrop reaches nothing behind it and leaves the popup open.
    p.show("", &target, "onClick_yes", &target, "onClick_no", 26);
    drive("tap ui/twoBtn_popup/root/dim\nexpect active ui/twoBtn_popup/root\n");
    // The backdrop tap must not count as an answer, although both buttons have working targets at
    // this point.
    EXPECT_EQ(journal_.size(), 2u);
}

TEST_F(TwoButtonPopup, DestroyAndExitOperations) {
    open_scene("SELECTOR", {popup_templates::two_button_popup()});
    TwoBtn_popupManager& p = popup();
    // The popup is its own target here, so the yes button removes the whole object and not just
    // its root. The reference `p` must not be used after the tap.
    p.show("", &p.object(), "destroyme", nullptr, "", 26);
    drive("tap ui/twoBtn_popup/root/obj_to_show/btnY\n");
    EXPECT_EQ(engine_.find("twoBtn_popup"), nullptr);

    // The previous popup is gone, so the search by name can only find the one placed here.
    place(popup_templates::two_button_popup()).send_message("destroy_this");
    EXPECT_EQ(engine_.find("twoBtn_popup"), nullptr);

    base::LogCapture log;
    TwoBtn_popupManager& exit =
        *place(popup_templates::two_button_popup()).get<TwoBtn_popupManager>();
    exit.onclick_exit();
    EXPECT_TRUE(engine_.quit_requested());
    EXPECT_FALSE(log.contains("quit"));
    Pelto_Statics::is_debug_print = true;
    // The quit request is already set by the first call. This second call is only about the log
    // line, which appears when the debug flag is on.
    exit.onclick_exit();
    EXPECT_TRUE(log.contains(base::LogLevel::info, "quit"));
}

TEST_F(TwoButtonPopup, TheQuestionPageClosesItself) {
    open_scene("1_List", {});
    engine::GameObject& page = engine_.create_object("qna_page", &ui_root());
    page.add<QnA_manager>();
    // A child object, to show that removing the page takes its children along.
    engine_.create_object("question", &page);
    EXPECT_TRUE(page.send_message("onClick_killme"));
    EXPECT_EQ(engine_.find("qna_page"), nullptr);
    EXPECT_EQ(engine_.find("question"), nullptr);
    // Runs one more frame with the page gone, so an update that still reached for it would show up
    // here.
    frames(1);
}

}  // namespace
