// The Korean catalogue as the clip main scene lays it out, with the seed lessons and their
// thumbnails from the real makers' server: today's card over the four category rows. The
// screenshots are checked where their parts should show (and kept in $VESK_KEEP_SCREENSHOTS
// when that names a folder, to be looked at).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "clips/scenes/CatalogueArea.h"
#include "clips/scenes/CategoryRow.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_One_contentItem_manager.h"
#include "clips/vesk_One_horizontalScroll_manager.h"
#include "clips/vesk_Showing_today_content_manager.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "core/ObjectHelper.h"
#include "core/Scroll_OnOff_component.h"
#include "core/SmoothScroll_manager.h"
#include "core/scenes/LocalizationObject.h"
#include "core/vesk_Statics.h"
#include "platform/base/TextFile.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Random.h"
#include "platform/render/OffscreenFrame.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Sprite.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/SeededServer.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using CATEGORY = vesk_ListDataSet::CATEGORY;
using ORDERED = vesk_DownloadDB_process::ORDERED;

// This bounds frames, not time. The short sleep in until_pictures_shown gives the server real time
// to answer while the frames are counted.
constexpr int kFrameLimit = 20000;
constexpr std::uint32_t kSeed = 20;

struct RowKind {
    ORDERED ordered;
    const char* name;
    const char* title;
    CATEGORY category;
};
// Ties a kind of row to its object name, its title and the category whose clips fill it.
// build_catalogue looks its kinds up here and uses the result directly, so each kind found in the
// catalogue's order needs an entry.
const RowKind kKoreanRows[] = {
    {ORDERED::DRAMA, "horizontal_list_drama", "드라마 / 시트콤", CATEGORY::DRAMA},
    {ORDERED::ENTERTAIN, "horizontal_list_enter", "예능 / 오락", CATEGORY::ENTERTAIN},
    {ORDERED::INTERVIEW, "horizontal_list_interview", "연설 / 인터뷰", CATEGORY::INTERVIEW},
    {ORDERED::ETC, "horizontal_list_etc", "기타", CATEGORY::ETC},
};

class CatalogueScreenshot : public ::testing::Test {
  protected:
    // The server's settings are in place before the body builds the engine, and the controller
    // exists before build_catalogue hangs the catalogue on it.
    CatalogueScreenshot() : settings_(server_.settings()) {
        engine_ = std::make_unique<engine::Engine>(enginetest::config_in(dir_.path()));
        localization_scene::place_manager(*engine_);
        controller_ = &engine_->create_object("0_SceneManager");
    }
    // Members are destroyed in reverse order, so area_ and rows_ would go before the engine if it
    // were left to them. Resetting it here ends the engine while those, the server and the
    // settings are still there.
    ~CatalogueScreenshot() override { engine_.reset(); }

    // The seed's Korean list without its test records, split into the catalogue.
    void read_catalogue() {
        // This has to run before build_catalogue, which reads the list and the ordering left in
        // vesk_Statics.
        const std::string text = base::read_text_file(fs::path(VESK_ASSETS_DIR) / "seed" / "clips" /
                                                      "contentList_kor.json");
        auto records = vesk_DownloadDB_process::jsonTxt_to_listDataSet(text);
        vesk_DownloadDB_process::split_raw_subtitles(records);
        // A record marked "test" stays if its raw subtitle carries the new-plugin mark; the other
        // test records are dropped before the catalogue is sorted, so they reach neither the rows
        // nor today's pick.
        std::erase_if(records, [](const auto& r) {
            return r->etc == "test" &&
                   r->raw_subtitle.find(vesk_Statics::mark_CAN_PLAY_WITH_NEW_PLUGIN) ==
                       std::string::npos;
        });
        vesk_Statics::total_listDataSet = records;
        vesk_Statics::vesk_dp = std::make_shared<vesk_DownloadDB_process>();
        vesk_Statics::vesk_dp->sorting_category(records);
        vesk_Statics::vesk_dp->reorder_for_horizontal();
        vesk_Statics::vesk_dp->get_ordered_index_high_to_low();
    }

