// The effect toasts: every kind with its icon, size, alpha and both texts; one at a time, gone
// 2 s of real time after it shows; none in maker mode; and a screenshot sheet of every kind in
// both languages, checked for text that shows inside its background.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "clips/EffectObj_manager.h"
#include "clips/scenes/EffectToast.h"
#include "clips/scenes/StudyLook.h"
#include "core/ObjectHelper.h"
#include "core/scenes/PopupLook.h"
#include "platform/render/OffscreenFrame.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/UiRoot.h"
#include "tests/clips/StudySceneTestSupport.h"

namespace {

using namespace studytest;
using EFFECT = vesk_ContentManager::EFFECT;

// One expected toast: `show` issues the command on a fresh EffectObj_manager and the other fields
// are what its widgets must then hold. A zero size stands for the template's own size, which the
// first test reads from a toast it never shows.
struct Kind {
    const char* name;
    std::function<void(EffectObj_manager&)> show;
    const char* sprite;
    int icon_size;  // 0: as in the template
    // Also the start value expected of the icon's fade. The table uses 0.3 for a dimmed icon
    // (REPEAT's end and the two refusals at either end) and 1 for the rest.
    float icon_alpha;
    int bg_width;  // 0: as in the template
    const char* korean;
    const char* english;
};

// The table both fixtures walk. It is built on the first call and lives until the program ends, so
// the names and entries taken by reference stay valid. GO_LEFT and GO_RIGHT take zero-based
// section indexes and show the second argument plus one: go_left(5, 3) reads 4 and go_right(2, 11)
// reads 12. A new entry also needs a new row in the sheet, whose height counts eleven.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"GO_LEFT", [](EffectObj_manager& m) { m.go_left(5, 3); }, "appbar.control.rewind.variant",
         0, 1.0f, 472, "구간이동:  4", "MOVE TO : 4"},
        {"GO_RIGHT", [](EffectObj_manager& m) { m.go_right(2, 11); },
         "appbar.control.fastforward.variant", 0, 1.0f, 472, "구간이동:  12", "MOVE TO : 12"},
        {"PAUSE", [](EffectObj_manager& m) { m.show_pause(); }, "pause", 0, 1.0f, 419, "일시정지",
         "PAUSE"},
        {"RESUME", [](EffectObj_manager& m) { m.show_play(); }, "playing", 0, 1.0f, 419, "재생하기",
         "RESUME"},
        {"REPEAT", [](EffectObj_manager& m) { m.go_repeat(); }, "appbar.refresh", 130, 1.0f, 0,
         "구간반복 시작", "REPEATING : START"},
        {"RELEASE_REPEAT", [](EffectObj_manager& m) { m.release_repeat(); }, "appbar.refresh", 130,
         0.3f, 0, "구간반복 종료", "REPEATING : END"},
        {"NO_LEFT", [](EffectObj_manager& m) { m.show_no_left(); }, "appbar.control.rewind.variant",
         0, 0.3f, 520, "첫 번째 구간입니다.", "THE FIRST SECTION"},
        {"NO_RIGHT", [](EffectObj_manager& m) { m.show_no_right(); },
         "appbar.control.fastforward.variant", 0, 0.3f, 520, "마지막 구간입니다.",
         "THE LAST SECTION"},
        {"CC_ALL", [](EffectObj_manager& m) { m.cc_all(); }, "appbar.closedcaption", 0, 1.0f, 0,
         "자막 전부보기", "FULL CAPTION"},
        {"CC_HALF", [](EffectObj_manager& m) { m.cc_half(); }, "appbar.closedcaption.half", 0, 1.0f,
         0, "자막 반만 보기", "HALF CAPTION"},
        {"CC_OFF", [](EffectObj_manager& m) { m.cc_off(); }, "appbar.closedcaption.off", 0, 1.0f, 0,
         "자막 끄기", "CAPTION OFF"},
    };
    return all;
}

class EffectToast : public StudySceneTest {
  protected:
    // Makes a toast from the template under `parent` but shows nothing yet. The engine owns the
    // object, so the returned reference is good only until that object is destroyed.
    EffectObj_manager& place(engine::GameObject& parent, float x, float y) {
        engine::GameObject& toast =
            ObjectHelper::create_obj(clip_templates::effect_toast(), &parent, "toast");
        toast.set_local_position({x, y, 0});
        return *toast.get<EffectObj_manager>();
    }
};

