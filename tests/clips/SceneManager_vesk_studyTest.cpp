// The clip study scene's controller over the whole scene, headless on the virtual clock with the
// simulated player: the start of a clip opened from a pushed sentence or from today's card, the
// favourite heart, the screen placement, the study history, the platform buttons, the way out
// through "after_study_vesk", the related-clips button, and a study file that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>

#include "clips/BackupVDO_infos.h"
#include "clips/SubFuncs_vesk_study.h"
#include "clips/universe_vdo_time_manager.h"
#include "clips/Vesk_Study_history_manager.h"
#include "clips/vesk_Like_manager.h"
#include "core/OneBtn_popupManager.h"
#include "platform/base/Log.h"
#include "platform/engine/PrefStore.h"
#include "core/ObjectHelper.h"
#include "platform/widgets/Sprite.h"
#include "tests/clips/ClipStudyTestSupport.h"

namespace {

using namespace studytest;

// Drives the clip study scene from outside and checks what the user and the stored preferences
// would see. A test first fills the shared statics, the preferences and the cached study file,
// then opens the scene, because the controller reads them while it starts. After that it advances
// virtual frames, taps or presses keys through a script, and reads the content manager, the popup,
// the heart and the player. Tests with several cases open the scene again in each pass, so
// whatever a start uses up has to be set again before the next one.
class StudyController : public ClipStudyTest {
  protected:
    // A card as the notification object leaves it: kept across scene loads.
    void lay_pushed_card() {
        // Lay the card before open_study: opening loads a scene, and an object not kept across
        // loads would be gone before the controller could look for it.
        engine::GameObject& card = engine_.create_object(SubFuncs_vesk_study::kPushSentenceObject);
        engine_.keep_across_loads(card);
    }
    // Start in seconds of a section of file_sections, counted from zero: index 0 is at 1 s and
    // index 2 at 1 + 5 * 2 = 11 s.
    double section_start(int index) { return 1.0 + 5.0 * index; }
    // Needs an open scene, since the object is looked up by name and dereferenced without a null
    // test.
    OneBtn_popupManager& popup() {
        return *engine_.find("oneBtn_popup")->get<OneBtn_popupManager>();
    }
    bool popup_shown() { return popup().root->active_self(); }
    std::string popup_text() { return popup().labelMsg->text(); }
    // Reads the icon under the iOS like button; the tests that use it also tap that button, not
    // btn_like.
    widgets::Sprite& heart() {
        return *scene_.btn_like_ios->find_child(SubFuncs_vesk_study::kHeartIconName)
                    ->get<widgets::Sprite>();
    }
    // The default tells a key that was never written, "(none)", from a slot emptied by taking a
    // favourite away, which holds "nothing".
    std::string pref(const std::string& key) { return engine_.prefs().get_string(key, "(none)"); }
    // Counts the history slots holding this code. The stored last index is inclusive, so 1 means
    // slots 0 and 1 are read; with no index stored the default -1 skips the loop and the count is
    // 0.
    int history_entries(const std::string& code) {
        int n = 0;
        const int last = engine_.prefs().get_int(std::string(Vesk_Study_history_manager::kLastIndexKey),
                                                 -1);
        for (int i = 0; i <= last; ++i)
            n += pref(std::string(Vesk_Study_history_manager::kSlotPrefix) + std::to_string(i)) ==
                 code;
        return n;
    }
};

TEST_F(StudyController, APushedSentenceAtSectionThreeRepeatsSectionTwoAndRemovesTheCard) {
    cache_study_file(*record_, file_sections(5));
    // Pushed section numbers count from one and the manager's indexes from zero, so 3 becomes
    // index 2, which starts at 11 s.
    vesk_Statics::target_section_from_pushNoti = 3;
    lay_pushed_card();
    open_study();
    ASSERT_NE(engine_.find("sentence_obj"), nullptr) << "the card came along into the study";
    until_prepared();
    // The card's removal is the signal that the pushed start was handled, so the repeat state is
    // read only after it.
    ASSERT_TRUE(frames_until([&] { return engine_.find("sentence_obj") == nullptr; }, 120))
        << "the card was never removed";
    frames(2);
    EXPECT_EQ(cm().movie_repeat_state, REPEAT::REPEAT_SECTION);
    EXPECT_EQ(cm().repeat_section_index, 2);
    EXPECT_EQ(cm().current_section_index, 2);
    EXPECT_NEAR(position(), section_start(2), 0.1) << "the video is at the section's start";
    EXPECT_TRUE(cm().is_comeFrom_pushSentence);
    EXPECT_FALSE(cm().is_started_repeating_at_first) << "no automatic first repeat";
    // Only the flag that marks the pushed start runs out after this time; the repeat itself must
    // go on, which the last two checks hold.
    run_for(SubFuncs_vesk_study::kPushSentenceSeconds);
    EXPECT_FALSE(cm().is_comeFrom_pushSentence) << "cleared 18 s later";
    EXPECT_EQ(cm().repeat_section_index, 2) << "still repeating the pushed section";
    EXPECT_EQ(cm().movie_repeat_state, REPEAT::REPEAT_SECTION);
}

TEST_F(StudyController, APushedSectionOutsideTheFileIsKeptToItsSections) {
    // Five sections give indexes 0 to 4. Pushed 9 would be index 8 and 6 would be 5, so both end
    // at 4; 0 would be -1 and -3 would be -4, so both end at 0.
    const struct {
        int pushed;
        int repeated;
    } cases[] = {{9, 4}, {6, 4}, {0, 0}, {-3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pushed);
        cache_study_file(*record_, file_sections(5));
        // The previous pass removed its card, so the target and a new card are set again for each
        // case.
        vesk_Statics::target_section_from_pushNoti = c.pushed;
        lay_pushed_card();
        // The capture must exist before the scene opens, because the correction may be logged
        // during the start.
        base::LogCapture log;
        open_study();
        until_prepared();
        ASSERT_TRUE(frames_until([&] { return engine_.find("sentence_obj") == nullptr; }, 120));
        frames(2);
        EXPECT_EQ(cm().repeat_section_index, c.repeated);
        EXPECT_EQ(cm().current_section_index, c.repeated);
        EXPECT_NEAR(position(), section_start(c.repeated), 0.1);
        // A number inside the file satisfies pushed == repeated + 1 and logs nothing. The four
        // cases here all break that, for example 9 against 4 + 1, so the message is expected in
        // each.
        EXPECT_EQ(log.contains("kept to"), c.pushed != c.repeated + 1);
    }
}

TEST_F(StudyController, TodaysKeySectionZeroOrOneStartsAtSectionZeroAfterTheFirstRepeat) {
    // The automatic first repeat comes past 5 s, inside the second section.
    const std::vector<nlohmann::json> sections = {fixture::section("1", "3"),
                                                  fixture::section("4", "8"),
                                                  fixture::section("9", "12")};
    // Key sections count from one as well: 1 is index 0, while 0 would be -1 and is raised to 0,
    // so both keys must behave alike.
    for (int key : {0, 1}) {
        SCOPED_TRACE(key);
        cache_study_file(*record_, sections);
        record_->zhongyao_section_index = key;
        // Opening the scene clears this flag, so it has to be raised again in each pass.
        vesk_Statics::is_to_study_todayContent = true;
        open_study();
        EXPECT_FALSE(vesk_Statics::is_to_study_todayContent) << "taken at the start";
        until_prepared();
        run_for(3.0);
        EXPECT_EQ(cm().movie_repeat_state, REPEAT::CAN_CALL) << "free play until the first repeat";
        ASSERT_TRUE(frames_until([&] { return cm().is_started_repeating_at_first; }, 900));
        EXPECT_GT(position(), 5.0);
        // From past 5 s, a position below 3 s can only be reached by a seek backwards, as plain
        // play moves forward.
        ASSERT_TRUE(frames_until([&] { return position() < 3.0; }, 10)) << "sent back";
        EXPECT_EQ(cm().movie_repeat_state, REPEAT::REPEAT_SECTION);
        EXPECT_EQ(cm().repeat_section_index, 0);
        EXPECT_NEAR(position(), 1.0, 0.1);
        // One second on, play is near 2 s, still inside the first section of 1 to 3 s, so the
        // index must not have moved. The label counts from one and shows index 0 as "1 / 3".
        run_for(1.0);
        EXPECT_EQ(cm().repeat_section_index, 0);
        EXPECT_EQ(section_label(), "1 / 3    구간 반복 중");
    }
}

TEST_F(StudyController, TodaysKeySectionPastTheFileRepeatsTheLastSection) {
    cache_study_file(*record_, file_sections(3));
    // Key section 7 would be index 6, but three sections end at index 2, so the repeat goes to 1 +
    // 5 * 2 = 11 s.
    record_->zhongyao_section_index = 7;
    vesk_Statics::is_to_study_todayContent = true;
    open_study();
    until_prepared();
    ASSERT_TRUE(frames_until([&] { return cm().is_started_repeating_at_first; }, 900));
    ASSERT_TRUE(frames_until([&] { return cm().repeat_section_index == 2; }, 10));
    frames(3);
    EXPECT_NEAR(position(), section_start(2), 0.1);
}

TEST_F(StudyController, TheHeartTappedTwiceLeavesTheSlotEmptyAndTheIndexRaised) {
    cache_study_file(*record_, file_sections(3));
    // Slot 0 is taken and the last index says so, which makes slot 1 the next one to write.
    engine_.prefs().set_string("like_0", "otherclip");
    engine_.prefs().set_int("last_like_index", 0);
    open_study();
    frames(2);
    EXPECT_EQ(heart().sprite_name(), SubFuncs_vesk_study::kHeartOffSprite);
    EXPECT_EQ(heart().width(), SubFuncs_vesk_study::kHeartOffSize);

    // Adding writes the code to slot last + 1, here 0 + 1, and raises the last index to match.
    drive("tap btn_like_ios\n");
    EXPECT_EQ(pref("like_1"), kStudyCode);
    EXPECT_EQ(engine_.prefs().get_int("last_like_index", -1), 1);
    EXPECT_EQ(heart().sprite_name(), SubFuncs_vesk_study::kHeartOnSprite);
    EXPECT_EQ(heart().width(), SubFuncs_vesk_study::kHeartOnSize);
    EXPECT_EQ(message_text(), "현재 영상을 즐겨찾기에 추가하였습니다.");

    // Taking the favourite away overwrites its slot with "nothing" and leaves the last index at 1.
    // Slots are not moved together, so the other clip keeps slot 0.
    drive("tap btn_like_ios\n");
    EXPECT_EQ(pref("like_0"), "otherclip");
    EXPECT_EQ(pref("like_1"), "nothing");
    EXPECT_EQ(engine_.prefs().get_int("last_like_index", -1), 1);
    EXPECT_EQ(heart().sprite_name(), SubFuncs_vesk_study::kHeartOffSprite);
    EXPECT_EQ(heart().height(), SubFuncs_vesk_study::kHeartOffSize);
    EXPECT_EQ(message_text(), "현재 영상을 즐겨찾기에서 제거하였습니다.");
}

TEST_F(StudyController, AFavouriteShowsTheFullHeartWhenTheSceneStarts) {
    cache_study_file(*record_, file_sections(3));
    // The favourite is in slot 3 while slots 0 to 2 and 4 were never written and the last index is
    // 4. The search must therefore pass over gaps and must not look at the last slot alone.
    engine_.prefs().set_string("like_3", kStudyCode);
    engine_.prefs().set_int("last_like_index", 4);
    open_study();
    frames(2);
    EXPECT_EQ(heart().sprite_name(), SubFuncs_vesk_study::kHeartOnSprite);
}

TEST_F(StudyController, TheScreenTransformTextPlacesTheVideo) {
    // The fields are x, y, width and height divided by slashes. Blanks around a field are accepted
    // and a fifth field is ignored, but three fields, a word for a number, a width of 800.5 or a
    // width of 0 refuse the whole text and log an error.
    const struct {
        const char* text;
        bool applies;
        bool logs;
    } cases[] = {
        {"", false, false},
        {"10/20/800", false, true},
        {"10/20/800.5/450", false, true},
        {"10/20/800/450/9", true, false},
        {"10/ 20/ 800/ 450/ 9 ", true, false},
        {"10 / 20 /800 /450", true, false},
        {"ten/20/800/450", false, true},
        {"10/20/0/450", false, true},
        {"no fields", false, true},
    };
    // resize_movieScreen is called directly with the screen and a text, so this test needs no
    // study file and no record.
    open_scene();
    widgets::Texture& screen = *scene_.screenObj;
    const engine::Vec3 placed = screen.object().local_position();
    const int width = screen.width();
    const int height = screen.height();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Put the screen back before each case: a refused text that follows an accepted one would
        // otherwise be compared with a screen still at 10, 20 and 800 by 450.
        ObjectHelper::set_local_x(screen.object(), placed.x);
        ObjectHelper::set_local_y(screen.object(), placed.y);
        screen.set_size(width, height);
        // A new capture for each case keeps an error logged by an earlier text from counting for
        // this one.
        base::LogCapture log;
        SubFuncs_vesk_study::resize_movieScreen(screen, c.text);
        EXPECT_EQ(log.contains(SubFuncs_vesk_study::kResizeError), c.logs);
        if (c.applies) {
            EXPECT_FLOAT_EQ(screen.object().local_position().x, 10.0f);
            EXPECT_FLOAT_EQ(screen.object().local_position().y, 20.0f);
            EXPECT_EQ(screen.width(), 800);
            EXPECT_EQ(screen.height(), 450);
        } else {
            // A refused text must change nothing, not even the fields that could be read:
            // "10/20/0/450" has a valid x and y, yet the position stays.
            EXPECT_FLOAT_EQ(screen.object().local_position().x, placed.x);
            EXPECT_FLOAT_EQ(screen.object().local_position().y, placed.y);
            EXPECT_EQ(screen.width(), width);
            EXPECT_EQ(screen.height(), height);
        }
    }
}

