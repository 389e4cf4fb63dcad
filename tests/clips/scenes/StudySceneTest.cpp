// The scene "2_Study_vesk" as built: every object the player controller reaches is there and
// named as the code looks for it, the buttons reach their operations through taps, the
// pronunciation grid is laid out, and screenshots of the playing screen (while a section
// repeats, and in each study tab with a section of the seed lessons) show its parts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "clips/SubFuncs_vesk_study.h"
#include "clips/scenes/StudyScene.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_oneFayin_manager.h"
#include "clips/vesk_wuxFile_manager.h"
#include "core/OneBtn_popupManager.h"
#include "platform/base/TextFile.h"
#include "platform/engine/ViewRoot.h"
#include "platform/render/OffscreenFrame.h"
#include "platform/widgets/DrawList.h"
#include "tests/clips/StudySceneTestSupport.h"

namespace {

using namespace studytest;

// Builds the study scene through the shared fixture and reads it back in two ways: through the
// references held by the controller and its updater, and through the draw list, whose screen
// bounds show where a widget really lands. Tests that play first open evenly spaced or seed
// sections and wait until the player is prepared, then drive taps by script or call the controller
// directly. The screenshot tests write the frame before they measure, so the picture is there even
// when a later check fails. Language and administration mode are static settings, so a test that
// depends on one sets it before opening.
class StudyScene : public StudySceneTest {};

// The frame as a PNG in the test's folder (and in VESK_KEEP_SCREENSHOTS when set), decoded back.
void write_screenshot(engine::Engine& engine, const std::filesystem::path& file) {
    render::write_offscreen_png(engine, file);
    // The folder named by the variable must already exist, since copy_file throws when it cannot
    // write there. Overwriting lets repeated runs refresh the same pictures.
    if (const char* keep = std::getenv("VESK_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    // Decoding shows that a readable picture was written, not just that a file exists. The
    // assertion leaves only this helper, so the calling test goes on with its own checks.
    const auto decoded = widgets::decode_image_file(file);
    ASSERT_NE(decoded.image, nullptr) << decoded.error;
}

// True for a holder itself as well as for anything below it. Null holders are skipped, so a caller
// with nothing to exempt can pass a list holding a null pointer, as the tab screenshots do.
bool is_inside(const engine::GameObject& object,
               const std::vector<const engine::GameObject*>& holders) {
    for (const engine::GameObject* holder : holders)
        if (holder != nullptr && (&object == holder || object.is_descendant_of(*holder)))
            return true;
    return false;
}

// Everything drawn lies on the screen but full-screen backgrounds, what is parked off to the
// side under `parked`, and `sliding` (left to the caller's own checks).
void expect_on_screen(engine::Engine& engine, const std::vector<const engine::GameObject*>& parked,
                      const widgets::Widget* sliding = nullptr) {
    const float width = static_cast<float>(engine.screen().width());
    const float height = static_cast<float>(engine.screen().height());
    // Bounds are in screen units with y growing upwards, so bottom is checked against zero and top
    // against the height, with one unit of slack at each edge.
    for (const auto& item : widgets::collect_draw_list(engine)) {
        const auto& r = item.screen_bounds;
        // The two exemptions differ in reach: a parked object takes its whole subtree with it,
        // while `sliding` is one widget, so the marker's caption is still checked when its face is
        // exempt.
        if (is_inside(item.widget->object(), parked) || item.widget == sliding) continue;
        // Width alone decides here, so anything as wide as the screen is left out of the vertical
        // checks too.
        if (r.width() >= width) continue;  // full-screen backgrounds
        EXPECT_GE(r.left, -1) << item.widget->object().name();
        EXPECT_LE(r.right, width + 1) << item.widget->object().name();
        EXPECT_GE(r.bottom, -1) << item.widget->object().name();
        EXPECT_LE(r.top, height + 1) << item.widget->object().name();
    }
}

// Collects the draw list afresh on each call, so the answer is for the current state and goes
// stale once frames run or something moves. A widget that is not drawn gives a default rectangle
// instead of a failure.
widgets::Rect bounds_of(engine::Engine& engine, const widgets::Widget& widget) {
    for (const auto& item : widgets::collect_draw_list(engine))
        if (item.widget == &widget) return item.screen_bounds;
    return {};
}

bool overlap(const widgets::Rect& a, const widgets::Rect& b) {
    return !a.intersected(b).empty();
}

TEST_F(StudyScene, HoldsEveryObjectTheControllerReaches) {
    open_scene();
    const vesk_ContentManager& c = cm();
    // Each reference is reduced to a bool beside its name, so a failure names the field and one
    // run reports all that are unset. For the three prefabs tested with empty() this only shows
    // that a value was assigned.
    const std::pair<const char*, bool> fields[] = {
        {"sceneManager", static_cast<bool>(c.sceneManager)},
        {"loadingObj", static_cast<bool>(c.loadingObj)},
        {"label_section", static_cast<bool>(c.label_section)},
        {"utube_player", static_cast<bool>(c.utube_player)},
        {"label_subtitle", static_cast<bool>(c.label_subtitle)},
        {"fayin_prefab", static_cast<bool>(c.fayin_prefab)},
        {"Tap_root", static_cast<bool>(c.Tap_root)},
        {"fayinTap", static_cast<bool>(c.fayinTap)},
        {"wordTap", static_cast<bool>(c.wordTap)},
        {"yisiTap", static_cast<bool>(c.yisiTap)},
        {"shuomingTap", static_cast<bool>(c.shuomingTap)},
        {"btn_yisi_onFayin", static_cast<bool>(c.btn_yisi_onFayin)},
        {"yisi_on_fayinOBj", static_cast<bool>(c.yisi_on_fayinOBj)},
        {"label_yisi_on_fayin", static_cast<bool>(c.label_yisi_on_fayin)},
        {"label_word", static_cast<bool>(c.label_word)},
        {"label_yisi", static_cast<bool>(c.label_yisi)},
        {"label_shuoming", static_cast<bool>(c.label_shuoming)},
        {"scrollBar_word", static_cast<bool>(c.scrollBar_word)},
        {"scrollBar_shuoming", static_cast<bool>(c.scrollBar_shuoming)},
        {"msg_obj_prefab", !c.msg_obj_prefab.empty()},
        {"msg_obj_parentOBj", static_cast<bool>(c.msg_obj_parentOBj)},
        {"effect_obj_prefab", !c.effect_obj_prefab.empty()},
        {"effect_obj_parentObj", static_cast<bool>(c.effect_obj_parentObj)},
        {"repeat_mark_onScreen", static_cast<bool>(c.repeat_mark_onScreen)},
        {"error_report_obj_prefab", !c.error_report_obj_prefab.empty()},
        {"btn_vdo_speed", static_cast<bool>(c.btn_vdo_speed)},
        {"backup_player", static_cast<bool>(c.backup_player)},
        {"label_contentName_for_test", static_cast<bool>(c.label_contentName_for_test)},
    };
    for (const auto& [name, set] : fields)
        EXPECT_TRUE(set) << name;
    EXPECT_EQ(c.repeat_mark_obj.size(), 2u) << "the marker's icon and the repeat button's";
    for (const auto& mark : c.repeat_mark_obj)
        EXPECT_TRUE(mark);
    EXPECT_EQ(c.sceneManager->name(), "0_SceneManager");
    EXPECT_EQ(c.object().name(), "1_ContentsManager");
    for (const char* name :
         {"ButtonPlay", "OnClick_repeat", "onClick_go_left", "onClick_go_right", "onClick_cc",
          "btn_goOut", "btn_like_ios", "show_relateVDO_btn", "screenObj", "Tap_root", "fayin_btn",
          "yisi_btn", "word_btn", "shuoming_btn", "off_btn", "oneBtn_popup", "utube_player"})
        EXPECT_NE(engine_.find(name), nullptr) << name;
    // The word panel's buttons, in the panel that waits hidden for its tab.
    for (const char* name :
         {"onClick_change_txtSize", "onClick_show_currentWords", "onClick_show_wordNote_list",
          "btn_word_to_clipboard", "mini_wordBtns_root"})
        EXPECT_NE(c.wordTap->find_descendant(name), nullptr) << name;
    for (const engine::ObjectRef* panel : {&c.fayinTap, &c.wordTap, &c.yisiTap, &c.shuomingTap}) {
        EXPECT_FALSE((*panel)->active_self()) << "no panel before a tab is chosen";
        EXPECT_NE((*panel)->find_child("root"), nullptr) << (*panel)->name();
    }
    EXPECT_NE(engine_.find("ButtonPlay")->find_child("Background"), nullptr);
    // The field for this button was found set above, yet the search by name yields nothing: find()
    // passes over hidden objects. That is why the word panel's buttons are looked up from the
    // panel's own reference instead.
    EXPECT_EQ(engine_.find("btn_vdo_speed"), nullptr) << "hidden until the video plays";

    const vesk_Content_UI_updator& u = updator();
    for (const engine::ObjectRef* tab :
         {&u.fayin_btn, &u.yisi_btn, &u.word_btn, &u.shuoming_btn, &u.off_btn}) {
        ASSERT_TRUE(*tab);
        EXPECT_NE((*tab)->find_child("Label"), nullptr) << (*tab)->name();
    }
    EXPECT_TRUE(u.yisi_on_screen_objs);
    // Stops the test here because the lines below dereference the holder.
    ASSERT_NE(u.studyUIs, nullptr) << "the controller handed its holder over";
    EXPECT_TRUE(u.studyUIs->label_subtitle);
    // The same object goes by different field names in the holder and in the controller. Comparing
    // pointers shows that both reach one label and one panel, not two that look alike.
    EXPECT_EQ(u.studyUIs->label_fanyi.get(), c.label_yisi.get());
    EXPECT_EQ(u.studyUIs->tap_fanyi.get(), c.yisiTap.get());
}

TEST_F(StudyScene, ThePronunciationGridHasFortyCellsInFourRowsOfTen) {
    open_scene();
    const vesk_StudyUIs& uis = *updator().studyUIs;
    // The cells share the template's parent, so local positions can be compared directly and the
    // template's own place is that of the first cell.
    const engine::Vec3 origin = cm().fayin_prefab->local_position();
    EXPECT_FALSE(cm().fayin_prefab->active_self()) << "the template is hidden";
    for (int k = 0; k < 40; ++k) {
        const engine::ObjectRef& cell = uis.fayins[static_cast<std::size_t>(k)];
        ASSERT_TRUE(cell) << k;
        EXPECT_EQ(cell->name(), "fayin" + std::to_string(k + 1));
        EXPECT_EQ(cell->parent(), cm().fayin_prefab->parent());
        // The remainder gives the column and the quotient the row, with steps of 50 to the right
        // and 70 down. For k = 23 that is column 3 and row 2, so fayin24 stands at x + 150 and y -
        // 140.
        EXPECT_FLOAT_EQ(cell->local_position().x, origin.x + 50.0f * static_cast<float>(k % 10));
        EXPECT_FLOAT_EQ(cell->local_position().y, origin.y - 70.0f * static_cast<float>(k / 10));
        EXPECT_FALSE(cell->active_self());
        EXPECT_NE(cell->get<vesk_oneFayin_manager>(), nullptr);
        EXPECT_NE(cell->get<vesk_oneFayin_manager>()->label_hanzi.get(),
                  cm().fayin_prefab->get<vesk_oneFayin_manager>()->label_hanzi.get())
            << "each cell has labels of its own";
    }
    // A copy of the reference, not an alias of the array slot: the rebuild fills the slot with a
    // new cell, while the copy still points at the old one and turns false when that is destroyed.
    engine::ObjectRef first = uis.fayins[0];
    updator().studyUIs->set_fayin_position(nullptr, true);  // rebuilt from the saved template
    EXPECT_FALSE(first) << "the old cells are gone at once";
    // A count of one for the first and the last name shows that the rebuild replaced the cells and
    // did not add a second grid beside the old one.
    EXPECT_EQ(count_named("fayin1"), 1);
    EXPECT_EQ(count_named("fayin40"), 1);
}

// Each seed clip's screen placement, as the study applies it, keeps the video clear of the
// buttons above it and of the control row below it, at the 16:9 of the seed videos.
TEST_F(StudyScene, EverySeedPlacementLeavesTheButtonsClear) {
    open_scene();
    engine::GameObject* related = engine_.find("show_relateVDO_btn");
    ASSERT_NE(related, nullptr);
    // The two neighbours are measured once, before the loop, because the loop changes nothing but
    // the video screen's placement.
    const widgets::Rect above =
        bounds_of(engine_, *related->find_child("face")->get<widgets::Widget>());
    const widgets::Rect below = bounds_of(
        engine_, *engine_.find("OnClick_repeat")->find_child("face")->get<widgets::Widget>());
    for (const char* list : {"contentList_kor.json", "contentList_eng.json"}) {
        const auto records = vesk_DownloadDB_process::jsonTxt_to_listDataSet(
            base::read_text_file(std::filesystem::path(VESK_ASSETS_DIR) / "seed/clips" / list));
        // Without this an empty list would let the loop below pass with nothing checked.
        ASSERT_FALSE(records.empty()) << list;
        for (const auto& record : records) {
            if (record->is_having_error || record->transform.empty()) continue;
            // The records are applied to one screen object in turn, so a placement that built on
            // the one before it would be measured with that leftover and could fail here.
            SubFuncs_vesk_study::resize_movieScreen(*scene_.screenObj, record->transform);
            // Where the screen lands whether or not a picture is on it yet.
            const widgets::Rect video =
                widgets::screen_rect(engine_, engine::seen_matrix(scene_.screenObj->object()),
                                     scene_.screenObj->local_rect());
            EXPECT_FALSE(overlap(video, above))
                << record->common_fileName << " " << record->transform;
            EXPECT_FALSE(overlap(video, below))
                << record->common_fileName << " " << record->transform;
            // 16:9 is about 1.778, so ratios from about 1.768 to 1.788 pass. A placement that
            // stretches the picture fails even when it clears both buttons.
            EXPECT_NEAR(video.width() / video.height(), 16.0f / 9.0f, 0.01f)
                << record->common_fileName << " " << record->transform;
        }
    }
}

// While the meaning covers the pronunciation grid, its switch is drawn above the veil, so the
// learner can see it to switch the meaning off again.
TEST_F(StudyScene, TheMeaningSwitchStaysAboveTheMeaningItShows) {
    // Administration mode keeps the automatic first repeat from starting, so only the taps below
    // change the screen.
    vesk_Statics::is_admin_mode_UI = true;
    open_playing(evenly(4, 1, 3, 1));
    until_prepared();
    // The order matters: the first tap opens the grid's panel, and only then can the second lay
    // the meaning over it.
    drive("tap fayin_btn\nframes 2\ntap btn_yisi_onFayin\nframes 2\n");
    ASSERT_TRUE(cm().yisi_on_fayinOBj->active_in_hierarchy()) << "the meaning shows";
    const widgets::Widget* veil = cm().yisi_on_fayinOBj->find_child("bg")->get<widgets::Widget>();
    const widgets::Widget* face = cm().btn_yisi_onFayin->find_child("face")->get<widgets::Widget>();
    const widgets::Widget* caption =
        cm().btn_yisi_onFayin->find_child("Label")->get<widgets::Widget>();
    const auto items = widgets::collect_draw_list(engine_);
    // The list runs in drawing order, so a higher index lies on top. A widget that is not drawn
    // gets -1.
    const auto at = [&](const widgets::Widget* w) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].widget == w) return static_cast<long>(i);
        return -1L;
    };
    // The veil must be in the list first: with -1 for a missing veil, a face at any index would
    // pass. Once the veil is at 0 or above, the two comparisons below also prove that face and
    // caption are drawn.
    ASSERT_GE(at(veil), 0);
    EXPECT_GT(at(face), at(veil)) << "the switch's face is drawn over the veil";
    EXPECT_GT(at(caption), at(face));
}