TEST_F(EffectToast, EveryKindWithItsIconSizeAlphaAndTexts) {
    engine::GameObject& root = widgets::make_ui_root(engine_, "ui");
    // This toast is never given a command, so its sizes remain the template's and serve as the
    // expected values where a Kind says 0.
    const EffectObj_manager& plain = place(root, 0, 0);
    const int template_icon = plain.sprite_thumb->width();
    const int template_bg = plain.sprite_bg->width();
    for (bool english : {false, true}) {
        // The language is a global that has to be set before the command runs, since the expected
        // text depends on it.
        vesk_Statics::final_lANG_MODE =
            english ? vesk_Statics::LANG_MODE::ENG : vesk_Statics::LANG_MODE::KOR;
        for (const Kind& k : kinds()) {
            SCOPED_TRACE(std::string(k.name) + (english ? " english" : " korean"));
            EffectObj_manager& m = place(root, 0, 0);
            EXPECT_FALSE(m.root->active_self()) << "hidden until shown";
            k.show(m);
            EXPECT_TRUE(m.root->active_self());
            EXPECT_EQ(m.sprite_thumb->sprite_name(), k.sprite);
            // One number checks both width and height, so the icon must be square: 130 x 130 for
            // the two repeat kinds, the template's width both ways for the others.
            const int icon = k.icon_size != 0 ? k.icon_size : template_icon;
            EXPECT_EQ(m.sprite_thumb->width(), icon);
            EXPECT_EQ(m.sprite_thumb->height(), icon);
            EXPECT_FLOAT_EQ(m.sprite_thumb->alpha(), k.icon_alpha);
            EXPECT_EQ(m.sprite_bg->width(), k.bg_width != 0 ? k.bg_width : template_bg);
            EXPECT_EQ(m.label_msg->text(), english ? k.english : k.korean);
            // The icon fades from the alpha it shows, so a dimmed icon starts dimmed.
            auto* fade = m.sprite_thumb->object().get<widgets::TweenAlpha>();
            EXPECT_TRUE(fade->enabled());
            EXPECT_FLOAT_EQ(fade->from, k.icon_alpha);
            // A new toast per kind keeps one command's changes, such as the 130 pixel icon or the
            // 0.3 alpha, from passing into the next check.
            engine_.destroy_immediate(m.object());
        }
    }
}

TEST_F(EffectToast, OneAtATimeGoneTwoRealSecondsAfterItsOwnCommand) {
    open_playing(evenly(3, 1, 2, 1));
    engine_.time().set_time_scale(0.5);  // the game clock runs slow; the toast keeps real time
    // Three commands come ten frames apart, well before the earlier toasts would end on their own,
    // so each later one has to replace the toast before it.
    cm().show_effect(EFFECT::PAUSE);
    frames(10);
    cm().show_effect(EFFECT::CC_ALL);
    frames(10);
    // Read just before the last command, so the time measured below belongs to that toast and not
    // to the two it replaced.
    const double last_at = engine_.time().real_time();
    cm().show_effect(EFFECT::GO_RIGHT, 0, 1);
    // No frame runs between the command and this count, so the old toast must be gone at once and
    // not at the next tick.
    EXPECT_EQ(count_named(SubFuncs_veskContentManager::kEffectObjName), 1);
    EXPECT_EQ(effect_text(), "구간이동:  2");
    ASSERT_TRUE(frames_until([&] { return effect_text().empty(); }, 200));
    // At time scale 0.5 a toast that counted game time would stay about 4 real seconds instead of
    // 2. Two frames of tolerance cover the steps in which the loop looks.
    EXPECT_NEAR(engine_.time().real_time() - last_at, EffectObj_manager::kShowSeconds, 2 * kFrame);
    EXPECT_EQ(count_named(SubFuncs_veskContentManager::kEffectObjName), 0);

    // Switched on only after the last toast has gone, so a count of 0 means that the command made
    // none.
    vesk_Statics::is_youtube_maker_mode = true;
    cm().show_effect(EFFECT::REPEAT);
    EXPECT_EQ(count_named(SubFuncs_veskContentManager::kEffectObjName), 0) << "none for makers";
}

// A sheet of every kind, Korean on the left and English on the right, over a dark video.
class EffectSheet : public StudySceneTest {
  protected:
    // Static and given the folder as an argument, because it runs while the fixture's members are
    // still being initialised.
    static engine::EngineConfig sheet_config(const std::filesystem::path& dir) {
        engine::EngineConfig config = enginetest::config_in(dir);
        config.screen_width = kWidth;
        config.screen_height = kHeight;
        return config;
    }
    static constexpr int kWidth = 1120;
    // Eleven rows of 170 pixels, one for each entry of kinds(), and 40 to spare: 1910.
    static constexpr int kHeight = 11 * 170 + 40;

    // Must stay declared before `sheet_`, which takes its path on construction. Members are
    // destroyed in reverse order, so the engine also ends before its folder is removed.
    testkit::TempFolder sheet_dir_;
    engine::Engine sheet_{sheet_config(sheet_dir_.path())};
};

