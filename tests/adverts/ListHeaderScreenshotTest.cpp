// The advert list's header on the seeded makers' server, drawn as the app draws it: the
// catalogue and its thumbnail archive fetched for real, the level selector over a first run,
// then the header of a chosen level with the ticker running, the preview of seed adverts (with
// the NEW mark and mid cross-fade), the open search bar and the mark over search results.
// $VESK_KEEP_SCREENSHOTS names a folder that keeps a copy of every picture (OffscreenShot.h).
#include <gtest/gtest.h>

#include <chrono>

#include "adverts/DetailFuncs_list.h"
#include "adverts/LevelSelector_manager.h"
#include "adverts/NewsObj_manager.h"
#include "adverts/SearchObj_manager.h"
#include "core/ListDataSet.h"
#include "platform/base/Settings.h"
#include "platform/widgets/ImageDecoder.h"
#include "platform/widgets/Sprite.h"
#include "tests/core/PopupTestSupport.h"
#include "tests/support/AdvertListHeader.h"
#include "tests/support/OffscreenShot.h"
#include "tests/support/PictureFixture.h"
#include "tests/support/SeededServer.h"
#include "tests/support/SettingsGuard.h"

namespace fs = std::filesystem;

namespace {

constexpr auto kDeadline = std::chrono::seconds(60);
using testkit::Rgb;

class ListHeaderScreenshot : public popuptest::PopupTest {
  protected:
    ListHeaderScreenshot() {
        base::install_settings(server_.settings());
        Pelto_Statics::local_parent_path = dir_.path().string();
        Pelto_Statics::local_download_path = (dir_.path() / "download").string();
        Pelto_Statics::local_thumbs_path = (dir_.path() / "download/thumbs").string();
        testkit::register_advert_list_header(engine_, header_);
        engine_.load_scene("1_List");
        frames(1);
    }