TEST_F(StudyScene, ButtonsReachTheirOperationsByTaps) {
    vesk_Statics::is_admin_mode_UI = true;  // no automatic first repeat
    open_playing(evenly(4, 1, 3, 1));
    // Tapped before the player is prepared on purpose: at this point the button only brings up the
    // loading message. The same button pauses the video further down, once it plays.
    drive("tap ButtonPlay\n");
    EXPECT_EQ(message_text(), "유튜브 영상을 불러오고 있습니다.") << "loading";
    until_prepared();
    drive("frames 30\ntap onClick_cc\n");
    EXPECT_EQ(updator().cc_mode, vesk_Content_UI_updator::CC_MODE::CC_ALL);
    // The label counts from one, so a single step to the right from the first of four sections
    // reads 2 / 4. The repeat then keeps that number and adds its own text behind it.
    drive("tap onClick_go_right\nframes 3\nexpect text label_section 2 / 4\n");
    drive("tap OnClick_repeat\nframes 2\nexpect text label_section \"2 / 4    구간 반복 중\"\n");
    drive("tap ButtonPlay\nframes 2\n");
    EXPECT_FALSE(player().is_playing());
    // This button can be tapped only now, as it stays hidden until the video plays.
    drive("tap btn_vdo_speed\n");
    EXPECT_DOUBLE_EQ(player().speed(), 0.76);
    drive("tap word_btn\nframes 2\nexpect active wordTap\n");
    // The size is read from the stored preference, not from the label. Its key is
    // shuoming_textSize although the button tapped belongs to the word panel.
    drive("tap onClick_change_txtSize\nexpect pref shuoming_textSize 55\n");
}

