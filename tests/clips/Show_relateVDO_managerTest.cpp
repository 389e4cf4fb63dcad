// The related-clips popup of the clip study scene, opened by its button in the whole scene:
// its series row, its keyword rows and buttons, the latest uploads, which tiles load their
// thumbnails at once, the pause while it is open, and a tapped tile studying its clip (from the
// cache, from the real makers' server on a loopback port, or failing ten times), one tap at a
// time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include <fmt/format.h>

#include "clips/Relate_oneItem_manager.h"
#include "clips/Show_relateVDO_manager.h"
#include "clips/scenes/RelatedPopup.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "core/OneBtn_popupManager.h"
#include "platform/base/Log.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/ScrollBar.h"
#include "tests/clips/ClipStudyTestSupport.h"
#include "tests/support/SeededServer.h"

namespace {

using namespace studytest;
using Records = Show_relateVDO_manager::Records;

// Opens the related-clips popup the way a user does and checks its rows, buttons, pausing and the
// hand-off to another clip. A test publishes a catalogue around the studied record, opens the
// study, waits for the video and taps the button; the popup then builds its rows from the
// catalogue and the record. Tapping a tile either reloads the study scene with that clip or ends
// in a message. The later fixture repeats the hand-off and the fallback with a real server, so its
// waits also need real time.
constexpr const char* kPopup = "Show_relateVDO_popup";

// Tiles are named from one: tile_path("series", 2) is item_2, the tile at index 1 of the row. The
// quotes belong to the script syntax.
std::string tile_path(const std::string& row, int n) {
    return fmt::format("\"{}/content/rootObj/{}_scrollView/item_{}/content/onClick_thumb\"", kPopup,
                       row, n);
}
// Also counted from one, so button_path(1) taps down_sharp_btns[0].
std::string button_path(int n) {
    return fmt::format("\"{}/content/rootObj/sharp_{}\"", kPopup, n);
}

// Records made without an upload date all share 5 January 2024, so a test about the latest uploads
// has to pass its own dates.
std::shared_ptr<vesk_ListDataSet> keyworded(const std::string& code, const std::string& series,
                                            int index, std::vector<std::string> keywords,
                                            const std::string& upload = "20240105") {
    auto r = clip_record(code, series, index);
    r->keywords = std::move(keywords);
    r->subtitle_chinese_withBlank = code + "_";
    r->uploadTime = vesk_ListDataSet::str_date_to_dateTime(upload);
    return r;
}

class RelatedPopup : public ClipStudyTest {
  protected:
    // Call this before open_popup, which needs another clip of the series in the catalogue for its
    // button to show.
    void catalogue(std::vector<std::shared_ptr<vesk_ListDataSet>> records) {
        vesk_Statics::total_listDataSet = std::move(records);
    }
    // The study of record_ with its popup open.
    void open_popup() {
        cache_study_file(*record_, file_sections(3));
        open_study();
        until_prepared();
        ASSERT_TRUE(scene_.show_relateVDO_btn->active_self()) << "the button shows";
        drive("tap show_relateVDO_btn\n");
        ASSERT_NE(controller().related_popup(), nullptr) << "the popup opened";
    }
    // Valid only while the popup is open; once it closes, related_popup() is null.
    Show_relateVDO_manager& popup() { return *controller().related_popup(); }
    // Gives the clip codes in the order of the tiles, so comparing them checks the order as well
    // as the choice.
    static std::vector<std::string> codes(const Show_relateVDO_manager::Tiles& tiles) {
        std::vector<std::string> out;
        for (const auto& tile : tiles)
            out.push_back(tile->get<Relate_oneItem_manager>()->this_listDataset->common_fileName);
        return out;
    }
    static widgets::Label& label_of(const engine::ObjectRef& button) {
        return *button->get<widgets::Label>();
    }
    // A selected keyword button is told apart by the colour of its label alone.
    static bool selected(const engine::ObjectRef& button) {
        return label_of(button).color() == Related_vdo_manager::kKeywordBtnSelectedColor.to_color();
    }
    OneBtn_popupManager& message_popup() {
        return *engine_.find("oneBtn_popup")->get<OneBtn_popupManager>();
    }
};

TEST_F(RelatedPopup, ASeriesOfSeveralClipsAndAKeywordSharedByThree) {
    record_ = keyworded(kStudyCode, "系列", 2, {"独有", "共享"});
    // record_ was replaced above, so the static has to point to the new record or the scene would
    // study the old one.
    vesk_Statics::toStudy_listDataSet = record_;
    // The series clips are given as 3, 1, 2, 4 to show that the row sorts by index. Three other
    // clips hold the second keyword, one of them with blanks around it, while the first is held by
    // k0 alone and is too rare for a row.
    catalogue({keyworded("s3", "系列", 3, {}), keyworded("k1", "其他", 1, {"共享"}),
               keyworded("s1", "系列", 1, {}), keyworded("k0", "别的", 1, {"独有"}), record_,
               keyworded("k2", "其他", 2, {" 共享 "}), keyworded("s4", "系列", 4, {}),
               keyworded("k3", "其他", 3, {"共享", "另外"})});
    open_popup();
    Show_relateVDO_manager& p = popup();

    ASSERT_TRUE(p.series_tiles());
    EXPECT_EQ(codes(*p.series_tiles()), (std::vector<std::string>{"s1", kStudyCode, "s3", "s4"}));
    for (std::size_t i = 0; i < p.series_tiles()->size(); ++i) {
        const auto* item = (*p.series_tiles())[i]->get<Relate_oneItem_manager>();
        EXPECT_EQ(item->this_content_mark->active_self(), i == 1) << i;
        // Neighbouring tiles are 465 apart, so the third one is 930 to the right of the first.
        EXPECT_FLOAT_EQ((*p.series_tiles())[i]->local_position().x,
                        (*p.series_tiles())[0]->local_position().x + 465.0f * i);
    }
    EXPECT_EQ((*p.series_tiles())[0]->name(), "item_1");
    // The record's subtitle is "s1_", so the tile shows one underscore more than the record holds.
    EXPECT_EQ((*p.series_tiles())[0]->get<Relate_oneItem_manager>()->label_subtitle->text(),
              "s1__");
    EXPECT_EQ(p.label_sharp_up->text(), "# 系列");
    // The bar's value is the index of the studied clip divided by the number of tiles: 1 / 4 =
    // 0.25.
    EXPECT_FLOAT_EQ(p.scrollBar_seriesItems->value(), 0.25f) << "at the studied clip";

    // Only the keyword shared by three gets a row, in some order of the three.
    ASSERT_TRUE(p.keyword_tiles());
    auto lower = codes(*p.keyword_tiles());
    std::sort(lower.begin(), lower.end());
    EXPECT_EQ(lower, (std::vector<std::string>{"k1", "k2", "k3"}));
    EXPECT_FALSE(p.latest_tiles());
    EXPECT_EQ(p.label_title_down->text(), "표현 관련 영상");
    // Buttons are filled from the keywords that qualify, so the record's second keyword takes the
    // first button.
    EXPECT_EQ(label_of(p.down_sharp_btns[0]).text(), "# 共享");
    EXPECT_TRUE(p.down_sharp_btns[0]->active_self());
    EXPECT_TRUE(selected(p.down_sharp_btns[0]));
    for (std::size_t i = 1; i < p.down_sharp_btns.size(); ++i)
        EXPECT_FALSE(p.down_sharp_btns[i]->active_self()) << i;

    // Tapping the selected keyword does nothing.
    const engine::GameObject* first_tile = (*p.keyword_tiles())[0].get();
    drive("tap " + button_path(1) + "\n");
    ASSERT_TRUE(p.keyword_tiles());
    EXPECT_EQ((*p.keyword_tiles())[0].get(), first_tile);

    vesk_Statics::final_lANG_MODE = vesk_Statics::LANG_MODE::ENG;
    // The texts were written when the popup was built, so the changed mode shows only after the
    // rows are built again.
    p.show_related_vod(record_);
    EXPECT_EQ(p.label_title_down->text(), "Clips with these expressions") << "English mode";
}

TEST_F(RelatedPopup, AnotherKeywordButtonRebuildsTheLowerRow) {
    record_ = keyworded(kStudyCode, "系列", 1, {"共享", "第二"});
    vesk_Statics::toStudy_listDataSet = record_;
    // Both keywords are held by two other clips, enough for a button each. Their clips are mixed
    // in the catalogue, so a row filled from the wrong keyword would show.
    catalogue({record_, keyworded("s2", "系列", 2, {}), keyworded("k1", "其他", 1, {"共享"}),
               keyworded("k4", "其他", 4, {"第二"}), keyworded("k2", "其他", 2, {"共享"}),
               keyworded("k5", "其他", 5, {"第二"})});
    open_popup();
    Show_relateVDO_manager& p = popup();
    EXPECT_EQ(codes(*p.keyword_tiles()), (std::vector<std::string>{"k1", "k2"}))
        << "two clips keep catalogue order";
    EXPECT_EQ(label_of(p.down_sharp_btns[1]).text(), "# 第二");
    EXPECT_TRUE(p.down_sharp_btns[1]->active_self());
    EXPECT_FALSE(p.down_sharp_btns[2]->active_self());

    // The second button selects keyword index 1. The lower row and the colours change and its bar
    // returns to the start, while the series row stays as it was.
    drive("tap " + button_path(2) + "\n");
    EXPECT_EQ(p.keyword_index(), 1);
    EXPECT_EQ(codes(*p.keyword_tiles()), (std::vector<std::string>{"k4", "k5"}));
    EXPECT_TRUE(selected(p.down_sharp_btns[1]));
    EXPECT_FALSE(selected(p.down_sharp_btns[0]));
    EXPECT_FLOAT_EQ(p.scrollBar_keywordItems->value(), 0.0f);
    EXPECT_EQ(codes(*p.series_tiles()), (std::vector<std::string>{kStudyCode, "s2"}))
        << "a series of two, in series order";
    EXPECT_FLOAT_EQ(p.scrollBar_seriesItems->value(), 0.0f) << "two tiles stay at the start";
}

TEST_F(RelatedPopup, WithoutAKeywordOfTwoClipsTheLatestTenUploadsShow) {
    record_ = keyworded(kStudyCode, "系列", 1, {"独有"});
    vesk_Statics::toStudy_listDataSet = record_;
    // Only one other clip holds the keyword, and a row needs at least two, so the popup falls back
    // to the latest uploads.
    std::vector<std::shared_ptr<vesk_ListDataSet>> all = {record_,
                                                          keyworded("k0", "别的", 1, {"独有"})};
    // The eleven clips date from 1 to 11 March 2024 and the other two from January. The newest ten
    // are therefore d11 down to d02, and d01 is the first left out. Day 1 belongs to the studied
    // series, without which the popup's button would not show.
    for (int day = 1; day <= 11; ++day)
        all.push_back(keyworded(fmt::format("d{:02}", day), day == 1 ? "系列" : "其他", day, {},
                                fmt::format("202403{:02}", day)));
    catalogue(all);
    open_popup();
    Show_relateVDO_manager& p = popup();
    EXPECT_FALSE(p.keyword_tiles());
    ASSERT_TRUE(p.latest_tiles());
    EXPECT_EQ(codes(*p.latest_tiles()),
              (std::vector<std::string>{"d11", "d10", "d09", "d08", "d07", "d06", "d05", "d04",
                                        "d03", "d02"}));
    EXPECT_EQ(p.label_title_down->text(), "최신 영상");
    EXPECT_EQ(label_of(p.down_sharp_btns[0]).text(), "# 최신 업로드 영상");
    EXPECT_TRUE(selected(p.down_sharp_btns[0]));
    for (std::size_t i = 1; i < p.down_sharp_btns.size(); ++i)
        EXPECT_FALSE(p.down_sharp_btns[i]->active_self()) << i;
    drive("tap " + button_path(1) + "\n");
    EXPECT_TRUE(p.latest_tiles()) << "the latest button is selected: nothing happens";

    vesk_Statics::final_lANG_MODE = vesk_Statics::LANG_MODE::ENG;
    p.show_related_vod(record_);
    EXPECT_EQ(p.label_title_down->text(), "Latest clips") << "English mode reads English";
    EXPECT_EQ(label_of(p.down_sharp_btns[0]).text(), "# Latest uploads");
}

TEST_F(RelatedPopup, TheFirstEightTilesAndThoseAroundTheStudiedClipLoadAtOnce) {
    std::vector<std::shared_ptr<vesk_ListDataSet>> all;
    // The studied clip is the sixteenth of twenty, at index 15.
    for (int i = 1; i <= 20; ++i)
        all.push_back(i == 16 ? record_ : keyworded(fmt::format("s{:02}", i), "系列", i, {}));
    record_->zhongwen_mingzi_index = 16;
    catalogue(all);
    open_popup();
    const auto& tiles = *popup().series_tiles();
    // is_operated tells whether a tile's thumbnail download was started, not whether it has
    // finished.
    const auto started = [&](int i) {
        return tiles[static_cast<std::size_t>(i)]
            ->get<vesk__OneThumb_downloadManager>()
            ->is_operated;
    };
    for (int i = 0; i <= 7; ++i)
        EXPECT_TRUE(started(i)) << i;
    // This is the studied clip at index 15 with three tiles on either side, 12 to 18.
    for (int i = 12; i <= 18; ++i)
        EXPECT_TRUE(started(i)) << i;
    EXPECT_FALSE(started(8)) << "far from the studied clip and out of the culler's band";
    // Index 15 of 20 tiles puts the bar at 0.75, the same rule as in the series of four.
    EXPECT_FLOAT_EQ(popup().scrollBar_seriesItems->value(), 15.0f / 20.0f);
}

TEST_F(RelatedPopup, TheVideoStaysPausedWhileThePopupIsOpenAndBackClosesIt) {
    catalogue({record_, clip_record("next", "系列", 2)});
    open_popup();
    run_for(0.3);
    EXPECT_FALSE(cm().is_playing_vdo);
    EXPECT_FALSE(player().is_playing());
    // Setting the flag by hand stands for something resuming the video. It must be false again
    // 0.15 s later, so the pause is repeated while the popup is open and not made once.
    cm().is_playing_vdo = true;
    run_for(0.15);
    EXPECT_FALSE(cm().is_playing_vdo) << "held paused";

    drive("key Escape\n");
    EXPECT_EQ(controller().related_popup(), nullptr) << "Back closed the popup";
    EXPECT_EQ(engine_.find(kPopup), nullptr);
    // The same step after closing: the first resume is still undone, and the next one, below, has
    // to last.
    cm().is_playing_vdo = true;
    run_for(0.15);
    EXPECT_FALSE(cm().is_playing_vdo) << "one pause more after it closed";
    EXPECT_EQ(engine_.active_scene_name(), clip_scenes::kStudySceneName) << "and left nothing";
    cm().is_playing_vdo = true;
    run_for(0.3);
    EXPECT_TRUE(cm().is_playing_vdo) << "then no more";

    // The popup is opened a second time to show that its own close button ends it just as Back
    // does.
    drive("tap show_relateVDO_btn\n");
    drive("tap \"" + std::string(kPopup) + "/content/rootObj/onClick_unshow\"\n");
    EXPECT_EQ(controller().related_popup(), nullptr) << "the close button";
}

TEST_F(RelatedPopup, ATileWhoseStudyFileIsCachedStudiesItsClipAtOnce) {
    const auto next = clip_record("nextclip", "系列", 2);
    catalogue({record_, next});
    // Six sections against the three of the clip studied first, so the count at the end tells
    // which file was read.
    cache_study_file(*next, file_sections(6));
    open_popup();
    // Set after the study opened, to show that going from clip to clip keeps the scene the user
    // came from and does not replace it with the study scene.
    vesk_Statics::last_loaded_sceneName = "1_List_vesk";
    drive("tap " + tile_path("series", 2) + "\n");
    // The first load came from open_study, so a count of 2 means that the tap loaded the study
    // once more.
    ASSERT_TRUE(frames_until([&] { return study_loads_ == 2; }, 5));
    EXPECT_EQ(vesk_Statics::toStudy_listDataSet, next);
    EXPECT_EQ(vesk_Statics::last_loaded_sceneName, "1_List_vesk") << "kept";
    frames(2);
    EXPECT_TRUE(controller().is_study_file_read());
    EXPECT_EQ(cm().section_count(), 6);
}

TEST_F(RelatedPopup, AnUnreachableServerEndsAfterTenFailuresAndTapsWaitForTheHandOff) {
    const auto next = clip_record("nextclip", "系列", 2);
    const auto third = clip_record("thirdclip", "系列", 3);
    catalogue({record_, next, third});
    // A copy that does not read counts as missing.
    cache_bytes(*next, "broken copy");
    open_popup();
    base::LogCapture log;
    drive("tap " + tile_path("series", 2) + "\nframes 2\n");
    EXPECT_TRUE(popup().loadingObj->active_self()) << "the cover takes the taps meanwhile";
    // A tap that reaches another tile all the same starts nothing.
    engine::GameObject& third_tile = *(*popup().series_tiles())[2];
    // Sending the button's message directly gets past the cover, so this tests the popup's own
    // guard against a second hand-off.
    third_tile.find_descendant("onClick_thumb")->get<widgets::ButtonMessage>()->send();
    EXPECT_TRUE(log.contains("a clip is being opened")) << "the second tap was ignored";
    // The hand-off ends when the failures reach the limit of ten. Only then are the cover taken
    // down and the message shown, so both are checked after this wait.
    ASSERT_TRUE(frames_until([&] { return !popup().is_handing_off(); }, 200));
    EXPECT_EQ(popup().failures(), Show_relateVDO_manager::kMaxDownloadFailures);
    EXPECT_FALSE(popup().loadingObj->active_self());
    EXPECT_TRUE(log.contains("nextclip could not be opened (10 failures)"));
    EXPECT_FALSE(log.contains("thirdclip could not be opened"));
    EXPECT_TRUE(message_popup().root->active_self());
    EXPECT_EQ(message_popup().labelMsg->text(), Show_relateVDO_manager::kGaveUpText);
    EXPECT_EQ(vesk_Statics::toStudy_listDataSet, record_) << "still studying the clip";
    // The unreadable copy is still in place: the download replaces it only on success.
    EXPECT_TRUE(std::filesystem::exists(cache_path(*next))) << "a failed download stores nothing";

    // Its button closes it; a later failure of the same popup ends at once.
    drive("tap \"UI Root/popups/oneBtn_popup/root/btnObj\"\n");
    EXPECT_FALSE(message_popup().root->active_self());
    drive("tap " + tile_path("series", 2) + "\n");
    // The failure count is not reset between attempts. It stands at 10, so one more failure makes
    // 11, already past the limit, and this attempt ends without ten new tries.
    ASSERT_TRUE(frames_until([&] { return !popup().is_handing_off(); }, 20));
    EXPECT_EQ(popup().failures(), Show_relateVDO_manager::kMaxDownloadFailures + 1);
    EXPECT_EQ(study_loads_, 1);
}

// Against the real makers' server over the seeded lessons.
class RelatedPopupServed : public RelatedPopup {
  protected:
    // The server member is built before this body runs, so its settings are ready here. They are
    // installed before a scene opens, with the video kept simulated so that only the study files
    // and lists come over the network.
    RelatedPopupServed() {
        base::Settings settings = server_.settings();
        settings.set("video_backend", "simulated");
        base::install_settings(settings);
        study_seed_clip("hls01");
    }
    // Frames a millisecond of real time apart until `done`, at most ten seconds of them.
    ::testing::AssertionResult served_until(const std::function<bool()>& done) {
        return frames_until(
            [&] {
                // The server answers in real time while frames run on the virtual clock and would
                // be used up at once. The pause gives it at least a millisecond per frame, about
                // ten seconds over the 10000 allowed.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            },
            10000);
    }

    testkit::SeededServer server_;
};

TEST_F(RelatedPopupServed, ATileDownloadsItsStudyFileAndTheStudyOfThatClipBegins) {
    // Puts the first clip's study file in the cache, which leaves the tapped clip's file as the
    // one that has to be downloaded.
    cache_served(server_.port(), *record_);
    open_study();
    until_prepared();
    drive("tap show_relateVDO_btn\n");
    ASSERT_NE(controller().related_popup(), nullptr);
    EXPECT_EQ(codes(*popup().series_tiles()),
              (std::vector<std::string>{"hls01", "hls02", "hls03", "hls04", "hls05"}));
    drive("tap " + tile_path("series", 2) + "\n");
    ASSERT_TRUE(served_until([&] { return study_loads_ == 2; })) << "the study never reloaded";
    ASSERT_TRUE(vesk_Statics::toStudy_listDataSet);
    EXPECT_EQ(vesk_Statics::toStudy_listDataSet->common_fileName, "hls02");
    frames(1);
    EXPECT_TRUE(controller().is_study_file_read());
    // Seven sections belong to the tapped clip's lesson on the server, so the count shows that the
    // downloaded file is in use.
    EXPECT_EQ(cm().section_count(), 7);
    until_prepared();
    EXPECT_EQ(player().link(), vesk_Statics::toStudy_listDataSet->youtbe_url);
}

TEST_F(RelatedPopupServed, AStreamFailureFetchesTheFallbackListFromTheServer) {
    cache_served(server_.port(), *record_);
    // One address plays two parts: it is the simulated source that fails, and the file name the
    // backup player must end up with.
    const std::string stream = server_.base_address() + "/backup/backup_movie/vsk01clip01.mp4";
    video::SimulatedSource failing = clip();
    failing.fails = true;
    video::SimulatedSources::instance().set(stream, failing);
    open_study();
    // No fallback list is set beforehand here, so it has to be fetched over the network, and the
    // wait must allow real time.
    ASSERT_TRUE(served_until([] { return vesk_Statics::is_backupVDOs_onOurServer_mode; }));
    ASSERT_TRUE(vesk_Statics::backupVDO_infos) << "the list came from the server";
    EXPECT_GE(vesk_Statics::backupVDO_infos->size(), 30u);
    EXPECT_EQ(scene_.backup_player->file_name, stream) << "the clip's copy on the backup host";
}

}  // namespace
