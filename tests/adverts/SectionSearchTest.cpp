// The advert study's section searches and start-time orders at their boundaries, the study-file
// read, the screen placement text, and the seek helpers over the file player's contract.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "adverts/DetailFuncs_Study.h"
#include "core/Pelto_Statics.h"
#include "core/studyfile/Crypto_manager.h"
#include "tests/adverts/AdvertStudyTestSupport.h"

namespace {

using adstudy::section;
using adstudy::Sections;
using DF = DetailFuncs_Study;

// Sections 1..3 at [1, 3], [4, 6], [7, 9]; positions are seconds.
const Sections kThree = {section(1, 3), section(4, 6), section(7, 9)};

// Every row puts one position to four searches. Read together, the rows fix the rules: a section
// holds its own start and end, a start or end equal to the position is neither ahead nor behind,
// and -1 means nothing was found. The nearest start ahead and the right-hand search give the same
// answer in each row, so a change to one of them has to be made to the other.
TEST(SectionSearch, WhereThePositionIsAsATable) {
    struct Case {
        const char* why;
        Sections sections;
        float pos;
        // Indexes into `sections`, counted from 0, while the texts in `why` count the sections
        // from 1.
        int inside, closest_start, left, right;
    };
    // Worked through for 6.5: section 2 ended at 6 and section 3 starts at 7, so nothing holds the
    // position. The ends 3 and 6 are behind and 6 is nearer, which gives left = 1; 7 is the one
    // start ahead, which gives right = 2.
    const Case cases[] = {
        {"before everything", kThree, 0.5f, -1, 0, -1, 0},
        {"on a start: inside, and that start is no longer ahead", kThree, 4.0f, 1, 2, 0, 2},
        {"on an end: inside, and that end is not behind", kThree, 6.0f, 1, 2, 0, 2},
        {"inside section 2: previous is 1, next is 3", kThree, 5.0f, 1, 2, 0, 2},
        {"between the end of 2 and the start of 3", kThree, 6.5f, -1, 2, 1, 2},
        {"after everything", kThree, 9.5f, -1, -1, 2, -1},
        {"two sections hold the position: the later one counts",
         {section(1, 6), section(2, 4)},
         3.0f,
         1,
         -1,
         -1,
         -1},
        {"equal starts and ends: the first one wins every search",
         {section(1, 2), section(5, 6), section(5, 6)},
         3.0f,
         -1,
         1,
         0,
         1},
        {"an end at 0 or below is never behind",
         {section(-2, 0), section(-3, -1)},
         0.5f,
         -1,
         -1,
         -1,
         -1},
        {"a start 99999 s or more ahead is never ahead",
         {section(99999, 100000), section(100000, 100001)},
         0.0f,
         -1,
         -1,
         -1,
         -1},
        {"a start just within the bound is", {section(99998, 99999)}, 0.0f, -1, 0, -1, 0},
    };
    for (const Case& c : cases) {
        // The four checks carry no text of their own, so the trace is what names the failing row.
        SCOPED_TRACE(c.why);
        EXPECT_EQ(DF::areWe_in_anySection(&c.sections, c.pos), c.inside);
        EXPECT_EQ(DF::get_section_closest_timeA(&c.sections, c.pos), c.closest_start);
        EXPECT_EQ(DF::search_leftSection(&c.sections, c.pos), c.left);
        EXPECT_EQ(DF::search_rightSection(&c.sections, c.pos), c.right);
    }
}

// Five searches take a pointer and treat null like an empty array. The two that work on the
// start-time order take a reference and are asked about an empty array alone.
TEST(SectionSearch, MissingAndEmptyArraysFindNothing) {
    const Sections none;
    // The cast gives both list elements one type; a bare nullptr beside &none would leave the
    // loop's initializer list without a deducible type.
    for (const Sections* s : {static_cast<const Sections*>(nullptr), &none}) {
        EXPECT_EQ(DF::areWe_in_anySection(s, 1.0f), -1);
        EXPECT_EQ(DF::get_section_closest_timeA(s, 1.0f), -1);
        EXPECT_EQ(DF::get_closet_section(s, 1.0f, 2.0f), -1);
        EXPECT_EQ(DF::search_leftSection(s, 1.0f), -1);
        EXPECT_EQ(DF::search_rightSection(s, 1.0f), -1);
    }
    // The two order searches differ on an empty array: the place search answers 0, which is also a
    // real place, and the target search answers -1. A caller has to check for emptiness before it
    // trusts a place of 0.
    EXPECT_EQ(DF::search_targetSection_index(none, 3), 0);
    EXPECT_EQ(DF::search_targetSection(none, 0), -1);
}

// The distance counts to the nearer of a section's start and end, even from inside it, and has to
// be strictly below the gap. For [1.5, 3.5] and a gap of 2, 5.4375 is 1.9375 away and found, while
// 5.5 is exactly 2 away and is not.
TEST(SectionSearch, TheNearestEndWithinTheGap) {
    // Times that are exact in binary, so the 2 s edge is exactly 2 s.
    const Sections one = {section(1.5f, 3.5f)};
    struct Case {
        float pos;
        int found;
    };
    const Case cases[] = {
        {5.25f, 0},                // 1.75 s after the end
        {5.4375f, 0}, {5.5f, -1},  // 2 s after: no longer below the gap
        {6.0f, -1},   {0.0f, 0},   // 1.5 s before the start
        {-0.5f, -1},               // 2 s before
        {2.0f, 0},                 // inside: 0.5 s from the start
    };
    for (const Case& c : cases)
        EXPECT_EQ(DF::get_closet_section(&one, c.pos, 2.0f), c.found) << c.pos;
    // The nearer end of each section decides; a tie goes to the first.
    const Sections two = {section(0, 2), section(4, 6)};
    // 3.0 lies 1 s after the end at 2 and 1 s before the start at 4, so a later section has to be
    // strictly nearer to win.
    EXPECT_EQ(DF::get_closet_section(&two, 3.0f, 2.0f), 0);
    // Now the distances are 1.25 s and 0.75 s, and the second section wins.
    EXPECT_EQ(DF::get_closet_section(&two, 3.25f, 2.0f), 1);
    // No gap reaches past the search bound.
    const Sections far = {section(0, 1)};
    // The position is 199,999 s past the end, far inside the gap of 1e9, yet nothing is found: the
    // search's own bound holds whatever gap the caller passes.
    EXPECT_EQ(DF::get_closet_section(&far, 200000.0f, 1e9f), -1);
}

// The order is a list of key indexes sorted by start, and a number k given to the two searches is
// a place in that list, not a key index.
TEST(SectionSearch, StartTimeOrdersAreComputedOnACopy) {
    // Key order: starts at 9, 1, 5, 1.
    const Sections sections = {section(9, 10, "d"), section(1, 2, "a"), section(5, 6, "c"),
                               section(1, 3, "b")};
    // Start 1 occurs at keys 1 and 3, which stay in that sequence, then 5 at key 2 and 9 at key 0.
    EXPECT_EQ(DF::arrange_sectionArray_by_order(sections), (std::vector<int>{1, 3, 2, 0}));
    struct Case {
        int k;
        int target;  // index into the key order
        // The first place in the order whose start equals the one at place k. For k = 1 the
        // section is key 3 with start 1, and start 1 first appears at place 0. Out-of-range values
        // are clamped first: -4 acts as 0 and 99 as 3.
        int first_equal_place;
    };
    const Case cases[] = {
        {0, 1, 0},  {1, 3, 0},  // equal starts keep key order, and share the first place
        {2, 2, 2},  {3, 0, 3}, {-4, 1, 0},  // kept within the array
        {99, 0, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DF::search_targetSection(sections, c.k), c.target) << c.k;
        EXPECT_EQ(DF::search_targetSection_index(sections, c.k), c.first_equal_place) << c.k;
    }
    // The scene's array keeps its key order: section numbers never change.
    EXPECT_EQ(sections[0].vidad, "d");
    EXPECT_EQ(sections[3].vidad, "b");
}

// The last section ends before it starts, so the expected order also shows that timeA alone
// decides; sorting by end would give a different list.
TEST(SectionSearch, StartTimeOrderEndsForAnyStart) {
    // The repeated pick of the smallest start below 100,000,000 would never pick these.
    const Sections sections = {section(2e8f, 3e8f), section(1e8f, 2e8f), section(-5, 0),
                               section(std::numeric_limits<float>::max(), 0)};
    EXPECT_EQ(DF::arrange_sectionArray_by_order(sections), (std::vector<int>{2, 1, 0, 3}));
}

// ---- the study file ---------------------------------------------------------------------------

TEST(AdvertStudyFile, ReadsInKeyOrderAndRefusesFilesWithoutSections) {
    // The later section is written first, so a reader that sorted by start would swap the two
    // entries.
    const Sections read = DF::read_study_text(fixture::study_file(
        {adstudy::file_section("5", "6", "后"), adstudy::file_section("1", "2", "先")}));
    // A fatal check, because the lines after it index both entries.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].vidad, "后") << "not sorted by time";
    EXPECT_EQ(read[1].timeA, 1.0f);
    // The blanked sentence: "_" becomes "＿", and the all-blank form keeps the punctuation.
    EXPECT_EQ(read[0].vidad_with_blank, "你＿，世＿！");
    EXPECT_EQ(read[0].vidad_with_all_blank, "＿＿，＿＿！");

    // Both blanked fields come from the one key "vidad_blank". Without it they stay unset instead
    // of becoming empty strings, and the rest of the section still reads.
    nlohmann::json no_blank = adstudy::file_section("1", "2");
    no_blank.erase("vidad_blank");
    const Sections plain = DF::read_study_text(fixture::study_file({no_blank}));
    EXPECT_FALSE(plain[0].vidad_with_blank.has_value());
    EXPECT_FALSE(plain[0].vidad_with_all_blank.has_value());

    // Text that is no JSON and JSON of the wrong shape have to end in the same exception type, so
    // a caller can catch StudyFileError alone.
    const char* unreadable[] = {
        R"({"title": "t", "subtitle": "s"})",                // no section at all
        R"({"title": "t", "subtitle": "s", "other": "x"})",  // one counted, none there
        "[1, 2]",
        "not json",
        "",
    };
    for (const char* text : unreadable)
        EXPECT_THROW(DF::read_study_text(text), StudyFileError) << text;
    // The outer object stays valid JSON here. A section is itself a string of JSON text, so a
    // failure of that inner parse has to surface as StudyFileError too.
    nlohmann::json broken = fixture::study_object({adstudy::file_section("1", "2")});
    broken["section_1"] = "{not an object";
    EXPECT_THROW(DF::read_study_text(broken.dump()), StudyFileError);
}

class AdvertStudyFileOnDisk : public adstudy::AdvertStudyTest {};

// The file name decides the treatment: with the encrypt extension appended the content is
// decrypted, without it the text comes back as stored.
TEST_F(AdvertStudyFileOnDisk, EncryptedFilesAreDecryptedUnderTheAdvertKey) {
    const std::string plain = fixture::study_file({adstudy::file_section("1", "2")});
    const auto folder = dir_.path() / "files";
    const auto encrypted = folder / ("a.wux" + Pelto_Statics::encrypt_extension);
    testkit::write_all(encrypted, Crypto_manager::Encrypt(plain, testkit::kAdvertKey));
    EXPECT_EQ(DF::load_wux_content(encrypted.string()), plain);
    testkit::write_all(folder / "b.wux", plain);
    EXPECT_EQ(DF::load_wux_content((folder / "b.wux").string()), plain);
    // Under another key, or not cipher text at all: no text comes back.
    testkit::write_all(encrypted, Crypto_manager::Encrypt(plain, "another-key-0016"));
    EXPECT_ANY_THROW(DF::load_wux_content(encrypted.string()));
    // The same plain text loads as b.wux but fails under the encrypted name, so there is no
    // fallback to reading it as it stands.
    testkit::write_all(encrypted, plain);
    EXPECT_ANY_THROW(DF::load_wux_content(encrypted.string()));
    // A missing file throws instead of giving an empty string, which would look like a file with
    // no content.
    EXPECT_ANY_THROW(DF::load_wux_content((folder / "missing.wux").string()));
}

// The text holds position x, position y, scale x and scale z, split by slashes. Three fields, five
// fields or an empty fourth one leave the screen as it was.
TEST_F(AdvertStudyFileOnDisk, TheScreenPlacementMovesTheScreenOnlyWhenAllFourNumbersRead) {
    engine::GameObject& screen = engine_.create_object("Movie_Screen");
    auto& funcs = engine_.create_object("funcs").add<DetailFuncs_Study>();
    struct Case {
        const char* text;
        bool moves;
    };
    const Case cases[] = {
        {"10/-20/1.5/0.8", true},  {"10/-20/1.5", false},
        {"10/x/1.5/0.8", false},   {"", false},
        {"10 -20 1.5 0.8", false}, {"10/-20/1.5/0.8/3", false},
        {"10/-20/1.5/", false},    {"1e2/-20/1.5/0.8", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Every row starts from the same pose, with values that no row's text contains, so a field
        // left alone can be told from one that was written.
        screen.set_local_position({1, 2, 3});
        screen.set_local_scale({4, 5, 6});
        Pelto_Statics::transform_screen = c.text;
        funcs.reset_screen_transform(screen);
        if (!c.moves) {
            // The first and the last of the four fields are checked, so a text that fails at a
            // later number must not have moved x already.
            EXPECT_EQ(screen.local_position().x, 1.0f);
            EXPECT_EQ(screen.local_scale().z, 6.0f);
            continue;
        }
        EXPECT_EQ(screen.local_position().y, -20.0f);
        EXPECT_EQ(screen.local_position().z, 3.0f) << "z stays";
        EXPECT_EQ(screen.local_scale().x, 1.5f);
        EXPECT_EQ(screen.local_scale().y, 5.0f) << "scale y stays";
        EXPECT_EQ(screen.local_scale().z, 0.8f);
    }
    // Position x is checked apart from the loop because the two moving rows give it different
    // texts, 10 and 1e2.
    Pelto_Statics::transform_screen = "10/-20/1.5/0.8";
    funcs.reset_screen_transform(screen);
    EXPECT_EQ(screen.local_position().x, 10.0f);
}

}  // namespace
