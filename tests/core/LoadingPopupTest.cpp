/*
 * Checks the loading popup as a unit: show and unshow switch its root, spinner, progress bar and
 * tap-blocking layer together, while IEnum_unshow slides it aside before hiding it. The text it
 * shows depends on a flag in the preference store, which show reads and, on a first run, sets to
 * "TRUE". The fixture tests share one engine within a test; the installation test builds two
 * engines on one folder to imitate a restart.
 */
#include <gtest/gtest.h>

#include "core/Loading_popupObj.h"
#include "core/scenes/LoadingPopup.h"
#include "platform/engine/PrefStore.h"
#include "platform/widgets/BoxCollider.h"
#include "tests/core/PopupTestSupport.h"

namespace {

class LoadingPopup : public popuptest::PopupTest {
  protected:
    // The scene is opened on the first call and found again later, so a test may call this at any
    // point and still reach the same popup.
    Loading_popupObj& popup() {
        if (engine_.find("Loading_popup") == nullptr)
            open_scene("1_List", {popup_templates::loading_popup()});
        return *engine_.find("Loading_popup")->get<Loading_popupObj>();
    }
    // Both conditions are needed: unshow disables the collider, and an enabled collider on an
    // inactive object takes no taps either.
    bool dim_takes_taps() {
        return popup().dimdObj->get<widgets::BoxCollider>()->enabled() &&
               popup().dimdObj->active_in_hierarchy();
    }
};

TEST_F(LoadingPopup, ShowAndUnshowSwitchEveryPartAtOnce) {
    Loading_popupObj& p = popup();
    EXPECT_FALSE(p.root->active_self());
    EXPECT_FALSE(dim_takes_taps());
    // show has to turn the progress bar off by itself, since another user of the popup may have
    // left it on. It is switched on again before unshow for the same reason.
    p.uiProgressBar->object().set_active(true);  // as the thumbnail download leaves it
    p.show();
    EXPECT_TRUE(p.root->active_self());
    EXPECT_TRUE(p.progressObj->active_self());
    EXPECT_FALSE(p.uiProgressBar->object().active_self());
    EXPECT_TRUE(dim_takes_taps());
    // The dimming layer swallows a tap meant for a button of the scene behind.
    engine::GameObject& behind = engine_.create_object("behind", &ui_root());
    // The Answerer writes to the journal when it is tapped, so an empty journal afterwards proves
    // that the tap never reached it.
    behind.add<popuptest::Answerer>(journal_);
    drive("tap ui/Loading_popup/root/dimdObj\n");
    EXPECT_TRUE(journal_.empty());

    p.uiProgressBar->object().set_active(true);
    p.unshow();
    EXPECT_FALSE(p.root->active_self());
    EXPECT_FALSE(p.uiProgressBar->object().active_self());
    EXPECT_FALSE(p.dimdObj->get<widgets::BoxCollider>()->enabled());
}

TEST_F(LoadingPopup, TheSpinnerTurnsSteadilyWhileShown) {
    Loading_popupObj& p = popup();
    p.show();
    // One frame passes before the start angle is read, so that the difference measures steady
    // turning: 10 s at 18 degrees a second is 180, negative for clockwise.
    frames(1);
    const float start = p.progressObj->local_euler_angles().z;
    run_for(10.0);
    // -3,600,000 degrees over 200,000 s: 18 degrees a second, clockwise.
    EXPECT_NEAR(p.progressObj->local_euler_angles().z - start, -180.0f, 1.0f);
}

TEST_F(LoadingPopup, SlidesOutThenHides) {
    Loading_popupObj& p = popup();
    p.show();
    // The slide is started by its method name, so renaming IEnum_unshow breaks this call at run
    // time and not at compile time.
    engine_.find("Loading_popup")->send_message("IEnum_unshow");
    // At 0.4 s the popup must be strictly between 0 and 1200 and still active; by 0.8 s it has
    // arrived and is hidden. Hiding it earlier would cut the slide short.
    run_for(0.4);
    const float halfway = p.object().local_position().x;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1200.0f);
    EXPECT_TRUE(p.root->active_self());
    run_for(0.4);
    EXPECT_FLOAT_EQ(p.object().local_position().x, 1200.0f);
    EXPECT_FALSE(p.root->active_self());
    EXPECT_FALSE(p.dimdObj->get<widgets::BoxCollider>()->enabled());
}

