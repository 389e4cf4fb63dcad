// Screenshots of the clip study scene as the app builds it, with the seed lessons and their
// thumbnails from the real makers' server: the related-clips popup over the playing study (its
// series row with the studied clip marked, the keyword row and its buttons), the message that a
// lesson could not be opened, and the transit screen. Each is checked where its parts should
// show, and kept in $VESK_KEEP_SCREENSHOTS when that names a folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "clips/Relate_oneItem_manager.h"
#include "clips/Show_relateVDO_manager.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "platform/base/TextFile.h"
#include "platform/render/OffscreenFrame.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/Image.h"
#include "tests/clips/ClipStudyTestSupport.h"
#include "tests/support/BlockingHttp.h"
#include "tests/support/SeededServer.h"

namespace {

using namespace studytest;
namespace fs = std::filesystem;

class StudyControllerShots : public ClipStudyTest {
  protected:
    StudyControllerShots() {
        base::Settings settings = server_.settings();
        settings.set("video_backend", "simulated");
        base::install_settings(settings);
        const std::string list = base::read_text_file(fs::path(VESK_ASSETS_DIR) / "seed" / "clips" /
                                                      "contentList_kor.json");
        auto records = vesk_DownloadDB_process::jsonTxt_to_listDataSet(list);
        vesk_DownloadDB_process::split_raw_subtitles(records);
        std::erase_if(records, [](const auto& r) { return r->etc == "test"; });
        vesk_Statics::total_listDataSet = records;
        for (const auto& r : records)
            if (r->common_fileName == "hls03") record_ = r;
        vesk_Statics::toStudy_listDataSet = record_;
    }
    void cache_from_server() {
        testkit::BlockingHttp http(server_.port());
        auto file = http.get("/wuxlor/vesk_chinese_test/contents/hls03.wuxcr");
        ASSERT_TRUE(file && file->status == 200);
        cache_bytes(*record_, file->body);
    }
    widgets::Image shoot(const std::string& name) {
        const fs::path file = dir_.path() / (name + ".png");
        render::write_offscreen_png(engine_, file);
        if (const char* keep = std::getenv("VESK_KEEP_SCREENSHOTS"))
            fs::copy_file(file, fs::path(keep) / file.filename(),
                          fs::copy_options::overwrite_existing);
        auto decoded = widgets::decode_image_file(file);
        EXPECT_NE(decoded.image, nullptr) << decoded.error;
        return decoded.image ? *decoded.image : widgets::Image{};
    }
    widgets::Rect drawn(const widgets::Widget* widget) {
        for (const auto& item : widgets::collect_draw_list(engine_))
            if (item.widget == widget) return item.screen_bounds;
        return {};
    }
    // Paced frames until the thumbnails of the popup's tiles on screen have come.
    ::testing::AssertionResult until_thumbs(const Show_relateVDO_manager::Tiles& tiles, int n) {
        return frames_until(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                for (int i = 0; i < n; ++i)
                    if (!tiles[static_cast<std::size_t>(i)]
                             ->get<vesk__OneThumb_downloadManager>()
                             ->shows_picture())
                        return false;
                return true;
            },
            20000);
    }
    // Pixels in the rectangle (screen pixels, bottom-left origin) far from the sheet's white.
    static int coloured(const widgets::Image& shot, const widgets::Rect& r) {
        int n = 0;
        for (int y = static_cast<int>(r.bottom) + 2; y < static_cast<int>(r.top) - 2; y += 3)
            for (int x = static_cast<int>(r.left) + 2; x < static_cast<int>(r.right) - 2; x += 3) {
                if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
                const auto* p =
                    &shot.rgba[(static_cast<std::size_t>(shot.height - 1 - y) * shot.width + x) *
                               4];
                if (std::abs(p[0] - 255) + std::abs(p[1] - 255) + std::abs(p[2] - 255) > 90) ++n;
            }
        return n;
    }

    testkit::SeededServer server_;
};

TEST_F(StudyControllerShots, TheRelatedPopupOverThePlayingStudy) {
    cache_from_server();
    open_study();
    until_prepared();
    run_for(1.0);
    shoot("study_hls03_playing");
    drive("tap show_relateVDO_btn\n");
    auto* popup = controller().related_popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->series_tiles() && popup->keyword_tiles());
    ASSERT_TRUE(until_thumbs(*popup->series_tiles(), 3)) << "the series thumbnails never came";
    ASSERT_TRUE(until_thumbs(*popup->keyword_tiles(), 2)) << "the keyword thumbnails never came";
    frames(2);
    const widgets::Image shot = shoot("study_related_popup");

    // The studied clip's tile (the series row shows it) and the first keyword tile lie on the
    // screen with their pictures drawn.
    for (const auto& tile : {(*popup->series_tiles())[2], (*popup->keyword_tiles())[0]}) {
        const auto* first = tile->get<Relate_oneItem_manager>();
        const widgets::Rect thumb = drawn(first->tex_thumb.get());
        EXPECT_GE(thumb.left, 0.0f);
        EXPECT_GT(thumb.width(), 250.0f);
        EXPECT_GT(coloured(shot, thumb), 2000) << "its thumbnail is drawn";
        const widgets::Rect text = drawn(first->label_subtitle.get());
        EXPECT_GT(text.width(), 20.0f) << "its sentence is written";
        EXPECT_LE(text.right, thumb.right + 1);
        EXPECT_LE(thumb.right, 720.0f);
    }
    EXPECT_EQ(popup->label_sharp_up->text(), "# 欢乐颂");
    const widgets::Rect first_button = drawn(popup->down_sharp_btns[0]->get<widgets::Label>());
    EXPECT_GT(first_button.width(), 40.0f);
    EXPECT_LT(first_button.right, 720.0f);
    // The studied clip is marked in the series row.
    const auto* studied = (*popup->series_tiles())[2]->get<Relate_oneItem_manager>();
    EXPECT_TRUE(studied->this_content_mark->active_in_hierarchy());
}

TEST_F(StudyControllerShots, ALessonThatCannotBeOpenedSaysSo) {
    cache_bytes(*record_, "not a study file");
    open_study();
    frames(3);
    shoot("study_unreadable");
    const auto* label = engine_.find("oneBtn_popup")->find_descendant("labelMsg");
    ASSERT_NE(label, nullptr);
    const widgets::Rect text = drawn(label->get<widgets::Label>());
    EXPECT_GT(text.width(), 150.0f);
    EXPECT_GE(text.left, 0.0f);
    EXPECT_LE(text.right, 720.0f);
    drive("key Escape\n");
    ASSERT_TRUE(frames_until(
        [&] { return engine_.active_scene_name() == clip_scenes::kAfterStudySceneName; }, 3));
    frames(1);
    shoot("after_study_vesk");
}

}  // namespace