TEST_F(StudyController, TheClipTakesItsPlacementItsHistoryEntryAndItsVideo) {
    cache_study_file(*record_, file_sections(4));
    // The position may have a fraction, as 45.5 does here, while width and height are whole
    // numbers.
    record_->transform = "0/45.5/700/394";
    open_study();
    EXPECT_FLOAT_EQ(scene_.screenObj->object().local_position().y, 45.5f);
    EXPECT_EQ(scene_.screenObj->width(), 700);
    // The link and the history entry are already there when open_study returns, before the video
    // is prepared; the section count is read after that.
    EXPECT_EQ(player().link(), kClipLink);
    EXPECT_EQ(history_entries(kStudyCode), 1);
    until_prepared();
    ASSERT_TRUE(cm().sectionDBs);
    EXPECT_EQ(cm().section_count(), 4);
    EXPECT_EQ(engine_.find("loadingObj"), nullptr) << "the cover went once the video played";
}

TEST_F(StudyController, PlatformButtonsAndBackLeaveThroughTheTransitScene) {
    const struct {
        const char* platform;
        bool android;
    } cases[] = {{"android", true}, {"iphone", false}, {"desktop", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        // The platform setting is installed before the scene opens, because the choice of visible
        // buttons is checked right after the start.
        base::Settings settings = test_settings();
        settings.set("platform", c.platform);
        base::install_settings(settings);
        cache_study_file(*record_, file_sections(3));
        open_study();
        // Android gets btn_like and no way-out button, since its Back key arrives as Escape. The
        // desktop is treated like the iPhone, with the iOS heart and btn_goOut.
        EXPECT_EQ(scene_.btn_like->active_self(), c.android);
        EXPECT_EQ(scene_.btn_like_ios->active_self(), !c.android);
        EXPECT_EQ(scene_.btn_goOut->active_self(), !c.android);
        EXPECT_TRUE(scene_.btn_word_to_clipboard->active_self());
        EXPECT_FALSE(scene_.btn_Yotube->active_self()) << "only in English mode";
        frames(5);
        drive(c.android ? "key Escape\n" : "tap btn_goOut\n");
        // Leaving goes first to the transit scene, within three frames, and only from there to the
        // scene the user came from.
        ASSERT_TRUE(frames_until(
            [&] { return engine_.active_scene_name() == clip_scenes::kAfterStudySceneName; }, 3));
        EXPECT_NE(engine_.find("spinner"), nullptr) << "the transit screen";
        ASSERT_TRUE(until_back());
        EXPECT_NE(engine_.find(kCameFromMark), nullptr);
    }
}

TEST_F(StudyController, TheTransitSceneWithoutASceneToGoBackToGoesToTheClipMainScene) {
    cache_study_file(*record_, file_sections(3));
    // The transit scene takes its destination from this static. When no scene has that name it
    // logs the fact, and the way back must still end in a scene.
    vesk_Statics::last_loaded_sceneName = "";
    open_study();
    frames(3);
    base::LogCapture log;
    drive("key Escape\n");
    ASSERT_TRUE(until_back());
    EXPECT_TRUE(log.contains("no scene \"\""));
}

TEST_F(StudyController, EnglishShowsTheVideoPlatformButtonAndHidesTheWordButtons) {
    // The mode is set before opening, since the scene picks the buttons to show while it starts.
    vesk_Statics::final_lANG_MODE = vesk_Statics::LANG_MODE::ENG;
    cache_study_file(*record_, file_sections(3));
    open_study();
    frames(2);
    EXPECT_TRUE(scene_.btn_Yotube->active_self());
    EXPECT_FALSE(scene_.mini_wordBtns_root->active_self());
}

TEST_F(StudyController, TheRelatedButtonShowsOnlyForAClipWithOthersInItsSeries) {
    const auto other_series = clip_record("otherclip", "别的", 1);
    const auto same_series = clip_record("nextclip", "系列", 2);
    const auto broken = clip_record("brokenclip", "系列", 3);
    // A record marked as broken does not count as another clip of the series, so alone it leaves
    // the button hidden.
    broken->is_having_error = true;
    const struct {
        std::vector<std::shared_ptr<vesk_ListDataSet>> others;
        bool shown;
    } cases[] = {{{}, false}, {{other_series}, false}, {{broken}, false},
                 {{other_series, same_series}, true}};
    for (const auto& c : cases) {
        auto catalogue = c.others;
        // The studied clip is itself in the catalogue, so the first case holds one clip of the
        // series and still shows no button: at least one other readable clip is needed.
        catalogue.push_back(record_);
        vesk_Statics::total_listDataSet = catalogue;
        cache_study_file(*record_, file_sections(3));
        open_study();
        EXPECT_EQ(scene_.show_relateVDO_btn->active_self(), c.shown) << catalogue.size();
    }
}

TEST_F(StudyController, AnUnreadableStudyFileIsDeletedAndThePopupLeadsBack) {
    // Reading can fail at three stages: the bytes do not decrypt, they decrypt but a section's
    // timeA is not a number, or there is no file at all.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not cipher text", "garbage, not a study file"},
        {"a broken section", Crypto_manager::Encrypt(
                                 R"({"title":"t","subtitle":"s","section_1":"{\"timeA\":\"x\"}"})",
                                 testkit::kClipKey)},
        {"missing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = cache_path(*record_);
        // Remove what an earlier run or case may have left, so that the case with no bytes really
        // starts without a file.
        std::filesystem::remove(path);
        if (!c.bytes.empty()) cache_bytes(*record_, c.bytes);
        base::LogCapture log;
        open_study();
        frames(2);
        EXPECT_FALSE(std::filesystem::exists(path)) << "the copy that does not read is gone";
        EXPECT_FALSE(controller().is_study_file_read());
        ASSERT_TRUE(popup_shown());
        EXPECT_EQ(popup_text(), SceneManager_vesk_study::kUnreadableText);
        EXPECT_FALSE(cm().loadingObj->active_self()) << "no loading cover left up";
        EXPECT_EQ(history_entries(kStudyCode), 0) << "nothing recorded for a lesson not read";
        // The heart is still on screen, but without a lesson read its tap must write nothing, so
        // slot 0 stays unwritten.
        drive("tap btn_like_ios\n");
        EXPECT_EQ(pref("like_0"), "(none)") << "no favourite either";
        // Nothing plays, so nothing is watched or reported.
        run_for(vesk_ContentManager::kStartWatchSeconds + 1.0);
        EXPECT_EQ(count_named("error_report_obj"), 0);
        // The player was never given the clip's link. With no playback to watch, the popup must
        // also keep its unreadable text and not change to the one for a clip that did not start.
        EXPECT_TRUE(player().link().empty());
        EXPECT_EQ(popup_text(), SceneManager_vesk_study::kUnreadableText);
        // The object path is quoted because "UI Root" contains a blank, which would otherwise
        // split the argument of the script command.
        drive("tap \"UI Root/popups/oneBtn_popup/root/btnObj\"\n");
        ASSERT_TRUE(until_back()) << "the button leaves as Back does";
    }
}

