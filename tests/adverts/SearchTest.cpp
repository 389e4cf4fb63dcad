// The advert search: what a query finds (subtitles only, Latin letters in either case alike,
// Hangul and Chinese as typed, a blank query finding nothing), the bar's slides and busy time,
// a find restarting the list on its results, a miss keeping the bar and the query, and the mark
// over the results.
#include "adverts/SearchObj_manager.h"

#include <gtest/gtest.h>

#include "adverts/DetailFuncs_list.h"
#include "core/ListDataSet.h"
#include "core/OneBtn_popupManager.h"
#include "platform/engine/PrefStore.h"
#include "tests/core/PopupTestSupport.h"
#include "tests/support/AdvertListHeader.h"

namespace {

// Opens the list scene first and fills the catalogue afterwards, so the records are there for the
// searches only. Among them, some words stand only in a title, to show that titles aren't
// searched.
class Search : public popuptest::PopupTest {
  protected:
    Search() {
        // A saved level: the list opens without the level selector over it.
        engine_.prefs().set_string("last_saved_level", "level1");
        testkit::register_advert_list_header(engine_, header_);
        engine_.load_scene("1_List");
        frames(1);
        Pelto_Statics::listDataSet_raw.emplace();
        add("ad_milk", "[우유 광고]", "아침을 여는 신선한 MILK 한 잔");
        add("ad_tea", "[Tea 광고]", "잠깐 쉬어 가는 향긋한 녹차");
        add("ad_cola", "[콜라]", "Coca-Cola의 상쾌함");
        add("ad_none", "[milk 없는 광고]", "");
        add("ad_beer", "[맥주]", "시원한 啤酒 한 잔, milky 거품");
    }
    void add(const std::string& key, const std::string& title, const std::string& subtitle) {
        auto record = std::make_shared<ListDataSet>();
        record->common_fileName = key;
        record->content_title = title;
        record->content_subtitle = subtitle;
        Pelto_Statics::listDataSet_raw->push_back(record);
    }
    SearchObj_manager& bar() { return *header_.search; }
    // Gives an empty list both for no result set and for an empty one; a test that must tell them
    // apart looks at the optional itself.
    std::vector<std::string> found() const {
        std::vector<std::string> keys;
        if (Pelto_Statics::searched_listDataset)
            for (const auto& record : *Pelto_Statics::searched_listDataset)
                keys.push_back(record->common_fileName);
        return keys;
    }
    // Checks the text as well as the visibility, since the same popup object can show other
    // messages.
    bool popup_says_not_found() const {
        return header_.oneBtn_popup->root->active_self() &&
               header_.oneBtn_popup->labelMsg->text() == SearchObj_manager::kNotFound;
    }