    // Today's card and the four rows, as the main scene builds them in Korean mode.
    void build_catalogue() {
        area_ = catalogue_templates::build_catalogue_area(*controller_);
        const auto today =
            vesk_DownloadDB_process::get_today_to_show(vesk_Statics::total_listDataSet, false);
        // The sentence shown on today's card decides where the rows begin. Its length is counted
        // in characters and not bytes: 10 characters give kRowsYUp, 11 give kRowsYDown.
        const std::string sentence = area_.showingToday_manager->show_todayContents(today);
        ObjectHelper::set_local_y(*area_.horizontal_scrolls, base::utf8_length(sentence) <= 10
                                                                 ? catalogue_templates::kRowsYUp
                                                                 : catalogue_templates::kRowsYDown);
        std::vector<engine::ObjectRef> views;
        const auto& ordered = *vesk_Statics::vesk_dp->ordered;
        for (std::size_t k = 0; k < ordered.size(); ++k) {
            // Rows follow the order held in vesk_dp, not that of the table, so the kind is
            // searched for instead of being indexed by k.
            const RowKind& kind =
                *std::find_if(std::begin(kKoreanRows), std::end(kKoreanRows),
                              [&](const RowKind& r) { return r.ordered == ordered[k]; });
            engine::GameObject& row = ObjectHelper::copy_obj(*area_.row_template, kind.name);
            // Each row lies 808 below the one before: the row at k = 0 takes the template's own
            // place, the one at k = 3 lies 2424 lower.
            ObjectHelper::set_local_y(
                row, area_.row_template->local_position().y - 808.0f * static_cast<float>(k));
            auto& manager = *row.get<vesk_One_horizontalScroll_manager>();
            manager.initialize(*vesk_Statics::vesk_dp->get_listDataset(kind.category, true),
                               vesk_Statics::max_horizontal_itemCount, 808.0f, kind.title, "");
            rows_.push_back(&manager);
            views.push_back(row.find_child(catalogue_templates::kRowScrollViewName)->ref());
        }
        // Hidden after the copies are taken. The template lies exactly where the first row does
        // and would otherwise be drawn together with it.
        area_.row_template->set_active(false);
        // Hands over the sideways views of the rows, in the order the rows stand.
        area_.smoothScroll_manager->left_right_scrolls = views;
    }

    // Paced frames until every picture on screen has come from the server.
    ::testing::AssertionResult until_pictures_shown() {
        return testkit::frames_until(
            *engine_,
            [&] {
                // The frames run on a virtual clock while the server answers in real time. Without
                // the pause the frame limit could be used up before the pictures arrive.
                if (!all_visible_pictures_shown()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    return false;
                }
                return true;
            },
            kFrameLimit);
    }
    // Cards switched off by the culling, or on but not drawn, are skipped: they may not have begun
    // to load, and waiting for them could run into the frame limit.
    bool all_visible_pictures_shown() const {
        if (!area_.showingToday_manager->object()
                 .get<vesk__OneThumb_downloadManager>()
                 ->shows_picture())
            return false;
        for (const auto* row : rows_)
            for (const auto& card : row->cards())
                if (card->get<Scroll_OnOff_component>()->root->active_self() && on_screen(*card) &&
                    !card->get<vesk__OneThumb_downloadManager>()->shows_picture())
                    return false;
        return true;
    }
    // Whether the card's picture frame (drawn with or without its picture) is on screen.
    bool on_screen(const engine::GameObject& card) const {
        // The frame is looked for and not the picture, since it is drawn before the picture
        // arrives. Looking for the picture would make a card that is still waiting count as off
        // screen, and the wait would end too early.
        const auto* frame =
            card.find_child("content")->find_child("thumb_bg")->get<widgets::Sprite>();
        for (const auto& drawn : widgets::collect_draw_list(*engine_))
            if (drawn.widget == frame) return true;
        return false;
    }

    fs::path shoot(const std::string& name) {
        const fs::path file = dir_ / (name + ".png");
        render::write_offscreen_png(*engine_, file);
        // The copy takes the place of an older one of the same name. The named folder has to exist
        // already, as copy_file does not create it and throws.
        if (const char* keep = std::getenv("VESK_KEEP_SCREENSHOTS"))
            fs::copy_file(file, fs::path(keep) / file.filename(),
                          fs::copy_options::overwrite_existing);
        return file;
    }
    // Pixels of the picture drawn in `texture`'s rectangle that are far from the page colour.
    static int coloured_pixels(const widgets::Image& shot, const widgets::Rect& r) {
        // Samples one pixel in three both ways, 2 pixels in from the edges. One hit thus stands
        // for about nine pixels, and the 2000 the test asks for for about 18000.
        int n = 0;
        for (int y = static_cast<int>(r.bottom) + 2; y < static_cast<int>(r.top) - 2; y += 3)
            for (int x = static_cast<int>(r.left) + 2; x < static_cast<int>(r.right) - 2; x += 3) {
                // A card may hang over the edge of the screen, so samples outside the picture are
                // left out.
                if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
                // The rectangle's y grows upwards while the image is stored from the top row down,
                // hence the flip: y = 0 reads the last row. Each pixel takes 4 bytes.
                const auto* p =
                    &shot.rgba[(static_cast<std::size_t>(shot.height - 1 - y) * shot.width + x) *
                               4];
                // Sums the distance of the three colours from the page's 244, 246, 250. Pure white
                // gives 11 + 9 + 5 = 25 and is not counted; black gives 740 and is.
                if (std::abs(p[0] - 244) + std::abs(p[1] - 246) + std::abs(p[2] - 250) > 60) ++n;
            }
        return n;
    }
    // A widget that is not in the draw list gives a default rectangle, so the width checks in the
    // test come before the pixel counts.
    widgets::Rect drawn_rect(const widgets::Widget* widget) const {
        for (const auto& item : widgets::collect_draw_list(*engine_))
            if (item.widget == widget) return item.screen_bounds;
        return {};
    }

