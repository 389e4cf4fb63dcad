// Category rows as the clip main scene builds them in its catalogue area: how many cards, which
// load at once and which when they scroll into the culling band, a card's character cells, and
// what the show-more button opens.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "clips/ListSceneOpener.h"
#include "clips/Related_vdo_manager.h"
#include "clips/scenes/CatalogueArea.h"
#include "clips/scenes/CategoryRow.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_One_contentItem_manager.h"
#include "clips/vesk_One_horizontalScroll_manager.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "core/ObjectHelper.h"
#include "core/Scroll_OnOff_component.h"
#include "core/Scroll_OnOff_manager.h"
#include "core/scenes/LocalizationObject.h"
#include "core/vesk_Statics.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/MessageTarget.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Sprite.h"
#include "tests/clips/CatalogueFixtures.h"
#include "tests/clips/ClipItemTestSupport.h"

namespace {

using Records = vesk_One_horizontalScroll_manager::Records;
using CATEGORY = vesk_ListDataSet::CATEGORY;

// The scene's controller as the rows see it: it notes what show-more asks it to open.
class Opener : public engine::Component, public ListSceneOpener {
  public:
    // The last request is kept and the calls are counted, so a test can tell one opening from two
    // and check what was passed on.
    Records records;
    std::string title;
    int calls = 0;
    // What the card and today's buttons reached: the card object the tapped button is two
    // levels below, and today's taps.
    engine::GameObject* tapped_card = nullptr;
    int today_taps = 0;
    // The handlers are exposed under the names the buttons' messages use. Today's one goes by a
    // name other than its method's, so renaming a method here does not change what a button
    // reaches, but changing the string does.
    Opener() {
        expose("onClick_gotoStudy", &Opener::card_tapped);
        expose("IEnum_onClick_showToday", &Opener::today_tapped);
    }
    void card_tapped() {
        // The sender is the button, whose parent is the card's "content" and whose grandparent is
        // the card. A missing sender or parent leaves tapped_card null instead of failing here.
        engine::GameObject* button = widgets::message_sender();
        tapped_card =
            button != nullptr && button->parent() != nullptr ? button->parent()->parent() : nullptr;
    }
    void today_tapped() { ++today_taps; }
    void goto_ListScene(Records r, std::string t) override {
        records = std::move(r);
        title = std::move(t);
        ++calls;
    }
};

class Rows : public cliptest::ClipItemTest {
  protected:
    // The Opener is put on the controller before the catalogue area is built on that same object,
    // so it is there for the buttons to reach. One frame then runs before a test adds rows.
    Rows() {
        localization_scene::place_manager(engine());
        engine::GameObject& controller = engine().create_object("0_SceneManager");
        opener_ = &controller.add<Opener>();
        area_ = catalogue_templates::build_catalogue_area(controller);
        paced_frames(1);
    }
    // A row at position k, built as the main scene builds one.
    vesk_One_horizontalScroll_manager& row(int k, const Records& records,
                                           const std::string& title = "드라마 / 시트콤",
                                           const std::string& code = "") {
        // The copy's name, row_0 for k = 0, is part of the paths the tests tap, so the two have to
        // change together.
        engine::GameObject& made =
            ObjectHelper::copy_obj(*area_.row_template, fmt::format("row_{}", k));
        ObjectHelper::set_local_y(made, area_.row_template->local_position().y -
                                            catalogue_look_row_step() * static_cast<float>(k));
        auto& manager = *made.get<vesk_One_horizontalScroll_manager>();
        // An empty code makes a category row. A code such as "hls" makes a menu row, whose
        // category becomes BY_CONTENT_NAME.
        manager.initialize(records, vesk_Statics::max_horizontal_itemCount, 808.0f, title, code);
        return manager;
    }
    static float catalogue_look_row_step() { return 808.0f; }
    // Names run from "drama_01" upwards, so a test can tell which record a card was made from.
    Records clips(int n, const std::string& prefix = "drama") {
        Records records;
        for (int i = 0; i < n; ++i) {
            auto r = clip(fmt::format("{}_{:02}", prefix, i + 1));
            r->category = CATEGORY::DRAMA;
            records.push_back(r);
        }
        return records;
    }
    static vesk__OneThumb_downloadManager& loader_of(const engine::ObjectRef& card) {
        return *card->get<vesk__OneThumb_downloadManager>();
    }
    // The culling switches this inner object and not the card itself, which is why a hidden card
    // still has its place and its loader.
    static engine::GameObject& root_of(const engine::ObjectRef& card) {
        return *card->get<Scroll_OnOff_component>()->root;
    }
    static widgets::ScrollView& view_of(vesk_One_horizontalScroll_manager& row) {
        return *row.object()
                    .find_child(catalogue_templates::kRowScrollViewName)
                    ->get<widgets::ScrollView>();
    }

