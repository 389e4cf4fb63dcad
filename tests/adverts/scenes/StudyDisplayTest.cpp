// The advert study scene on the simulated player: what the display shows for the play position
// (the repeated section first, nothing beyond 2 s, the tab fallbacks, the explanation button, the
// caption modes, the pronunciation grid), the buttons of the scene, and the routes of its set-up
// with the study file read before anything is registered.
#include <gtest/gtest.h>

#include "adverts/LikeManager.h"
#include "adverts/StudyHistory_Manager.h"
#include "adverts/oneFayin_manager.h"
#include "core/MSG_Obj_manager.h"
#include "core/OneBtn_popupManager.h"
#include "core/PronunciationGrid.h"
#include "core/studyfile/Crypto_manager.h"
#include "platform/engine/PrefStore.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/Sprite.h"
#include "tests/adverts/AdvertStudyTestSupport.h"

namespace {

using namespace adstudy;
using SUB = Pelto_Statics::SHOW_SUBTITLE_MODE;

// Three sections with their own texts: explanations "설명 하나", "" and blanks only.
std::string three_sections() {
    nlohmann::json a = file_section("1", "3", "第一句");
    // In each section shuoming1 feeds the word label, shuoming2 the translation label and
    // shuoming3 the explanation. The numbers in the Korean texts tell the tests which section is
    // on screen.
    a["shuoming1"] = "단어 하나";
    a["shuoming2"] = "뜻 하나";
    a["shuoming3"] = "설명 하나";
    nlohmann::json b = file_section("4", "6", "第二句");
    b["shuoming1"] = "단어 둘";
    b["shuoming2"] = "뜻 둘";
    b["shuoming3"] = "";
    nlohmann::json c = file_section("7", "9", "第三句");
    c["shuoming1"] = "단어 셋";
    c["shuoming2"] = "뜻 셋";
    c["shuoming3"] = "   ";
    return fixture::study_file({a, b, c});
}

// The helpers look objects up in the scene by name on each call, so a scene must have been opened
// before they are used.
class StudyDisplay : public AdvertStudyTest {
  protected:
    // Puts the player at `seconds` and lets the display look at least once.
    void at(double seconds) {
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on with its
        // next line.
        ASSERT_TRUE(player().seek_ms(static_cast<std::int64_t>(seconds * 1000)));
        // A playing video runs on during these frames, so the position ends slightly past
        // `seconds`. Pick points well inside a section, such as 5.0 in [4, 6], rather than near
        // its end.
        frames(6);
    }
    // The tab's child "face" must exist and carry a Sprite, since the pointer is dereferenced
    // without a check.
    widgets::Sprite& face(const char* tab) {
        return *object(std::string(tab) + "/face").get<widgets::Sprite>();
    }
    // A tab counts as chosen when its face has exactly the tapped colour.
    bool painted(const char* tab) { return face(tab).color() == DetailFuncs_Study::tapped_color(); }
};

TEST_F(StudyDisplay, TheRepeatedSectionShowsFirstThenThePositionThenNothingBeyondTwoSeconds) {
    open_playing(three_sections(), 1.5);
    frames(4);
    // The caption differs from the section's sentence 第一句 because half captions come from
    // vidad_blank, which three_sections() leaves as file_section wrote it.
    EXPECT_EQ(caption(), "你＿，世＿！") << "half captions at the start";
    EXPECT_EQ(sm().label_word->text(), "단어 하나");

    // Repeat holds section 1 on screen while the player is elsewhere, until it is sent back.
    mc().repeatState = REPEAT::REPEAT_SECTION;
    // Indexes count from 0, so this is the section at [1, 3]; the two times below must match it,
    // as the repeat is set up by hand here and not through onClick_repeat.
    mc().repeat_sectionIndex = 0;
    mc().repeat_timeA = 1.0f;
    mc().repeat_timeB = 3.0f;
    // The re-seek waits 1.5 s after this time. Setting it to now keeps the player at 5.0 during
    // the six frames of at(), though 5.0 lies outside the repeated 1 to 3.
    mc().lastRepeat_Time = engine_.time().real_time();
    at(5.0);
    EXPECT_EQ(sm().label_word->text(), "단어 하나");
    // The index still says 0 here; the state alone decides that the display goes back to the
    // position, which is in section 2.
    mc().repeatState = REPEAT::CAN_CALL;
    frames(4);
    EXPECT_EQ(sm().label_word->text(), "단어 둘");

    // Between sections the nearest end within 2 s shows; past that, an empty caption and list.
    Pelto_Statics::show_subtitle_mode = SUB::ALL;
    at(10.5);
    EXPECT_EQ(caption(), "第三句") << "1.5 s after the last end";
    // 2.5 s after the end at 9, so the last section is out of the 2 s reach and its word list goes
    // together with its caption.
    at(11.5);
    EXPECT_EQ(caption(), "");
    EXPECT_EQ(sm().label_word->text(), "");
}

TEST_F(StudyDisplay, TabsFallBackAndTheExplanationButtonMovesTheOffTab) {
    open_playing(three_sections(), 1.2);
    frames(4);
    EXPECT_TRUE(painted("onClick_tap_off")) << "no tab open at the start";
    EXPECT_FALSE(shown("tap_word"));

    drive("tap onClick_tap_shuoming\nframes 4\n");
    EXPECT_EQ(sm().content_mode, MODE::SHUOMING);
    EXPECT_TRUE(shown("tap_shuoming"));
    EXPECT_TRUE(painted("onClick_tap_shuoming"));
    EXPECT_FALSE(painted("onClick_tap_off"));
    EXPECT_TRUE(shown("onClick_tap_shuoming"));
    // The off tab has two places: x -20 while the explanation button is shown, and -110 while it
    // is hidden.
    EXPECT_EQ(object("onClick_tap_off").local_position().x, -20.0f);

    // An explanation of "" hides its button and moves the off tab into its place; the open
    // explanation tab falls back to off.
    at(5.0);
    // The mode itself changes, not just the panel, so no later section finds the explanation tab
    // still chosen.
    EXPECT_EQ(sm().content_mode, MODE::OFF);
    EXPECT_FALSE(shown("tap_shuoming"));
    EXPECT_TRUE(painted("onClick_tap_off"));
    EXPECT_FALSE(shown("onClick_tap_shuoming"));
    EXPECT_EQ(object("onClick_tap_off").local_position().x, -110.0f);
    // Blanks only: the button is back, but the tab still falls back.
    at(8.0);
    // The button and the tab judge the text differently: only "" hides the button, while "   "
    // also counts as nothing to open.
    EXPECT_TRUE(shown("onClick_tap_shuoming"));
    EXPECT_EQ(object("onClick_tap_off").local_position().x, -20.0f);
    // Tapping the visible button does not help either: within six frames the display has put the
    // mode back to OFF.
    drive("tap onClick_tap_shuoming\nframes 6\n");
    EXPECT_EQ(sm().content_mode, MODE::OFF);
    EXPECT_FALSE(shown("tap_shuoming"));
    EXPECT_TRUE(painted("onClick_tap_off"));

    // The other tabs keep their panel, one at a time.
    at(5.0);
    // The word tab has to come last, because the checks after the loop expect its panel to be the
    // open one.
    for (const char* tab : {"onClick_tap_fayin", "onClick_tap_fanyi", "onClick_tap_danci"}) {
        SCOPED_TRACE(tab);
        drive(std::string("tap ") + tab + "\nframes 6\n");
        EXPECT_TRUE(painted(tab));
        // Counting all four panels also catches one left open by the tab before, which a check of
        // the new panel alone would miss.
        int open = 0;
        for (const char* panel : {"tap_fayin", "tap_fanyi", "tap_word", "tap_shuoming"})
            open += shown(panel) ? 1 : 0;
        EXPECT_EQ(open, 1);
    }
    EXPECT_TRUE(shown("tap_word"));
    EXPECT_EQ(sm().label_fanyi->text(), "뜻 둘");
    drive("tap onClick_tap_off\nframes 4\n");
    EXPECT_FALSE(shown("tap_word"));
}

TEST_F(StudyDisplay, CaptionModesAndTheirCycleWithToasts) {
    nlohmann::json plain = file_section("12", "20", "没有空白");
    // Without vidad_blank only the full caption can be shown. The section lies at [12, 20], so at
    // 15 no neighbour is within 2 s to supply a text instead.
    plain.erase("vidad_blank");
    open_playing(fixture::study_file({file_section("1", "10", "你好，世界！"),
                                      file_section("10.5", "11", "x"), plain}),
                 1.2);
    struct Case {
        SUB mode;
        double at;
        const char* caption;
    };
    // HALF hides the characters blanked in the study file; NONE hides every character but keeps
    // the punctuation. With no blanked sentence both give an empty caption and do not fall back to
    // the full one.
    const Case cases[] = {
        {SUB::ALL, 2.0, "你好，世界！"},
        {SUB::HALF, 2.0, "你＿，世＿！"},
        {SUB::NONE, 2.0, "＿＿，＿＿！"},
        {SUB::ALL, 15.0, "没有空白"},
        {SUB::HALF, 15.0, ""},
        {SUB::NONE, 15.0, ""},
    };
    for (const Case& c : cases) {
        // The first three cases stay in one section, so the caption has to follow a change of mode
        // as well as a change of section.
        Pelto_Statics::show_subtitle_mode = c.mode;
        at(c.at);
        EXPECT_EQ(caption(), c.caption) << static_cast<int>(c.mode) << " at " << c.at;
    }
    at(2.0);
    Pelto_Statics::show_subtitle_mode = SUB::HALF;
    // Each entry is the state after one tap, starting from HALF. Three taps complete the circle;
    // the fourth shows that it starts over and leaves ALL for the caption check at the end.
    const std::pair<SUB, const char*> cycle[] = {{SUB::ALL, "자막 전부보기"},
                                                 {SUB::NONE, "자막 전부끄기"},
                                                 {SUB::HALF, "자막 일부보기"},
                                                 {SUB::ALL, "자막 전부보기"}};
    for (const auto& [mode, toast] : cycle) {
        drive("tap onClick_subtilte_onoff\nframes 4\n");
        EXPECT_EQ(Pelto_Statics::show_subtitle_mode, mode);
        EXPECT_EQ(toast_text(), toast);
    }
    EXPECT_EQ(caption(), "你好，世界！");
}

TEST_F(StudyDisplay, TheGridFillsTwelveCellsAndColoursTheBlanks) {
    // Twelve characters, the first two blanked; a second section with the same sentence.
    nlohmann::json a = file_section("1", "3", "忙碌的早上，来一杯咖啡。");
    // One underscore stands for one character, so the two at the front blank 忙 and 碌, which are
    // cells 1 and 2.
    a["vidad_blank"] = "__的早上，来一杯咖啡。";
    const std::string hanzi[] = {"忙", "碌", "的", "早", "上", "，",
                                 "来", "一", "杯", "咖", "啡", "。"};
    for (int i = 0; i < 40; ++i) {
        // The keys run from hanzi1 to hanzi40 while the array starts at 0. The used entries are
        // padded to test the trimming, and the unused ones hold two blanks, which must count as
        // empty and leave their cells inactive.
        a["hanzi" + std::to_string(i + 1)] = i < 12 ? " " + hanzi[i] + " " : "  ";
        a["pinyin" + std::to_string(i + 1)] = i < 12 ? "p" + std::to_string(i + 1) : "";
    }
    // Only the times differ, so the display sees a new section with an unchanged sentence.
    nlohmann::json same = a;
    same["timeA"] = "4";
    same["timeB"] = "6";
    // A blanked sentence longer than the grid.
    nlohmann::json long_one = a;
    long_one["timeA"] = "7";
    long_one["timeB"] = "9";
    // A different sentence, so that the grid has to be rebuilt. The hanzi entries remain the
    // twelve copied from the first section.
    long_one["vidad"] = std::string(45 * 3, 'x');
    std::string blanks;
    // 45 blanks against 40 cells: the last five have no cell and must be passed over.
    for (int i = 0; i < 45; ++i)
        blanks += "_";
    long_one["vidad_blank"] = blanks;
    open_playing(fixture::study_file({a, same, long_one}), 1.2);
    drive("tap onClick_tap_fayin\nframes 6\n");

    for (int k = 1; k <= 40; ++k) {
        SCOPED_TRACE(k);
        engine::GameObject& cell = object("fayin" + std::to_string(k));
        // All 40 cells exist whatever the sentence; those without a character are merely inactive.
        EXPECT_EQ(cell.active_self(), k <= 12);
        if (k > 12) continue;
        const oneFayin_manager& view = *cell.get<oneFayin_manager>();
        EXPECT_EQ(view.label_hanzi->text(), hanzi[k - 1]) << "trimmed";
        EXPECT_EQ(view.label_pinyin->text(), "p" + std::to_string(k));
        // k counts from 1, so 1 and 2 are the two blanked characters and 3 to 12 keep the normal
        // colour.
        const widgets::Color32 colour =
            k <= 2 ? pronunciation_grid::kBlankColor : pronunciation_grid::kCharacterColor;
        EXPECT_EQ(view.label_hanzi->color(), colour.to_color());
    }
    EXPECT_FALSE(object("fayin1_prefab").active_self());

    // The same sentence again builds nothing anew; the cells stay the same objects.
    engine::GameObject* first = &object("fayin1");
    at(5.0);
    EXPECT_EQ(&object("fayin1"), first);
    // A longer blanked sentence colours all 40 cells and no more.
    at(8.0);
    // `first` serves only as an address to compare; it is not dereferenced after the rebuild,
    // which may have destroyed its cell.
    EXPECT_NE(&object("fayin1"), first);
    // Cell 40 holds no character here, yet it is coloured: the colouring follows the blanked
    // sentence, not the filled cells.
    EXPECT_EQ(object("fayin40").get<oneFayin_manager>()->label_hanzi->color(),
              pronunciation_grid::kBlankColor.to_color());
}

TEST_F(StudyDisplay, ASectionChangeCancelsTheScrollResetStillRunning) {
    open_playing(three_sections(), 1.2);
    // Opens the word panel, so the state to come back to is word shown and explanation hidden.
    drive("tap onClick_tap_danci\n");
    at(8.0);
    const Sections& s = sm().secionDBs;
    // Two changes in one frame, back to the section the display shows: the second reset ends the
    // first, and the panels come back as they were before either, not with both shown.
    detail().show_contents_onUI(sm().studyUIs, s[1], sm().tap_word.get(), sm().tap_shuoming.get());
    // Section 3 has to be the last one passed: it is the one at 8.0, so the display's own look
    // during the next frames finds no change and starts no further reset.
    detail().show_contents_onUI(sm().studyUIs, s[2], sm().tap_word.get(), sm().tap_shuoming.get());
    frames(3);
    EXPECT_TRUE(shown("tap_word"));
    EXPECT_FALSE(shown("tap_shuoming"));
    // Both roots must be back at 0, the hidden panel's too, or the cancelled reset would have left
    // one displaced.
    EXPECT_EQ(object("tap_word/root").local_position().x, 0.0f);
    EXPECT_EQ(object("tap_shuoming/root").local_position().x, 0.0f);
    EXPECT_EQ(sm().scrollBar_word->value(), 0.0f);
}

TEST_F(StudyDisplay, TextSizeCyclesThroughItsThreeSizes) {
    open_playing(three_sections(), 1.2);
    struct Case {
        int stored;
        int next;
    };
    // The circle is 45, 55, 35 and back to 45. A stored size outside it, such as 50, goes to 45.
    for (const Case c : {Case{45, 55}, Case{55, 35}, Case{35, 45}, Case{50, 45}}) {
        // Written straight to the preferences before each tap, so the button has to read the
        // stored size when tapped and not one it remembers.
        engine_.prefs().set_int(DetailFuncs_Study::kTextSizeKey, c.stored);
        drive("tap onClick_change_txtSize\n");
        // The default 0 is none of the sizes, so a missing key fails the check.
        EXPECT_EQ(engine_.prefs().get_int(DetailFuncs_Study::kTextSizeKey, 0), c.next);
        EXPECT_EQ(sm().label_word->font_size(), c.next);
        EXPECT_EQ(sm().label_shuoming->font_size(), c.next);
    }
}

TEST_F(StudyDisplay, TheCaptionsCoverSlidesAndTurnsBackMidway) {
    open_playing(three_sections(), 1.2);
    engine::GameObject& cover = object("cc_close_obj");
    auto icon = [&] {
        return object("onClick_cc/Background").get<widgets::Sprite>()->sprite_name();
    };
    // The hidden place lies left of 0, and x 0 is the place where the cover hides the captions.
    EXPECT_EQ(cover.local_position().x, DetailFuncs_Study::kCoverHiddenX);
    drive("tap onClick_cc\n");
    // The icon changes with the tap, not when the slide ends; 0.75 s later the cover is still on
    // its way.
    EXPECT_EQ(icon(), "appbar.closedcaption.off");
    run_for(0.75);
    const float midway = cover.local_position().x;
    EXPECT_GT(midway, DetailFuncs_Study::kCoverHiddenX);
    EXPECT_LT(midway, 0.0f);
    drive("tap onClick_cc\n");  // back from where it is
    EXPECT_EQ(icon(), "appbar.closedcaption");
    frames(2);
    // Two frames after the second tap the cover is already left of where it was, so the first
    // slide was dropped and not finished first.
    EXPECT_LT(cover.local_position().x, midway);
    run_for(1.6);
    // 1.6 s is longer than the slide takes, and the slide ends exactly on its target, so exact
    // equality holds.
    EXPECT_EQ(cover.local_position().x, DetailFuncs_Study::kCoverHiddenX);
    drive("tap onClick_cc\n");
    run_for(1.6);
    EXPECT_EQ(cover.local_position().x, 0.0f);
    EXPECT_EQ(sm().ccState, SceneManager_study::CC_STATE::CC_close);
}

TEST_F(StudyDisplay, TheLikeButtonTogglesTheAdvertWithAToast) {
    open_playing(three_sections(), 1.2);
    // A separate instance from the one behind the button, so it sees the like only because both
    // work on the same stored data.
    const LikeManager likes;
    auto heart = [&] { return object("btn_like/Background").get<widgets::Sprite>(); };
    // Looks the toast up anew on each call, as every tap replaces it; with no toast the text is
    // "".
    auto toast = [&]() -> std::string {
        engine::GameObject* made = engine_.find("msg_obj_");
        return made == nullptr ? "" : made->get<MSG_Obj_manager>()->label_msg->text();
    };
    EXPECT_EQ(heart()->sprite_name(), "appbar.heart.outline");
    drive("tap btn_like\n");
    EXPECT_TRUE(likes.is_like_this_content(kKey));
    EXPECT_EQ(heart()->sprite_name(), "appbar.heart");
    EXPECT_EQ(heart()->width(), 72);
    EXPECT_EQ(toast(), DetailFuncs_Study::kAddLikeText);
    drive("tap btn_like\n");
    EXPECT_FALSE(likes.is_like_this_content(kKey));
    EXPECT_EQ(heart()->sprite_name(), "appbar.heart.outline");
    EXPECT_EQ(toast(), DetailFuncs_Study::kCancelLikeText);
    int toasts = 0;
    // find() returns a single object and would not reveal a second toast, so the parent's children
    // are counted.
    for (engine::GameObject* o : object("msg_obj_parent").children())
        toasts += o->name() == "msg_obj_" ? 1 : 0;
    EXPECT_EQ(toasts, 1) << "the earlier toast went at once";
    // Off Android the like button sits where the other platforms have it.
    EXPECT_EQ(object("btn_like").local_position().x, SceneManager_study::kLikeX);
}

TEST_F(StudyDisplay, BackLeavesForTheListWithItsRowRemembered) {
    // Filled beforehand, so that the null below proves that opening the scene cleared it.
    Pelto_Statics::last_listdataSet_all = record("another");
    open_playing(three_sections(), 1.2);
    EXPECT_EQ(Pelto_Statics::last_listdataSet_all, nullptr) << "the tapped row is forgotten";
    EXPECT_TRUE(Pelto_Statics::have_studied);
    // Kept before leaving, so the comparison at the end does not depend on what the static holds
    // after the scene change.
    const Pelto_Statics::Record studied = Pelto_Statics::target_listDataSet;
    drive("key Escape\nframes 2\nexpect scene 1_List\n");
    EXPECT_TRUE(Pelto_Statics::is_restart_scene_by_showList);
    EXPECT_TRUE(Pelto_Statics::is_restart_scene_but_keep_thumb_n_scroll);
    EXPECT_EQ(Pelto_Statics::last_showed_listDataSet, studied);
}

TEST_F(StudyDisplay, BackFromAPushedAdvertRestoresThatAdvertOrNothingNeverAStaleOne) {
    const struct {
        const char* why;
        bool in_catalogue;
    } cases[] = {{"the catalogue holds it", true}, {"no catalogue in memory", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        put_package(three_sections());
        // Left by an earlier visit of the list.
        Pelto_Statics::target_listDataSet = record("another");
        const Pelto_Statics::Record pushed = record();
        // Statics outlive the scene, so without this the second case would still have the
        // catalogue of the first.
        Pelto_Statics::listDataSet_raw.reset();
        if (c.in_catalogue)
            Pelto_Statics::listDataSet_raw =
                Pelto_Statics::ListDataSets::value_type{record("another"), pushed};
        open_pushed(1);
        frames(5);
        drive("key Escape\nframes 2\nexpect scene 1_List\n");
        EXPECT_TRUE(Pelto_Statics::is_restart_scene_by_showList);
        // The list may keep its thumbnails and scroll position only if the pushed advert is one of
        // its rows.
        EXPECT_EQ(Pelto_Statics::is_restart_scene_but_keep_thumb_n_scroll, c.in_catalogue);
        // Without a catalogue the result must be null; the record "another" set above would show
        // that a stale target had been used.
        EXPECT_EQ(Pelto_Statics::last_showed_listDataSet, c.in_catalogue ? pushed : nullptr);
    }
}

// ---- the routes of the set-up -----------------------------------------------------------------

class StudyRoutes : public AdvertStudyTest {
  protected:
    // Made before any scene opens, yet it reports what the scene registers later.
    const StudyHistory_Manager history_{};
    // Looked up on each call because several tests load the scene more than once; do not keep the
    // reference across a load.
    OneBtn_popupManager& popup() { return *object("oneBtn_popup").get<OneBtn_popupManager>(); }
};

TEST_F(StudyRoutes, AGoodFileIsReadBeforeTheAdvertEntersTheHistory) {
    put_package(three_sections());
    // Marked as deleted first, so the test also shows that opening the advert takes that mark
    // away.
    history_.register_to_deleted(kKey);
    open_release();
    EXPECT_TRUE(sm().study_file_read());
    EXPECT_EQ(sm().secionDBs.size(), 3u);
    EXPECT_EQ(Pelto_Statics::section_count, 3);
    EXPECT_TRUE(history_.is_this_history_registerd(kKey));
    EXPECT_FALSE(history_.is_this_deleted_registerd(kKey));
    // The plain file was encrypted in place on first use, and the video plays.
    EXPECT_FALSE(std::filesystem::exists(package_folder() / "ad_test.wux"));
    ASSERT_TRUE(
        frames_until([&] { return player().file_state() == video::FileState::playing; }, 60));
    EXPECT_FALSE(popup().root->active_self());
}

TEST_F(StudyRoutes, AnUnreadablePackageIsDeletedAndTheUserToldBeforeTheList) {
    // The file fails at a different level each time: text that is no JSON, an object without
    // sections, and a section whose own text, "{", is incomplete JSON. Both routes must end the
    // same way.
    const struct {
        const char* why;
        std::string text;
        bool pushed;
    } cases[] = {
        {"no JSON object", "not a study file", false},
        {"no section at all", R"({"title": "t", "subtitle": "s"})", false},
        {"a broken section", R"({"title": "t", "subtitle": "s", "section_1": "{"})", true},
        {"no section, reached by a pushed sentence", R"({"title": "t", "subtitle": "s"})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        put_package(c.text);
        if (c.pushed)
            open_pushed(1);
        else
            open_release();
        EXPECT_FALSE(sm().study_file_read());
        EXPECT_TRUE(sm().secionDBs.empty());
        EXPECT_FALSE(std::filesystem::exists(package_folder())) << "the package is gone";
        EXPECT_FALSE(history_.is_this_history_registerd(kKey)) << "nothing was registered";
        EXPECT_TRUE(popup().root->active_self());
        EXPECT_EQ(popup().labelMsg->text(), SceneManager_study::kUnreadableText);
        // The user has to be able to read the message, so the scene changes only on the tap
        // further down.
        EXPECT_EQ(engine_.active_scene_name(), "2_Study") << "the list waits for the button";
        // The controls do nothing without sections.
        mc().onClick_repeat();
        mc().onClick_right();
        mc().onClick_left();
        EXPECT_EQ(mc().repeatState, REPEAT::CAN_CALL);
        // The path is quoted because "UI Root" contains a space.
        drive("tap \"UI Root/oneBtn_popup/root/btnObj\"\nframes 2\nexpect scene 1_List\n");
        EXPECT_TRUE(Pelto_Statics::is_restart_scene_by_showList);
        // The flag just checked is static and would still be true in the next case, which would
        // then pass without doing anything. The local paths are set after the reset, not before
        // it.
        statics_reset_.reset();
        SceneManager_select::set_local_paths(engine_.folders().persistent_data());
    }
}

TEST_F(StudyRoutes, AMissingPackageOrAKeyThatNamesNoFolderDeletesNothingElse) {
    put_package(three_sections(), 30, 0, "other");
    // As a folder name "absent" matches nothing, ".." leads to the parent and "" stays at the
    // folder that holds the packages. Deleting by either of the last two would take "other" along.
    for (const char* key : {"absent", "..", ""}) {
        SCOPED_TRACE(key);
        open_pushed(1, key);
        EXPECT_FALSE(sm().study_file_read());
        EXPECT_TRUE(popup().root->active_self());
        EXPECT_TRUE(std::filesystem::exists(package_folder("other"))) << "only its own package";
    }
}

TEST_F(StudyRoutes, APushedSentenceStudiesTheNotifiedAdvertWhateverWasTappedLast) {
    put_package(three_sections());
    Pelto_Statics::target_listDataSet = record("tapped_earlier");
    open_pushed(1);
    EXPECT_TRUE(sm().study_file_read());
    EXPECT_EQ(sm().content_key(), kKey);
    EXPECT_FALSE(Pelto_Statics::is_come_from_pushSentence) << "read once";
    EXPECT_TRUE(history_.is_this_history_registerd(kKey));
    frames(2);
    // The like has to go by the notified key too, not by the record tapped earlier.
    drive("tap btn_like\n");
    EXPECT_TRUE(LikeManager().is_like_this_content(kKey));
    EXPECT_FALSE(LikeManager().is_like_this_content("tapped_earlier"));
}

TEST_F(StudyRoutes, TheMakersPcReadsItsPlainFolderAndDeletesNothing) {
    Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::TEST_AND_UPLOAD_IN_PC;
    Pelto_Statics::pc_wux_path = (dir_.path() / "pc" / "Script").string();
    Pelto_Statics::pc_movie_path = (dir_.path() / "pc" / "Movie").string();
    Pelto_Statics::pc_thumb_path = (dir_.path() / "pc" / "Thumb").string();
    auto chosen = record();
    // On this route the script is found by this file name inside pc_wux_path, not in a package
    // folder.
    chosen->wuxFile_name = "ad_test.wux";
    Pelto_Statics::target_listDataSet = chosen;
    testkit::write_all(dir_.path() / "pc" / "Script" / "ad_test.wux", three_sections());
    open_scene();
    EXPECT_TRUE(sm().study_file_read());
    EXPECT_EQ(sm().secionDBs.size(), 3u);
    // Only the path is checked; the test writes no movie file.
    EXPECT_EQ(player().file_name, "file://" + Pelto_Statics::pc_movie_path + "/ad_test.mp4");
    EXPECT_TRUE(shown("texture_thumbTest")) << "the thumbnail view, empty without a picture";
    EXPECT_FALSE(StudyHistory_Manager().is_this_history_registerd(kKey));

    // The same file is now unreadable. On the other routes that deletes the package, but this is
    // the maker's own script, so it must stay, and the popup shows a message of its own.
    testkit::write_all(dir_.path() / "pc" / "Script" / "ad_test.wux", "broken");
    open_scene();
    EXPECT_FALSE(sm().study_file_read());
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "pc" / "Script" / "ad_test.wux"));
    EXPECT_EQ(popup().labelMsg->text(), SceneManager_study::kUnreadableMakersText);
}

TEST_F(StudyRoutes, TheEditorsTestReadsItsTextResource) {
    Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::TEST_ONE_IN_EDITOR;
    Pelto_Statics::is_test_mute = true;
    open_scene();
    EXPECT_EQ(sm().route(), SceneManager_study::Route::editor);
    EXPECT_TRUE(sm().study_file_read());
    // Four is the number of sections in the text resource itself; no package is written here, so a
    // change to that resource changes this count.
    EXPECT_EQ(sm().secionDBs.size(), 4u);
    EXPECT_TRUE(player().muted());
    EXPECT_FALSE(popup().root->active_self());
}

}  // namespace