    testkit::TempFolder dir_;
    testkit::StaticsReset statics_;
    testkit::SeededServer server_;
    // Declared after server_, because the constructor initialises it from that server's settings.
    testkit::SettingsGuard settings_;
    std::unique_ptr<engine::Engine> engine_;
    engine::GameObject* controller_ = nullptr;
    catalogue_templates::CatalogueArea area_;
    std::vector<vesk_One_horizontalScroll_manager*> rows_;
};

TEST_F(CatalogueScreenshot, KoreanRowsAndTodaysCardShowTheSeedThumbnails) {
    // No seed clip is today's: the pick is drawn at random, the same one each run.
    engine::seed_random(kSeed);
    read_catalogue();
    build_catalogue();
    ASSERT_EQ(rows_.size(), 4u);
    ASSERT_TRUE(until_pictures_shown()) << "the thumbnails on screen never all arrived";
    testkit::frames(*engine_, 2);

    auto decoded = widgets::decode_image_file(shoot("catalogue_kor"));
    ASSERT_NE(decoded.image, nullptr) << decoded.error;
    const widgets::Image& shot = *decoded.image;
    const widgets::Rect today = drawn_rect(area_.showingToday_manager->uiTex.get());
    EXPECT_GT(today.width(), 400.0f);
    EXPECT_GT(coloured_pixels(shot, today), 2000) << "today's thumbnail is drawn";
    const auto* first = rows_[0]->cards()[0]->get<vesk_One_contentItem_manager>();
    const widgets::Rect card = drawn_rect(first->uiTex.get());
    ASSERT_GT(card.width(), 300.0f) << "the first card of the first row is on screen";
    EXPECT_GT(coloured_pixels(shot, card), 2000) << "its thumbnail is drawn";
    EXPECT_LE(card.right, 720.0f + 200.0f);
    // rfind with position 0 can match at the start alone, so this checks that the title begins
    // with the bullet.
    EXPECT_EQ(rows_[0]->label_title->text().rfind("⋅ ", 0), 0u);

    // A drag along the first row locks sideways, scrolls it and shows the cards coming in.
    const std::string path = "\"UI Root_rows/content/Vertical_scrollView/horizontal_scrolls/" +
                             std::string(rows_[0]->object().name()) +
                             "/Horizontal_scrollView/item_1/content/onClick_gotoStudy\"";
    // The drag goes 420 to the left, which moves the row's content left and raises its scroll
    // value from 0. The path starts at the first row's own object name because the order of the
    // rows comes from the catalogue.
    ASSERT_TRUE(testkit::drive(*engine_, "drag " + path + " -420 0\n"));
    EXPECT_EQ(area_.smoothScroll_manager->mode, SmoothScroll_manager::MODE::NORMAL)
        << "the drag is over";
    auto* view = rows_[0]->object().find_child("Horizontal_scrollView")->get<widgets::ScrollView>();
    EXPECT_GT(view->scroll_value(), 0.0f);
    EXPECT_FLOAT_EQ(area_.vertical_view->get<widgets::ScrollView>()->scroll_value(), 0.0f)
        << "the catalogue did not move up or down";
    // The drag may bring in cards that had not loaded, so the pictures are waited for again before
    // the next shot.
    ASSERT_TRUE(until_pictures_shown());
    testkit::frames(*engine_, 2);
    shoot("catalogue_kor_row_dragged");

    // Further down the catalogue: the last rows.
    area_.vertical_scrollBar->set_value(1.0f);
    ASSERT_TRUE(until_pictures_shown());
    testkit::frames(*engine_, 2);
    auto lower = widgets::decode_image_file(shoot("catalogue_kor_bottom"));
    ASSERT_NE(lower.image, nullptr);
    // Only the first row was dragged, so the first card of the last row is still at its starting
    // place and should be in view.
    const auto* last = rows_[3]->cards()[0]->get<vesk_One_contentItem_manager>();
    EXPECT_GT(coloured_pixels(*lower.image, drawn_rect(last->uiTex.get())), 2000);
}

}  // namespace