    testkit::AdvertListHeader header_;
};

// Only the ends of a query are trimmed: the space inside "한 잔" stays and has to match.
TEST_F(Search, TheSubtitleIsSearchedWithLatinCaseFoldedOnBothSides) {
    const struct {
        const char* query;
        std::vector<std::string> keys;  // empty: nothing found
    } cases[] = {
        // "MILK" and "milky", in catalogue order; "ad_none" has it in its title and no subtitle.
        {"milk", {"ad_milk", "ad_beer"}},
        {"  MiLk  ", {"ad_milk", "ad_beer"}},  // trimmed, case folded
        {"COCA-cola", {"ad_cola"}},
        {"녹차", {"ad_tea"}},
        {"啤酒", {"ad_beer"}},
        {"tea", {}},  // only in a title
        {"한 잔", {"ad_milk", "ad_beer"}},
        {"   ", {}},  // blank: nothing, though every text holds it
        {"", {}},
        {"커피", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        // Clears the results and the popup of the previous case, so that neither can pass for the
        // outcome of this one.
        Pelto_Statics::searched_listDataset.reset();
        header_.oneBtn_popup->unshow();
        bar().input_index->set_value(c.query);
        const bool hit = bar().operate_serach();
        EXPECT_EQ(hit, !c.keys.empty());
        EXPECT_EQ(found(), c.keys);
        EXPECT_EQ(popup_says_not_found(), c.keys.empty());
        // No frame has run since the search, so the popup must stand at full size at once.
        if (c.keys.empty()) {
            EXPECT_FLOAT_EQ(header_.oneBtn_popup->root->local_scale().x, 1.0f);
        }
    }
}

// An absent catalogue, as opposed to an empty one, is handled like a miss: no crash, and the same
// message.
TEST_F(Search, NoCatalogueFindsNothing) {
    Pelto_Statics::listDataSet_raw.reset();
    bar().input_index->set_value("milk");
    EXPECT_FALSE(bar().operate_serach());
    EXPECT_TRUE(popup_says_not_found());
}

TEST_F(Search, TheBarOpensThenSearchesAndAFindRestartsTheListOnIt) {
    engine::GameObject& object = bar().object();
    engine::GameObject& close = *bar().btnClose;
    EXPECT_FLOAT_EQ(object.local_position().x, SearchObj_manager::kClosedX);
    drive("tap IEnum_onclick_show\nframes 1\n");
    EXPECT_EQ(bar().mode, SearchObj_manager::MODE::SHOWING);
    // The small extra time lets the last frame of the slide land, so the end positions can be
    // compared exactly.
    run_for(SearchObj_manager::kSlideSeconds + 0.02);
    EXPECT_FLOAT_EQ(object.local_position().x, SearchObj_manager::kOpenX);
    EXPECT_FLOAT_EQ(close.local_position().x, SearchObj_manager::kCloseOpenX);
    EXPECT_FLOAT_EQ(close.local_position().y, SearchObj_manager::kCloseOpenY);

    // A miss keeps the bar open with the query, to be corrected.
    run_for(0.1);
    drive("type input_index 커피\ntap IEnum_onclick_show\nframes 2\n");
    EXPECT_TRUE(popup_says_not_found());
    EXPECT_EQ(bar().mode, SearchObj_manager::MODE::SHOWING);
    EXPECT_EQ(bar().input_index->value(), "커피");
    EXPECT_EQ(header_.builds, 1);

    // A tap is ignored while the bar is busy, so the wait makes sure that the next one counts.
    run_for(SearchObj_manager::kBusySeconds);
    header_.oneBtn_popup->unshow();
    // Taken just before the tap, so the check below measures this search alone; the miss above
    // left the count at 1.
    const int builds = header_.builds;
    drive("type input_index milk\ntap IEnum_onclick_show\nframes 2\n");
    EXPECT_TRUE(Pelto_Statics::is_restart_scene_by_searching);
    EXPECT_EQ(found(), (std::vector<std::string>{"ad_milk", "ad_beer"}));
    EXPECT_EQ(header_.builds, builds + 1) << "the list restarts on the results";
}

TEST_F(Search, TapsWhileItSlidesAreIgnoredAndCloseClearsTheQuery) {
    engine::GameObject& object = bar().object();
    bar().start_routine(bar().IEnum_onclick_show());
    run_for(0.3);
    bar().input_index->set_value("milk");
    // "milk" would find two records, so an accepted tap would leave a result set behind. The close
    // request right after it falls in the same busy time and must leave the mode at SHOWING.
    bar().start_routine(bar().IEnum_onclick_show());  // within 0.61 s: ignored
    bar().start_routine(bar().IEnum_onclick_unshow());
    frames(2);
    EXPECT_EQ(bar().mode, SearchObj_manager::MODE::SHOWING);
    EXPECT_FALSE(Pelto_Statics::searched_listDataset) << "no search ran";
    run_for(0.4);
    EXPECT_FLOAT_EQ(object.local_position().x, SearchObj_manager::kOpenX);

    bar().start_routine(bar().IEnum_onclick_unshow());
    // Checked before any frame runs: the routine changes the mode as soon as it starts, and only
    // the slide and the clearing of the query take time.
    EXPECT_EQ(bar().mode, SearchObj_manager::MODE::READY);
    run_for(0.3);
    EXPECT_EQ(bar().input_index->value(), "milk") << "cleared once the bar is away";
    // This makes 0.65 s since the close, past the slide, while the check at 0.3 s fell in the
    // middle of it.
    run_for(0.35);
    EXPECT_FLOAT_EQ(object.local_position().x, SearchObj_manager::kClosedX);
    EXPECT_FLOAT_EQ(bar().btnClose->local_position().x, SearchObj_manager::kCloseClosedX);
    EXPECT_FLOAT_EQ(bar().btnClose->local_position().y, SearchObj_manager::kCloseClosedY);
    EXPECT_EQ(bar().input_index->value(), "");
}

TEST_F(Search, TheMarkSlidesInOverTheResultsAndOutAgain) {
    engine::GameObject& mark = *header_.searched_mark;
    EXPECT_FLOAT_EQ(mark.local_position().x, DetailFuncs_list::kSearchMarkOutX);
    header_.detailFuncs->show_searched_mark(header_.searched_mark);
    run_for(0.52);
    EXPECT_FLOAT_EQ(mark.local_position().x, DetailFuncs_list::kSearchMarkInX);
    run_for(1.9);
    EXPECT_FLOAT_EQ(mark.local_position().x, DetailFuncs_list::kSearchMarkInX) << "it stays 2 s";
    run_for(0.6);
    EXPECT_FLOAT_EQ(mark.local_position().x, DetailFuncs_list::kSearchMarkOutX);
}

}  // namespace