TEST_F(StudyController, WithoutAClipToStudyTheSceneSaysSoInsteadOfStopping) {
    // With no record there is nothing to read or relate: the popup shows, the related-clips button
    // stays hidden, and Back must still work.
    vesk_Statics::toStudy_listDataSet = nullptr;
    open_study();
    frames(2);
    EXPECT_TRUE(popup_shown());
    EXPECT_FALSE(scene_.show_relateVDO_btn->active_self());
    drive("key Escape\n");
    EXPECT_TRUE(until_back());
}

TEST_F(StudyController, AClipThatNeverStartsIsReportedAndItsPopupLeadsBack) {
    cache_study_file(*record_, file_sections(3));
    video::SimulatedSource never = clip();
    never.never_starts = true;
    base::LogCapture log;
    open_study(never);
    // Runs 0.2 s past the watch time, so the check for a start has already come due when the popup
    // is read.
    run_for(vesk_ContentManager::kStartWatchSeconds + 0.2);
    ASSERT_TRUE(popup_shown());
    EXPECT_EQ(popup_text(), vesk_ContentManager::kNotStartedText);
    EXPECT_TRUE(log.contains("start error report!"));
    drive("tap \"UI Root/popups/oneBtn_popup/root/btnObj\"\n");
    ASSERT_TRUE(until_back());
}