class StudySceneScreenshot : public StudySceneTest,
                             public ::testing::WithParamInterface<vesk_Statics::LANG_MODE> {};

TEST_P(StudySceneScreenshot, WhileASectionRepeats) {
    const bool english = GetParam() == vesk_Statics::LANG_MODE::ENG;
    // Set before the scene opens, so that what is written while it is built is already in the
    // language under test.
    vesk_Statics::final_lANG_MODE = GetParam();
    vesk_Statics::is_admin_mode_UI = true;
    open_playing(evenly(12, 1, 3, 1));
    until_prepared();
    // Position 5.5 lies in the second section, which the label below gives as 2 / 12. The repeat
    // is called without an index and so takes the section being played.
    ASSERT_TRUE(play_until(5.5));
    cm().OnClick_repeat();
    run_for(0.5);
    cm().onClick_cc();  // the toast over the video
    cm().show_msg_add_like();
    frames(12);
    write_screenshot(engine_, dir_.path() / (english ? "study_repeating_english.png"
                                                     : "study_repeating_korean.png"));
    // The repeat marker shows its visible end only.
    const widgets::Widget* marker =
        cm().repeat_mark_onScreen->find_child("face")->get<widgets::Sprite>();
    // The meaning objects are parked off to the side while no tab shows them, and the marker's
    // face hangs over the edge by design. Both are exempt here, and the face gets its own check
    // next.
    expect_on_screen(engine_, {updator().yisi_on_screen_objs.get()}, marker);
    const widgets::Rect r = bounds_of(engine_, *marker);
    // The two limits belong together: the face must cross the left edge and still reach more than
    // 100 units into the screen. A marker that was never drawn, or had slid fully in or out, would
    // miss one of them.
    EXPECT_LT(r.left, 0) << "the marker slides in from the edge";
    EXPECT_GT(r.right, 100);
    EXPECT_EQ(section_label(), english ? "2 / 12    REPEATING" : "2 / 12    구간 반복 중");
    const auto* mark_text = cm().repeat_mark_onScreen->find_child("Label")->get<widgets::Label>();
    EXPECT_EQ(mark_text->text(), english ? "REPEATING" : "반복");
    EXPECT_EQ(mark_text->layout().lines.size(), 1u);
    for (const engine::ObjectRef* tab :
         {&updator().fayin_btn, &updator().yisi_btn, &updator().word_btn, &updator().shuoming_btn,
          &updator().off_btn}) {
        const auto* caption = (*tab)->find_child("Label")->get<widgets::Label>();
        EXPECT_EQ(caption->layout().lines.size(), 1u) << caption->text();
        // One line is not enough by itself: a caption that fits only because it is laid out
        // smaller than 22 fails too.
        EXPECT_GE(caption->layout().font_size, 22) << caption->text();
    }
    EXPECT_NE(scene_.screenObj->image(), nullptr) << "the video's picture is on the screen";
}

