// The advert study's centre toast (its four modes, the token that lets only the newest toast fade
// out, the fade timings) and the meaning-over-pronunciation toggle with its preference.
#include <gtest/gtest.h>

#include "adverts/Control_showing_manager.h"
#include "adverts/SceneManager_study.h"
#include "adverts/Yisi_onFayinManager_pelto.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/PrefStore.h"
#include "platform/widgets/TweenAlpha.h"
#include "tests/adverts/AdvertStudyTestSupport.h"

namespace {

using Toast = Control_showing_manager::ANI_MODE;

// A toast of its own: the three widgets with their alpha tweens, faded out.
class ControlToast : public enginetest::EngineTest {
  protected:
    ControlToast() {
        engine::GameObject& holder = engine_.create_object("toast");
        toast_ = &holder.add<Control_showing_manager>();
        auto faded = [](auto& widget) -> auto& {
            widget.set_alpha(0.0f);
            popup_look::add_fade(widget.object(), 0, 0, Control_showing_manager::kFadeSeconds);
            return widget;
        };
        toast_->spriteBG = faded(
            popup_look::add_sprite(holder, "bg", "rounded", 10, 10, widgets::Color::black(), 0));
        toast_->spriteMark =
            faded(popup_look::add_sprite(holder, "mark", "", 10, 10, widgets::Color::white(), 1));
        toast_->label_msg =
            faded(popup_look::add_label(holder, "text", "", 100, 20, widgets::Color::white(), 1));
        // A scene of three sections, never set up (its object stays hidden).
        engine::GameObject& scene = engine_.create_object("scene");
        scene.set_active(false);
        scene_ = &scene.add<SceneManager_study>();
        scene_->secionDBs.resize(3);
        frames(1);
    }
    const SceneManager_study& sm_stub() const { return *scene_; }
    float alpha() { return toast_->spriteBG->alpha(); }
    // Every widget shows the background's alpha.
    void expect_together() {
        EXPECT_EQ(toast_->spriteMark->alpha(), alpha());
        EXPECT_EQ(toast_->label_msg->alpha(), alpha());
    }
    void seconds(double s) { frames(static_cast<int>(s / testkit::kFrame + 0.5)); }