TEST_F(StudyController, AStreamFailureHandsTheClipToTheFallbackPlayer) {
    // The list of fallback copies is put in place beforehand, so no download is needed before the
    // switch. The fallback address is answered by a simulated source, not by a real server.
    cache_study_file(*record_, file_sections(3));
    const std::string fallback = "http://127.0.0.1:9/backup/backup_movie/fallback01.mp4";
    vesk_Statics::backupVDO_infos.emplace();
    auto info = std::make_shared<BackupVDO_infos>();
    info->vdo_symbol = "studytest01";
    info->url = fallback;
    vesk_Statics::backupVDO_infos->push_back(info);
    video::SimulatedSources::instance().set(fallback, clip());
    video::SimulatedSource failing = clip();
    failing.fails = true;
    base::LogCapture log;
    open_study(failing);
    // The switch to the fallback is a shared static, so it can be awaited without asking the
    // scene, and the backup player is inspected only once it is set.
    ASSERT_TRUE(frames_until([] { return vesk_Statics::is_backupVDOs_onOurServer_mode; }, 60));
    EXPECT_TRUE(log.contains("our server mode!!!!!!!!!!!!!!"));
    EXPECT_EQ(scene_.backup_player->file_name, fallback);
    EXPECT_TRUE(scene_.backup_player->object().active_self());
    until_prepared();
    EXPECT_TRUE(cm().is_vdo_started);
    // get_vdo_time is in seconds and position_ms in milliseconds: 1.2 s is 1200 ms, which leaves
    // 200 ms to spare over the 1000 checked on the backup player.
    ASSERT_TRUE(frames_until(
        [&] { return universe_vdo_time_manager::get_vdo_time(cm()) >= 1.2; }, 300))
        << "the play position is the fallback player's";
    EXPECT_GT(scene_.backup_player->position_ms(), 1000);
}

}  // namespace