INSTANTIATE_TEST_SUITE_P(Languages, StudySceneScreenshot,
                         ::testing::Values(vesk_Statics::LANG_MODE::KOR,
                                           vesk_Statics::LANG_MODE::ENG),
                         [](const auto& info) {
                             // The test framework accepts only letters and digits in these names
                             // and needs them to differ. They end the full test name, as in
                             // Languages/StudySceneScreenshot.WhileASectionRepeats/English.
                             return info.param == vesk_Statics::LANG_MODE::ENG ? "English"
                                                                               : "Korean";
                         });

// The first visit's swipe guide where the tabs stand, and the makers' copy buttons over the
// video in the build that forces administration for English.
TEST_F(StudyScene, TheSwipeGuideAndTheCopyButtonsOnScreen) {
    show_drag_guide_ = true;
    vesk_Statics::is_admin_mode_UI = true;
    vesk_Statics::is_force_admin_forENG = true;
    open_playing(evenly(3, 1, 3, 1));
    until_prepared();
    frames(10);
    write_screenshot(engine_, dir_.path() / "study_swipe_guide.png");
    // The repeat marker waits off the left edge while nothing repeats.
    expect_on_screen(engine_,
                     {updator().yisi_on_screen_objs.get(), cm().repeat_mark_onScreen.get()});
    engine::GameObject* guide = engine_.find("drag_guide_obj");
    ASSERT_NE(guide, nullptr);
    // The guide takes the place of the tabs, so the whole tab root has to be off while it shows.
    EXPECT_FALSE(cm().Tap_root->active_in_hierarchy());
    const auto* text = guide->find_child("Label")->get<widgets::Label>();
    EXPECT_EQ(text->layout().lines.size(), 2u) << text->text();
    const widgets::Rect copy = bounds_of(
        engine_,
        *engine_.find("onClick_copy_to_clipboard")->find_child("face")->get<widgets::Sprite>());
    const widgets::Rect mean = bounds_of(
        engine_, *engine_.find("onClick_copy_to_mean")->find_child("face")->get<widgets::Sprite>());
    EXPECT_FALSE(overlap(copy, mean));
    // Only the lower edge is compared: the button must not hang below the video's bottom, where
    // the control row lies.
    EXPECT_GE(copy.bottom, bounds_of(engine_, *scene_.screenObj).bottom) << "over the video";
}