    Opener* opener_ = nullptr;
    catalogue_templates::CatalogueArea area_;
};

TEST_F(Rows, FifteenRecordsMakeTenCardsOfWhichTheFirstSevenLoadAtOnce) {
    // There are more records than a row takes, so the count of ten comes from
    // vesk_Statics::max_horizontal_itemCount and not from the list.
    vesk_One_horizontalScroll_manager& full = row(0, clips(15));
    ASSERT_EQ(full.cards().size(), 10u);
    for (std::size_t i = 0; i < full.cards().size(); ++i) {
        EXPECT_EQ(full.cards()[i]->name(), fmt::format("item_{}", i + 1));
        // The index counts from 0, so i <= 6 covers item_1 to item_7. The other three wait until
        // they scroll in, which the next test follows.
        EXPECT_EQ(loader_of(full.cards()[i]).is_operated, i <= 6) << "card " << i + 1;
        // The cards stand 808 apart from -136: the third is at -136 + 1616 = 1480.
        EXPECT_FLOAT_EQ(full.cards()[i]->local_position().x, -136.0f + 808.0f * i);
    }
    EXPECT_EQ(view_of(full).object().find_child(catalogue_templates::kCardTemplateName), nullptr)
        << "the card template is destroyed";
    EXPECT_EQ(full.label_title->text(), "⋅ 드라마 / 시트콤  ───────");
    // No category was passed to the row; it is worked out from what the row was given.
    EXPECT_EQ(full.category, CATEGORY::DRAMA);

    Records three = clips(3, "short");
    // The broken record goes between the first and second good ones. If it took up a place, the
    // second card would not be short_02.
    three.insert(three.begin() + 1, catalogue_test::error_record("broken"));
    vesk_One_horizontalScroll_manager& small = row(1, three);
    ASSERT_EQ(small.cards().size(), 3u) << "an error record makes no card";
    EXPECT_EQ(
        small.cards()[1]->get<vesk_One_contentItem_manager>()->this_listDataset->common_fileName,
        "short_02");
}

TEST_F(Rows, CardsOutsideTheBandAreHiddenAndTheEighthLoadsWhenItScrollsIn) {
    vesk_One_horizontalScroll_manager& r = row(0, clips(10));
    paced_frames(1);
    // The band reaches from 2.5 world units left of the screen's centre to 1.5 right of it.
    for (const auto& card : r.cards()) {
        // The catalogue is centred at world x 10000, so the band runs from 9997.5 to 10001.5 and
        // is wider on the left than on the right.
        const float x = card->world_position().x;
        EXPECT_EQ(root_of(card).active_self(), x >= 9997.5f && x <= 10001.5f) << card->name();
    }
    // The eighth card, at index 7, is the first that does not load at once. Both checks are needed
    // before the scroll, or the later ones would prove nothing.
    EXPECT_FALSE(root_of(r.cards()[7]).active_self());
    EXPECT_FALSE(loader_of(r.cards()[7]).is_operated);

    // Scroll until the eighth card sits in the middle of the screen.
    widgets::ScrollView& view = view_of(r);
    // The distance from the first card to the eighth is 7 x 808 = 5656. Divided by the scrollable
    // extent of 7000 it gives a scroll value of 0.808, as set_scroll_value takes a fraction and
    // not a distance.
    const float card_x = r.cards()[7]->local_position().x - r.cards()[0]->local_position().x;
    view.set_scroll_value(card_x / view.scrollable_extent());
    // The culling and the start of the load show after a frame has run, not straight after the
    // scroll value is set.
    paced_frames(1);
    EXPECT_NEAR(r.cards()[7]->world_position().x, 10000.0f, 0.5f);
    EXPECT_TRUE(root_of(r.cards()[7]).active_self());
    EXPECT_TRUE(loader_of(r.cards()[7]).is_operated) << "it starts loading when it comes in";
    EXPECT_FALSE(root_of(r.cards()[0]).active_self()) << "the first card is far left now";
    // Ten cards of 808 less the view's width of 1080 make 7000. If the hidden cards dropped out,
    // the extent would shrink and the content would jump while scrolling.
    EXPECT_FLOAT_EQ(view.scrollable_extent(), 10 * 808.0f - 1080.0f)
        << "hidden cards keep their place in the row";
}

TEST_F(Rows, CardSentenceWrapsAtThirteenAndBlanksAreBars) {
    Records one = clips(1);
    // 15 characters: a blank on the first line (4th) and on the second (15th).
    one[0]->subtitle_chinese_withBlank = " 一二三_五六七八九十一二三四_ ";
    // The outer blanks of the text are trimmed before the cells are numbered, so 一 is cell 1, the
    // first "_" cell 4, 四 cell 14 and the last "_" cell 15.
    vesk_One_horizontalScroll_manager& r = row(0, one);
    engine::GameObject& card = *r.cards()[0];
    engine::GameObject& root = *card.find_child("content");
    const engine::GameObject* cell_template = root.find_child("chin");
    ASSERT_NE(cell_template, nullptr);
    EXPECT_FALSE(cell_template->active_self()) << "the cell template is hidden";
    const engine::Vec3 origin = cell_template->local_position();
    // Cells are numbered from 1, and a number past the end of the text gives null.
    auto cell = [&](int n) { return root.find_child(fmt::format("chin_{}", n)); };
    ASSERT_NE(cell(15), nullptr);
    EXPECT_EQ(cell(16), nullptr) << "the text is trimmed first";
    // A line holds 13 cells, 47 apart: the 13th stands 12 x 47 = 564 right of the template, and
    // the 14th is back at its x, 63 lower.
    EXPECT_FLOAT_EQ(cell(13)->local_position().x, origin.x + 12 * 47.0f);
    EXPECT_FLOAT_EQ(cell(13)->local_position().y, origin.y);
    EXPECT_FLOAT_EQ(cell(14)->local_position().x, origin.x) << "the 14th starts line two";
    EXPECT_FLOAT_EQ(cell(14)->local_position().y, origin.y - 63.0f);
    EXPECT_EQ(cell(14)->get<widgets::Label>()->text(), "四");

    struct Blank {
        int n;
        float y;
    };
    // A bar takes a height of its own for its line and does not follow the characters' step: the
    // two are 63.46 apart, not 63.
    for (Blank b : {Blank{4, -656.54f}, Blank{15, -720.0f}}) {
        engine::GameObject& blank = *cell(b.n);
        EXPECT_FLOAT_EQ(blank.local_position().y, b.y) << "cell " << b.n;
        // The cell is stretched wide and pressed flat, which turns its sprite into a bar.
        EXPECT_FLOAT_EQ(blank.local_scale().x, 1.45f);
        EXPECT_FLOAT_EQ(blank.local_scale().y, 0.4f);
        EXPECT_TRUE(blank.get<widgets::Sprite>()->enabled()) << "drawn as a bar";
        EXPECT_FALSE(blank.get<widgets::Label>()->enabled());
    }
    // A cell with a character keeps its sprite off, the reverse of a blank.
    EXPECT_FALSE(cell(3)->get<widgets::Sprite>()->enabled());
    const auto* item = card.get<vesk_One_contentItem_manager>();
    EXPECT_EQ(item->uiLabel_time->text(), "1:12") << "the length is trimmed";
    EXPECT_EQ(item->uiLabel_yisi->text(), "새로 이사 온 이웃이에요");
}

TEST_F(Rows, TapsOnACardAndOnTodaysCardReachTheScenesController) {
    vesk_One_horizontalScroll_manager& r = row(0, clips(3));
    paced_frames(1);
    // The tap goes through the whole tree by its path, so this also checks the names of the row,
    // the card and the button.
    ASSERT_TRUE(testkit::drive(engine(),
                               "tap \"UI Root_rows/content/Vertical_scrollView/"
                               "horizontal_scrolls/row_0/Horizontal_scrollView/item_1/"
                               "content/onClick_gotoStudy\"\n"));
    // ASSERT stops the test here if no card was reached, since the next check reads through
    // tapped_card.
    ASSERT_EQ(opener_->tapped_card, r.cards()[0].get()) << "the button's grandparent is the card";
    EXPECT_EQ(opener_->tapped_card->get<vesk_One_contentItem_manager>()->this_listDataset,
              r.cards()[0]->get<vesk_One_contentItem_manager>()->this_listDataset);
    // The button is called onClick_showToday, but the handler it reaches is the one exposed as
    // IEnum_onClick_showToday.
    ASSERT_TRUE(testkit::drive(engine(), "tap onClick_showToday\n"));
    EXPECT_EQ(opener_->today_taps, 1);
}

TEST_F(Rows, ShowMoreOpensTheRowsFullList) {
    // A catalogue: dramas of two series and some other clips.
    Records all;
    // The four dramas are dated 20240101 to 20240104, later than the other clips, which are from
    // 2023. They therefore belong among the newest 50.
    for (int i = 1; i <= 4; ++i)
        all.push_back(catalogue_test::record(fmt::format("hls{:02}", i), CATEGORY::DRAMA,
                                             fmt::format("202401{:02}", i), "欢乐颂", i));
    // Month and day run at different rates and meet again after 84 steps, so the 56 dates are
    // distinct and the newest 50 are not decided by a tie. For example, i = 1 gives 20230202 and i
    // = 56 gives 20230901.
    for (int i = 1; i <= 56; ++i)
        all.push_back(catalogue_test::record(fmt::format("etc_{:02}", i), CATEGORY::ETC,
                                             fmt::format("2023{:02}{:02}", 1 + i % 12, 1 + i % 28),
                                             "新闻", i));
    // Show-more goes back to this shared catalogue, so it has to be filled and sorted before a row
    // is made or tapped.
    vesk_Statics::total_listDataSet = all;
    vesk_Statics::vesk_dp = std::make_shared<vesk_DownloadDB_process>();
    vesk_Statics::vesk_dp->sorting_category(all);
    vesk_Statics::vesk_dp->reorder_for_horizontal();

    // A Korean category row: the category's full list, titled by its category.
    vesk_One_horizontalScroll_manager& drama =
        row(0, *vesk_Statics::vesk_dp->get_listDataset(CATEGORY::DRAMA, true));
    ASSERT_TRUE(
        testkit::drive(engine(),
                       "tap \"UI Root_rows/content/Vertical_scrollView/horizontal_scrolls/row_0/"
                       "onClick_show_more\"\n"));
    ASSERT_EQ(opener_->calls, 1) << "the button reaches the scene's controller";
    // The opened list has the category's own title, without the blanks of the row's label "드라마 /
    // 시트콤".
    EXPECT_EQ(opener_->title, "드라마/시트콤");
    EXPECT_EQ(opener_->records, *vesk_Statics::vesk_dp->get_listDataset(CATEGORY::DRAMA, false));

    // A menu row: the code's clips, highest series index first, titled by the menu.
    vesk_One_horizontalScroll_manager& series =
        row(1, Related_vdo_manager().get_vdo_sameSeriez("hls", true), "Ode to Joy", "hls");
    // The title shown for the menu is set by hand after the row is made; the list that opens is
    // expected to carry it.
    series.by_contentName_showing = "Ode to Joy";
    EXPECT_EQ(series.category, CATEGORY::BY_CONTENT_NAME);
    series.onClick_show_more();
    EXPECT_EQ(opener_->title, "Ode to Joy");
    ASSERT_EQ(opener_->records.size(), 4u);
    // The records were added from index 1 to 4, so hls04 in front shows that the list was put in
    // order and not just passed on.
    EXPECT_EQ(opener_->records.front()->common_fileName, "hls04");

    // A menu row titled "Latest Contents": the 50 newest uploads.
    vesk_One_horizontalScroll_manager& latest =
        row(2, vesk_DownloadDB_process::get_latest_list(all, 10), "Latest Contents", "_0");
    latest.by_contentName_showing = vesk_Statics::latest_clip_code;
    latest.onClick_show_more();
    EXPECT_EQ(opener_->title, "Latest Contents");
    ASSERT_EQ(opener_->records.size(), 50u);
    EXPECT_EQ(opener_->records, vesk_DownloadDB_process::get_latest_list(all, 50));
    // The drama row was made without a code and still holds the unused mark after the menu rows
    // were made beside it.
    EXPECT_EQ(drama.by_contentName, vesk_One_horizontalScroll_manager::kNotUsed);
}

}  // namespace
