// The shipped sample clip list must stay readable by the catalogue and cover what the scenes show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "clips/Related_vdo_manager.h"
#include "clips/vesk_DownloadDB_process.h"
#include "core/String_works.h"
#include "core/vesk_Statics.h"
#include "platform/base/Utf8.h"
#include "tests/support/StaticsReset.h"

namespace {

using P = vesk_DownloadDB_process;

// Reads the shipped clip list from the assets folder and passes it through the catalogue's own
// parser, so that a bad edit of the list fails here. The fixture parses it afresh for each test,
// builds the subtitle data of the readable records, and publishes the records in the shared
// statics. The tests then check the records one by one and as a catalogue with categories, series
// and keywords.
std::string seed_text() {
    std::ifstream in(std::filesystem::path(VESK_ASSETS_DIR) / "seed/clips/contentList_kor.json",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SeedContentList : public ::testing::Test {
  protected:
    void SetUp() override {
        records = P::jsonTxt_to_listDataSet(seed_text());
        // Records marked as broken stay in the list, but no subtitle data is built from them.
        for (const auto& r : records)
            if (!r->is_having_error) r->make_db_from_rawSubtitle();
        // Related_vdo_manager is given no list of its own in these tests, so the records have to
        // be published here first.
        vesk_Statics::total_listDataSet = records;
    }
    testkit::StaticsReset statics_;
    P::Records records;
};

TEST_F(SeedContentList, EveryRecordReadsAndOnlyTheBrokenOneIsAnError) {
    ASSERT_GE(records.size(), 30u);
    std::vector<std::string> errors;
    for (const auto& r : records)
        if (r->is_having_error) errors.push_back(r->common_fileName);
    EXPECT_EQ(errors, std::vector<std::string>{"broken01"});
    std::set<std::string> codes;
    // insert reports false for a code that is already in the set, so a duplicate is named in the
    // failure.
    for (const auto& r : records)
        EXPECT_TRUE(codes.insert(r->common_fileName).second) << "twice: " << r->common_fileName;
}

TEST_F(SeedContentList, TodayLinesHoldOneSyllablePerCharacter) {
    for (const auto& r : records) {
        if (r->is_having_error) continue;
        // The line has three parts divided by slashes, the third holding syllables divided by
        // blanks. Length is counted in characters, not bytes: three Chinese characters take nine
        // bytes in UTF-8 but must match three syllables.
        auto pieces = String_works::get_divided_strs(r->showToday_infos, "/");
        ASSERT_TRUE(pieces && pieces->size() == 3) << r->common_fileName;
        auto syllables = String_works::get_divided_strs((*pieces)[2], " ");
        ASSERT_TRUE(syllables) << r->common_fileName;
        EXPECT_EQ(base::utf8_length((*pieces)[0]), syllables->size()) << r->common_fileName;
        // The key section counts from one, so it may equal the number of sentences but not exceed
        // it.
        EXPECT_GE(std::stoi(r->sentence_count), r->zhongyao_section_index) << r->common_fileName;
    }
}

TEST_F(SeedContentList, CoversCategoriesSeriesKeywordsAndTestMarks) {
    // Outside test-content mode the main scene keeps a test clip only with the new-player mark.
    P::Records shown;
    for (const auto& r : records)
        if (r->etc != "test" ||
            r->raw_subtitle.find(vesk_Statics::mark_CAN_PLAY_WITH_NEW_PLUGIN) != std::string::npos)
            shown.push_back(r);
    // Exactly one record is filtered out, so adding a second test clip without the mark breaks
    // this check.
    EXPECT_EQ(shown.size(), records.size() - 1);
    P p;
    // The clips have to be sorted into categories before they are ordered; ordered is read only
    // after the last of these calls.
    p.sorting_category(shown);
    p.reorder_for_horizontal();
    p.get_ordered_index_high_to_low();  // every category has clips
    EXPECT_EQ(*p.ordered, (std::array<P::ORDERED, 4>{P::ORDERED::DRAMA, P::ORDERED::ENTERTAIN,
                                                     P::ORDERED::ETC, P::ORDERED::INTERVIEW}));

    std::map<std::string, int> series;
    // An index of 0 or less keeps a clip out of the count. Series of 5, 3 and 2 clips would give
    // two long ones, the least accepted below.
    for (const auto& r : records)
        if (!r->is_having_error && r->zhongwen_mingzi_index > 0) ++series[r->zhongwen_mingzi];
    int long_series = 0;
    for (const auto& [name, count] : series)
        long_series += count >= 3 ? 1 : 0;
    EXPECT_GE(long_series, 2);

    Related_vdo_manager rvm;
    EXPECT_GE(rvm.get_vdo_sameSeriez("hls", true).size(), 5u);
    // This relies on the second record of the list sharing a keyword with another clip, so moving
    // records around can break it.
    rvm.get_related_vdo_byKeywords(records[1], false);
    EXPECT_TRUE(rvm.expression_related_result) << "shared keywords";

    int kept_tests = 0, hidden_tests = 0;
    for (const auto& r : records) {
        if (r->etc != "test") continue;
        const bool mark =
            r->raw_subtitle.find(vesk_Statics::mark_CAN_PLAY_WITH_NEW_PLUGIN) != std::string::npos;
        (mark ? kept_tests : hidden_tests) += 1;
    }
    EXPECT_GE(kept_tests, 1);
    EXPECT_GE(hidden_tests, 1);
}

}  // namespace