    // Frames in real time (the server, the unpacking and the decoder work meanwhile).
    void until(const std::function<bool()>& done, const char* what) {
        ASSERT_TRUE(testkit::frames_within(engine_, done, kDeadline)) << what;
    }
    void run(engine::Routine routine, const char* what) {
        const auto id = header_.detailFuncs->start_routine(std::move(routine));
        until([&] { return !header_.detailFuncs->routine_running(id); }, what);
    }
    // The seed's catalogue and pictures, as a fresh list start fetches them.
    void fetch_catalogue_and_pictures() {
        DetailFuncs_list& list = *header_.detailFuncs;
        run(list.IEnum_get_contentList_viaServer(), "the catalogue arrives");
        ASSERT_TRUE(list.is_succeed_get_contentList_from_server);
        ASSERT_TRUE(list.downloaded_listDataSets);
        Pelto_Statics::listDataSet_raw = list.downloaded_listDataSets;
        list.reorder_by_time_and_level(*Pelto_Statics::listDataSet_raw, false);
        Pelto_Statics::all_content_count = static_cast<int>(Pelto_Statics::listDataSet_raw->size());
        run(list.IEnum_download_thumbs_ifNeed(*Pelto_Statics::listDataSet_raw, engine::ObjectRef()),
            "the thumbnails arrive");
        ASSERT_TRUE(list.is_succeed_get_thumbs_from_server);
        ASSERT_EQ(list.get_lacked_thumbsCounts_onLocal(Pelto_Statics::local_thumbs_path,
                                                       *Pelto_Statics::listDataSet_raw),
                  0);
    }
    DetailFuncs_list::Records level(ListDataSet::Level wanted) {
        return header_.detailFuncs->get_list_byLevel(*Pelto_Statics::listDataSet_raw, wanted);
    }
    void settle() {
        until([&] { return engine_.local<widgets::ImageDecoder>().pending() == 0; },
              "the pictures decode");
        frames(2);
    }
    void shoot(const std::string& name) {
        frames(2);
        shot_.shoot(engine_, dir_.path(), name);
    }
    Rgb pixel(int x, int screen_y) const { return shot_.pixel(x, screen_y); }
    widgets::Rect bounds(const widgets::Widget& widget) const {
        return testkit::OffscreenShot::bounds(engine_, widget);
    }
    // The picture shows in the middle of the texture, as decoded.
    void expect_preview_shows(const widgets::Texture& texture) {
        ASSERT_TRUE(texture.image());
        ASSERT_FALSE(texture.image()->placeholder);
        const widgets::Rect r = bounds(texture);
        const Rgb seen = pixel(static_cast<int>(r.centre_x()), static_cast<int>(r.top) - 20);
        const auto& image = *texture.image();
        const std::size_t at =
            (static_cast<std::size_t>(image.height * 20 / 324) * image.width + image.width / 2) * 4;
        const Rgb picture{image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
        EXPECT_NEAR(seen.r, picture.r, 12);
        EXPECT_NEAR(seen.g, picture.g, 12);
        EXPECT_NEAR(seen.b, picture.b, 12);
    }
    // White text on the ticker's dark strip.
    void expect_ticker_text() {
        const widgets::Rect strip =
            bounds(*header_.ticker->object().find_child("strip")->get<widgets::Sprite>());
        int bright = 0;
        for (int x = 0; x < shot_.picture().width; ++x) {
            const Rgb c = pixel(x, static_cast<int>(strip.centre_y()));
            if (c.r > 200 && c.g > 200 && c.b > 200) ++bright;
        }
        EXPECT_GT(bright, 20) << "the message scrolls across the strip";
    }

    testkit::SettingsGuard settings_guard_;
    testkit::SeededServer server_;
    testkit::AdvertListHeader header_;
    testkit::OffscreenShot shot_;
};

TEST_F(ListHeaderScreenshot, TheHeaderOverTheSeedContent) {
    fetch_catalogue_and_pictures();

    // A first run: the level selector over the header, its news label sliding in.
    header_.detailFuncs->show_firstThumb(level(ListDataSet::Level::LEVEL1),
                                         header_.preview.texture_thumb1, header_.preview.pic_marks);
    settle();
    run_for(4.0);
    shoot("advert_list_level_selector");
    ASSERT_TRUE(header_.level_selector->rootObj->active_in_hierarchy());
    const widgets::Rect button = bounds(
        *header_.level_selector->rootObj->find_child("onClick_level2")->get<widgets::Sprite>());
    const Rgb face = pixel(static_cast<int>(button.left) + 10, static_cast<int>(button.centre_y()));
    EXPECT_GT(face.b, 150) << "the level buttons show over the dimmed header";

    // Level 1 chosen: the list starts afresh on it, the ticker running over the header.
    drive("tap onClick_level1\nframes 2\n");
    ASSERT_EQ(header_.builds, 2);
    ASSERT_FALSE(header_.level_selector->rootObj->active_self());
    const DetailFuncs_list::Records first_level = level(ListDataSet::Level::LEVEL1);
    ASSERT_GE(first_level.size(), 3u);
    header_.detailFuncs->show_firstThumb(first_level, header_.preview.texture_thumb1,
                                         header_.preview.pic_marks);
    settle();
    run_for(8.0);
    shoot("advert_list_header");
    expect_preview_shows(*header_.preview.texture_thumb1);
    expect_ticker_text();
    EXPECT_EQ(header_.preview.pic_marks->active_self(),
              DetailFuncs_list::is_new_content(*first_level[0]));

    // A row of the seed's pictures, tapped one after the other.
    for (std::size_t i = 1; i < 4 && i < first_level.size(); ++i) {
        header_.detailFuncs->show_Thumb_withAni(first_level[i], header_.preview.texture_thumb1,
                                                header_.preview.texture_thumb2);
        header_.detailFuncs->set_Pic_mark_accordingly(first_level[i], header_.preview.pic_marks);
        settle();
        if (i == 1) {
            run_for(DetailFuncs_list::kCrossFadeSeconds / 2);
            shoot("advert_list_header_crossfade");
        }
        run_for(DetailFuncs_list::kCrossFadeSeconds);
        shoot("advert_list_header_preview_" + std::to_string(i));
        const bool first = Pelto_Statics::show_thumb_mode == Pelto_Statics::SHOW_THUMB_MODE::TEX1;
        expect_preview_shows(first ? *header_.preview.texture_thumb1
                                   : *header_.preview.texture_thumb2);
    }

    // The search bar open with a query typed.
    drive("tap IEnum_onclick_show\nframes 1\n");
    run_for(SearchObj_manager::kBusySeconds + 0.1);
    drive("type input_index 한 잔\nframes 1\n");
    shoot("advert_list_header_search");
    EXPECT_EQ(header_.search->mode, SearchObj_manager::MODE::SHOWING);

    // Its results: the list starts again, the mark slides in.
    drive("tap IEnum_onclick_show\nframes 2\n");
    ASSERT_EQ(header_.builds, 3);
    ASSERT_TRUE(Pelto_Statics::searched_listDataset);
    EXPECT_EQ(Pelto_Statics::searched_listDataset->size(), 2u) << "milk and coffee";
    header_.detailFuncs->show_firstThumb(*Pelto_Statics::searched_listDataset,
                                         header_.preview.texture_thumb1, header_.preview.pic_marks);
    header_.detailFuncs->show_searched_mark(header_.searched_mark);
    settle();
    run_for(1.0);
    shoot("advert_list_header_search_results");
    const widgets::Rect mark = bounds(*header_.searched_mark->get<widgets::Sprite>());
    EXPECT_LE(mark.right, shot_.picture().width + 1) << "the mark shows whole at the right edge";
    EXPECT_GT(mark.left, shot_.picture().width / 2);
}

}  // namespace