TEST_F(EffectSheet, EveryKindInBothLanguagesShowsReadableText) {
    engine::GameObject& root = widgets::make_ui_root(sheet_, "ui");
    // A bright, busy frame behind, as a video may show.
    popup_look::add_sprite(root, "video", "rect", kWidth, kHeight,
                           widgets::Color::from_bytes(150, 160, 175), 0);
    // Filled with the Korean column first and then the English one. The pointers are used after
    // the picture is taken, so no toast may be destroyed before the last check.
    std::vector<EffectObj_manager*> shown;
    for (int column = 0; column < 2; ++column) {
        vesk_Statics::final_lANG_MODE =
            column == 1 ? vesk_Statics::LANG_MODE::ENG : vesk_Statics::LANG_MODE::KOR;
        for (std::size_t i = 0; i < kinds().size(); ++i) {
            engine::GameObject& toast =
                ObjectHelper::create_obj(clip_templates::effect_toast(), &root, kinds()[i].name);
            // Columns are centred at -280 and 280, a quarter of the width from the middle. Rows
            // start at 955 - 105 = 850 and go down by 170 to -850, which leaves the same 105
            // pixels from the outer rows' centres to the top and bottom edges.
            toast.set_local_position({(column == 0 ? -1.0f : 1.0f) * kWidth / 4.0f,
                                      kHeight / 2.0f - 105.0f - 170.0f * static_cast<float>(i), 0});
            auto* m = toast.get<EffectObj_manager>();
            kinds()[i].show(*m);
            shown.push_back(m);
        }
    }
    // Only a few frames, because the icons begin to fade as soon as they are shown.
    for (int i = 0; i < 3; ++i)
        sheet_.tick(kFrame);
    const auto file = sheet_dir_.path() / "effect_toasts.png";
    render::write_offscreen_png(sheet_, file);
    // The picture otherwise goes with the temporary folder. The folder named by the variable must
    // exist already, as copy_file creates no directories and throws when it fails.
    if (const char* keep = std::getenv("VESK_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    // Reading the file back lets the checks below look at the pixels actually written, not only at
    // the widgets' own values.
    const auto decoded = widgets::decode_image_file(file);
    ASSERT_NE(decoded.image, nullptr) << decoded.error;
    const widgets::Image& picture = *decoded.image;

    // Finds a widget's place on the screen by its address in a freshly collected draw list. A
    // widget that was not drawn fails the test but yields a default rectangle, so the remaining
    // toasts are still checked.
    const auto bounds = [&](const widgets::Widget& w) {
        for (const auto& item : widgets::collect_draw_list(sheet_))
            if (item.widget == &w) return item.screen_bounds;
        ADD_FAILURE() << "not drawn";
        return widgets::Rect{};
    };
    // Pixels inside `r` lighter than `level` in every channel.
    const auto lighter = [&](const widgets::Rect& r, int level) {
        int n = 0;
        for (int y = static_cast<int>(r.bottom); y < static_cast<int>(r.top); ++y)
            for (int x = static_cast<int>(r.left); x < static_cast<int>(r.right); ++x) {
                // Screen bounds count y upwards from the bottom while picture rows count down from
                // the top, so y = 0 is row 1909 of 1910.
                const int row = picture.height - 1 - y;
                // Four bytes a pixel. The cast comes first so that the whole product is worked out
                // in std::size_t.
                const auto* p =
                    &picture.rgba[(static_cast<std::size_t>(row) * picture.width + x) * 4];
                if (p[0] > level && p[1] > level && p[2] > level) ++n;
            }
        return n;
    };
    for (EffectObj_manager* m : shown) {
        SCOPED_TRACE(m->object().name() + ": " + m->label_msg->text());
        const widgets::Rect bg = bounds(*m->sprite_bg);
        const widgets::Rect text = bounds(*m->label_msg);
        const widgets::Rect icon = bounds(*m->sprite_thumb);
        EXPECT_GE(m->label_msg->layout().font_size, 26) << "large enough to read";
        EXPECT_EQ(m->label_msg->layout().lines.size(), 1u) << "one line";
        EXPECT_GE(m->label_msg->layout().width, 0);
        EXPECT_LE(m->label_msg->layout().width, m->label_msg->width());
        // Only the left and right edges are compared; the vertical fit is not checked here.
        for (const widgets::Rect& part : {text, icon}) {
            EXPECT_GE(part.left, bg.left);
            EXPECT_LE(part.right, bg.right);
        }
        // The label's box may be wider than its text, so the text's real left edge is found by
        // centring it: a 200 wide text in a 300 wide label starts 50 pixels in.
        EXPECT_LE(icon.right, text.left + (text.width() - m->label_msg->layout().width) / 2)
            << "the text does not run under the icon";
        // Level 200 lies above the backdrop's brightest channel, 175, so the backdrop cannot pass
        // for text.
        EXPECT_GT(lighter(text, 200), 150) << "the text shows";
        // The lower level leaves room for dimmed icons: white at alpha 0.3 over black gives only
        // about 76.
        EXPECT_GT(lighter(icon, 60), 400) << "the icon shows, dimmed or not";
    }
}

}  // namespace