// Each study tab over a real section of the seed lessons: "有什么需要帮忙的，就来找我。" with
// its pinyin, meaning, words and explanation, repeating.
class StudyTabScreenshot : public StudySceneTest,
                           public ::testing::WithParamInterface<const char*> {
  protected:
    // Reads the lesson with the study mode of the reader, so the tests can compare the labels with
    // the parsed fields and need no second copy of the texts.
    static Sections seed_sections() {
        const std::string text = testkit::read_all(std::filesystem::path(VESK_ASSETS_DIR) /
                                                   "seed/clips/study_kor/hls01.wux");
        return vesk_wuxFile_manager::read_plain_text(text, vesk_wuxFile_manager::Mode::for_study);
    }
};

// Counts from zero, so this is the fifth section.
constexpr int kSeedSection = 4;  // "section_5"

TEST_P(StudyTabScreenshot, ShowsTheSectionReadably) {
    const std::string tab = GetParam();
    vesk_Statics::is_admin_mode_UI = true;
    const Sections sections = seed_sections();
    // Index 4 needs at least five sections. The reference taken next points into the local list,
    // which has to stay alive and unchanged until the last check.
    ASSERT_GT(sections.size(), static_cast<std::size_t>(kSeedSection));
    const Section_DBs& s = sections[kSeedSection];
    // Pins the sentence itself, so a changed lesson file fails here and not in the caption or cell
    // checks, which rely on its exact characters.
    ASSERT_EQ(s.vidad, "有什么需要帮忙的，就来找我。");
    open_playing(sections);
    until_prepared();
    // The section is named by index because playback has not reached it yet. The tab is tapped
    // straight after, so its panel is already open when play arrives half a unit past the
    // section's start.
    cm().OnClick_repeat(kSeedSection);
    drive("tap " + tab + "_btn\n");
    ASSERT_TRUE(play_until(s.timeA + 0.5)) << "the repeat reaches the section";
    run_for(2.1);  // the repeat's toast has gone
    EXPECT_EQ(updator().target_index_refered, kSeedSection);
    write_screenshot(engine_, dir_.path() / ("study_tab_" + tab + ".png"));

    const bool parked = tab == "yisi";
    // Only the meaning tab exempts the meaning objects. For the other three the list holds just a
    // null, which exempts nothing, so there these objects must be either undrawn or within the
    // screen.
    expect_on_screen(engine_, {parked ? updator().yisi_on_screen_objs.get() : nullptr},
                     cm().repeat_mark_onScreen->find_child("face")->get<widgets::Sprite>());
    const widgets::Label& caption = *cm().label_subtitle;
    // The caption is not the stored sentence: the two characters 帮忙 are blanked by two full-width
    // underscores, which keeps its length.
    EXPECT_EQ(caption.text(), "有什么需要＿＿的，就来找我。");
    EXPECT_EQ(caption.layout().lines.size(), 1u);
    const widgets::Label& chosen =
        *engine_.find(tab + "_btn")->find_child("Label")->get<widgets::Label>();
    EXPECT_EQ(chosen.color(), vesk_Content_UI_updator::kTabChosenColor.to_color());

    // The face of one tab stands for the whole row when the caption's clearance is measured.
    const widgets::Rect tabs = bounds_of(
        engine_,
        *cm().Tap_root->find_child("fayin_btn")->find_child("face")->get<widgets::Sprite>());
    EXPECT_LT(bounds_of(engine_, caption).top, engine_.screen().height());
    EXPECT_FALSE(overlap(bounds_of(engine_, caption), tabs)) << "the caption clears the tabs";

    if (tab == "fayin") {
        const vesk_StudyUIs& uis = *updator().studyUIs;
        const widgets::Rect button =
            bounds_of(engine_, *cm().btn_yisi_onFayin->find_child("face")->get<widgets::Sprite>());
        // The sentence has 14 characters counting its comma and full stop, and each takes a cell:
        // ten in the first row and four in the second. A cell may have an empty pinyin, which lays
        // out no line at all.
        for (int k = 0; k < 14; ++k) {
            const auto& cell =
                *uis.fayins[static_cast<std::size_t>(k)]->get<vesk_oneFayin_manager>();
            EXPECT_EQ(cell.label_hanzi->text(), s.hanzis[static_cast<std::size_t>(k)]);
            EXPECT_EQ(cell.label_pinyin->text(), s.pinyins[static_cast<std::size_t>(k)]);
            for (const widgets::Label* label : {cell.label_hanzi.get(), cell.label_pinyin.get()}) {
                // One line, no wider than a cell's step: neighbours never touch.
                EXPECT_EQ(label->layout().lines.size(), label->text().empty() ? 0u : 1u)
                    << label->text();
                EXPECT_LE(label->layout().width, 50) << label->text();
                EXPECT_FALSE(overlap(bounds_of(engine_, *label), button))
                    << label->text() << " under the meaning button";
            }
        }
        // The grid has forty cells whatever the sentence's length, so the first one past the text
        // must be switched off.
        EXPECT_FALSE(uis.fayins[14]->active_self());
    }
    if (tab == "word" || tab == "shuoming") {
        const widgets::Label& text = tab == "word" ? *cm().label_word : *cm().label_shuoming;
        // The three text fields do not follow the order of the tabs: the word panel shows
        // shuoming1, the meaning shuoming2 and the explanation shuoming3.
        EXPECT_EQ(text.text(), tab == "word" ? s.shuoming1 : s.shuoming3);
        const widgets::Rect r = bounds_of(engine_, text);
        const widgets::Rect panel =
            bounds_of(engine_, *(tab == "word" ? cm().wordTap : cm().shuomingTap)
                                    ->find_child("root")
                                    ->find_child("bg")
                                    ->get<widgets::Sprite>());
        // Only the left and top edges are compared. Both panels have a scroll bar, so a long text
        // may run on below the visible part.
        EXPECT_GE(r.left, panel.left);
        EXPECT_LE(r.top, panel.top) << "the text starts inside its panel";
        const widgets::Rect button =
            bounds_of(engine_, *cm().btn_yisi_onFayin->find_child("face")->get<widgets::Sprite>());
        // With y growing upwards, a top below the button's bottom means the first line is not
        // covered by it.
        EXPECT_LT(r.top, button.bottom) << "the text starts below the meaning button";
    }
    if (tab == "yisi") {
        EXPECT_EQ(cm().label_yisi->text(), s.shuoming2);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabs, StudyTabScreenshot,
                         ::testing::Values("fayin", "yisi", "word", "shuoming"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