    Control_showing_manager* toast_ = nullptr;
    SceneManager_study* scene_ = nullptr;
};

TEST_F(ControlToast, AFullToastFadesInHoldsAndFadesOut) {
    toast_->show_paused();
    EXPECT_EQ(toast_->label_msg->text(), "일시정지");
    EXPECT_EQ(toast_->spriteMark->sprite_name(), "pause");
    seconds(0.1);
    EXPECT_GT(alpha(), 0.3f);
    EXPECT_LT(alpha(), 0.6f);
    expect_together();
    seconds(0.15);
    EXPECT_FLOAT_EQ(alpha(), 0.9f);
    seconds(0.7);  // 0.95 s: fading out since 0.9 s
    EXPECT_LT(alpha(), 0.9f);
    EXPECT_GT(alpha(), 0.0f);
    expect_together();
    seconds(0.2);
    EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(ControlToast, OnlyTheNewestToastFadesOut) {
    toast_->show_playing();
    seconds(0.5);
    toast_->show_all_subtitle();
    seconds(0.5);  // the first toast's 0.9 s are over: it leaves its fade-out to the newest
    EXPECT_FLOAT_EQ(alpha(), 0.9f);
    EXPECT_EQ(toast_->label_msg->text(), "자막 전부보기");
    seconds(0.45);  // 0.95 s after the second
    EXPECT_LT(alpha(), 0.9f);
    seconds(0.2);
    EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(ControlToast, AScrubsToastStaysWhateverCameBeforeItAndGoesAfterItsRelease) {
    toast_->show_half_subtitle();  // a full toast just before the hold
    seconds(0.3);
    toast_->show_right(sm_stub(), 1, Toast::SHOWING);
    for (int i = 0; i < 8; ++i) {  // steps every 0.15 s for 1.2 s
        seconds(0.15);
        toast_->show_right(sm_stub(), 2 + i, Toast::CONTINUING);
        EXPECT_FLOAT_EQ(alpha(), 0.9f) << "step " << i;
    }
    EXPECT_EQ(toast_->label_msg->text(), "구간이동 ( 10 / 3 )");
    EXPECT_EQ(toast_->spriteMark->sprite_name(), "appbar.control.fastforward.variant");
    toast_->show_left(sm_stub(), 0, Toast::UNSHOWING);
    seconds(0.85);
    EXPECT_FLOAT_EQ(alpha(), 0.9f);
    seconds(0.3);
    EXPECT_EQ(alpha(), 0.0f);

    // A full toast after the release is not faded out by the release's wait.
    toast_->show_left(sm_stub(), 0, Toast::UNSHOWING);
    seconds(0.5);
    toast_->show_repeat(sm_stub(), 0);
    seconds(0.6);  // the release's 0.9 s are over
    EXPECT_FLOAT_EQ(alpha(), 0.9f);
    EXPECT_EQ(toast_->label_msg->text(), "구간반복 ( 1 / 3 )");
}

TEST_F(ControlToast, TheTextsOfTheToasts) {
    EXPECT_EQ(Control_showing_manager::repeat_text(0, 7), "구간반복 ( 1 / 7 )");
    EXPECT_EQ(Control_showing_manager::move_text(6, 7), "구간이동 ( 7 / 7 )");
    toast_->show_repeat_stop(sm_stub(), -1);
    EXPECT_EQ(toast_->label_msg->text(), "구간반복 해제");
    EXPECT_EQ(toast_->spriteMark->sprite_name(), "appbar.refresh_small");
    toast_->show_non_subtitle();
    EXPECT_EQ(toast_->spriteMark->sprite_name(), "appbar.closedcaption.off");
    toast_->show_left(sm_stub(), 2, Toast::NOTHING);
    EXPECT_EQ(toast_->spriteMark->sprite_name(), "appbar.control.rewind.variant");
}

// ---- meaning over pronunciation ---------------------------------------------------------------

class MeaningOverGrid : public adstudy::AdvertStudyTest {};

TEST_F(MeaningOverGrid, TheStoredChoiceAsATable) {
    using STATE = Yisi_onFayinManager_pelto::YISI_ON_FAYIN_STATE;
    const std::pair<const char*, STATE> cases[] = {
        {"DEFAULT_SENTENCE", STATE::DEFAULT_SENTENCE},
        {"YISI_MODE", STATE::YISI_MODE},
        {"default_sentence", STATE::YISI_MODE},
        {"", STATE::YISI_MODE},
        {"anything", STATE::YISI_MODE},
    };
    for (const auto& [stored, state] : cases)
        EXPECT_EQ(Yisi_onFayinManager_pelto::parse_state(stored), state) << stored;
}

TEST_F(MeaningOverGrid, TheOverlayShowsOnlyOverTheOpenGridAndFollowsTheMeaning) {
    open_playing(adstudy::evenly(2, 1, 2, 1), 1.2);
    using STATE = Yisi_onFayinManager_pelto::YISI_ON_FAYIN_STATE;
    EXPECT_EQ(yisi().yisi_on_fayin_state, STATE::DEFAULT_SENTENCE) << "the default when unset";
    frames(6);
    EXPECT_FALSE(shown("btn_yisi_onFayin")) << "no tab open";
    drive("tap onClick_tap_fayin\nframes 8\n");
    EXPECT_TRUE(shown("btn_yisi_onFayin"));
    EXPECT_FALSE(shown("shwoing_part_obj"));
    EXPECT_EQ(yisi().button_label()->color(), Yisi_onFayinManager_pelto::kOffColor);

    drive("tap btn_yisi_onFayin\nframes 7\n");
    EXPECT_EQ(engine_.prefs().get_string(Yisi_onFayinManager_pelto::kPrefKey, ""), "YISI_MODE");
    EXPECT_TRUE(shown("shwoing_part_obj"));
    EXPECT_EQ(yisi().button_label()->color(), Yisi_onFayinManager_pelto::kOnColor);
    EXPECT_EQ(text("label_fanyi_front"), sm().label_fanyi->text());
    // The next section's meaning reaches the overlay within 0.1 s.
    const std::string first = text("label_fanyi_front");
    ASSERT_TRUE(player().seek_ms(4500));
    frames(10);
    EXPECT_NE(text("label_fanyi_front"), first);
    EXPECT_EQ(text("label_fanyi_front"), sm().label_fanyi->text());

    // Other tabs: neither the overlay nor its switch, whatever the state.
    for (const char* tab : {"onClick_tap_fanyi", "onClick_tap_off"}) {
        drive(std::string("tap ") + tab + "\nframes 8\n");
        EXPECT_FALSE(shown("shwoing_part_obj")) << tab;
        EXPECT_FALSE(shown("btn_yisi_onFayin")) << tab;
    }
    // The choice carries over to the next visit.
    open_release();
    frames(2);
    EXPECT_EQ(yisi().yisi_on_fayin_state, STATE::YISI_MODE);
    drive("tap onClick_tap_fayin\nframes 8\ntap btn_yisi_onFayin\nframes 7\n");
    EXPECT_EQ(engine_.prefs().get_string(Yisi_onFayinManager_pelto::kPrefKey, ""),
              "DEFAULT_SENTENCE");
    EXPECT_FALSE(shown("shwoing_part_obj"));
}

}  // namespace
