// Screenshots of the clip study scene as the app builds it, with the seed lessons and their
// thumbnails from the real makers' server: the related-clips popup over the playing study (its
// series row with the studied clip marked, the keyword row and its buttons), the message that a
// lesson could not be opened, and the transit screen. Each is checked where its parts should
// show, and kept in $VESK_KEEP_SCREENSHOTS when that names a folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "clips/Relate_oneItem_manager.h"
#include "clips/Show_relateVDO_manager.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "platform/widgets/DrawList.h"
#include "tests/clips/ClipStudyTestSupport.h"
#include "tests/support/OffscreenShot.h"
#include "tests/support/SeededServer.h"

namespace {

using namespace studytest;

class StudyControllerShots : public ClipStudyTest {
  protected:
    StudyControllerShots() {
        base::Settings settings = server_.settings();
        settings.set("video_backend", "simulated");
        base::install_settings(settings);
        study_seed_clip("hls03");
    }
    void shoot(const std::string& name) { shot_.shoot(engine_, dir_.path(), name); }
    widgets::Rect drawn(const widgets::Widget* widget) {
        return testkit::OffscreenShot::bounds(engine_, *widget);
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
    // Pixels of the last shot in the rectangle (screen pixels) far from the sheet's white.
    int coloured(const widgets::Rect& r) const {
        const widgets::Image& picture = shot_.picture();
        int n = 0;
        for (int y = static_cast<int>(r.bottom) + 2; y < static_cast<int>(r.top) - 2; y += 3)
            for (int x = static_cast<int>(r.left) + 2; x < static_cast<int>(r.right) - 2; x += 3) {
                if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
                const testkit::Rgb p = shot_.pixel(x, y);
                if (std::abs(p.r - 255) + std::abs(p.g - 255) + std::abs(p.b - 255) > 90) ++n;
            }
        return n;
    }

    testkit::OffscreenShot shot_;
    testkit::SeededServer server_;
};

TEST_F(StudyControllerShots, TheRelatedPopupOverThePlayingStudy) {
    cache_served(server_.port(), *record_);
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
    shoot("study_related_popup");

    // The studied clip's tile (the series row shows it) and the first keyword tile lie on the
    // screen with their pictures drawn.
    for (const auto& tile : {(*popup->series_tiles())[2], (*popup->keyword_tiles())[0]}) {
        const auto* first = tile->get<Relate_oneItem_manager>();
        const widgets::Rect thumb = drawn(first->tex_thumb.get());
        EXPECT_GE(thumb.left, 0.0f);
        EXPECT_GT(thumb.width(), 250.0f);
        EXPECT_GT(coloured(thumb), 2000) << "its thumbnail is drawn";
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

TEST_F(StudyControllerShots, TheRelatedPopupOpenedOnAFirstStudyCoversTheSwipeGuide) {
    cache_served(server_.port(), *record_);
    open_study(clip(), true);
    until_prepared();
    engine::GameObject* guide = engine_.find("drag_guide_obj");
    ASSERT_NE(guide, nullptr) << "a first study shows the swipe guide";
    drive("tap show_relateVDO_btn\n");
    frames(2);
    shoot("study_related_over_guide");
    const auto items = widgets::collect_draw_list(engine_);
    const auto at = [&](const engine::GameObject* object) {
        const auto* widget = object->get<widgets::Widget>();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].widget == widget) return static_cast<int>(i);
        return -1;
    };
    const int guide_at = at(guide->find_child("Label"));
    const int sheet_at = at(engine_.find("Show_relateVDO_popup")->find_descendant("sheet"));
    ASSERT_GE(guide_at, 0);
    ASSERT_GE(sheet_at, 0);
    EXPECT_LT(guide_at, sheet_at) << "the sheet is drawn over the guide";
    // The guide's button lies under the popup's backdrop: a tap there leaves the guide.
    drive("tap \"UI Root/guide_obj_root/drag_guide_obj/onClick_ok\"\n");
    EXPECT_NE(engine_.find("drag_guide_obj"), nullptr);
    drive("tap onClick_unshow\n");
    frames(1);
    drive("tap \"UI Root/guide_obj_root/drag_guide_obj/onClick_ok\"\n");
    EXPECT_EQ(engine_.find("drag_guide_obj"), nullptr) << "closed, the guide takes its tap";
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