// Only a stored "FALSE" (or none) is a first run; a stored text the app never writes is not.
TEST_F(LoadingPopup, TheFirstRunTextComesOnlyWhileTheFlagReadsFalse) {
    // Rows with "false", "" and "yes" must also keep their stored text: show writes the flag only
    // when it takes the first-run branch.
    const struct {
        const char* stored;  // nullptr: never stored
        bool first_run;
        const char* after;
    } cases[] = {
        {nullptr, true, "TRUE"},   {"FALSE", true, "TRUE"}, {"TRUE", false, "TRUE"},
        {"false", false, "false"}, {"", false, ""},         {"yes", false, "yes"},
    };
    Loading_popupObj& p = popup();
    for (const auto& c : cases) {
        const std::string what = c.stored ? std::string("\"") + c.stored + "\"" : "(none)";
        // A missing key and an empty text are different cases: the first counts as a first run and
        // the second doesn't, so nullptr has to remove the key instead of storing "".
        if (c.stored)
            engine_.prefs().set_string(Loading_popupObj::kShownKey, c.stored);
        else
            engine_.prefs().remove(Loading_popupObj::kShownKey);
        p.show();
        EXPECT_EQ(p.label_ment->text(),
                  c.first_run ? Loading_popupObj::kFirstRunText : Loading_popupObj::kWaitText)
            << what;
        EXPECT_EQ(engine_.prefs().get_string(Loading_popupObj::kShownKey), c.after) << what;
        // Hides the popup again so that the next row starts from a fresh show.
        p.unshow();
    }
}

// The first show on an installation says the first run takes time, once, across restarts.
TEST(LoadingPopupInstallation, FirstRunTextOncePerInstallationAcrossARestart) {
    // Both engines below use this folder for their stored data, which is what makes the second one
    // a restart of the same installation.
    testkit::TempFolder dir;
    // Loads the scene anew on each call, so the popup is a new object and the flag in the store is
    // the sole thing it can remember by.
    const auto shown_text = [&](engine::Engine& e) {
        e.register_scene("1_List", [](engine::Engine& engine) {
            engine::GameObject& placed =
                engine.instantiate(popup_templates::loading_popup(), nullptr);
            placed.set_name("Loading_popup");
        });
        e.load_scene("1_List");
        testkit::frames(e, 1);
        Loading_popupObj& p = *e.find("Loading_popup")->get<Loading_popupObj>();
        p.show();
        return p.label_ment->text();
    };
    {
        // The braces destroy this engine before the next one opens the same folder, as a real
        // restart would.
        engine::Engine first_run(enginetest::config_in(dir.path()));
        EXPECT_EQ(first_run.prefs().get_string(Loading_popupObj::kShownKey, "FALSE"), "FALSE");
        EXPECT_EQ(shown_text(first_run),
                  "컨텐츠를 불러오고 있습니다. \n최초 실행 시 시간이 걸릴 수 있습니다.");
        EXPECT_EQ(first_run.prefs().get_string(Loading_popupObj::kShownKey), "TRUE");
        // A scene reload in the same run shows the short text.
        EXPECT_EQ(shown_text(first_run), "컨텐츠를 불러오고 있습니다. \n잠시 기다려주세요.");
    }
    {
        engine::Engine next_run(enginetest::config_in(dir.path()));
        EXPECT_EQ(shown_text(next_run), "컨텐츠를 불러오고 있습니다. \n잠시 기다려주세요.");
    }
}

}  // namespace
