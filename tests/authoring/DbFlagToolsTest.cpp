// The database flag tools: the name list of the flag panel, adding and taking out the
// new-player mark (the "♨ " form too), one post per record of a code, the marker screen's length
// rule, and against the real makers' server a test mark that hides a clip from the phones' list
// until it is cleared, a new-player mark that lets a test clip through, and a mark edit that
// starts from the row the server holds now rather than from the cached list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "authoring/DB_updator_manager.h"
#include "authoring/DB_updator_subFuncs.h"
#include "authoring/SceneManager_makeToTest.h"
#include "clips/vesk_ListDataSet.h"
#include "tests/authoring/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Sub = DB_updator_subFuncs;
using Names = std::vector<std::string>;
using tooltest::kKoreanTestSite;
using tooltest::Records;

// The six parts of this text are joined by the same "♨" that sets off a mark, so an exact
// comparison with it shows that an edit left the clip's own parts alone.
const std::string kRaw = "제목♨드라마/x_1/a, b♨https://x♨2:x♨a/b/c♨1:24";
const std::string kMark = "CAN_PLAY_WITH_NEW_PLUGIN";

std::shared_ptr<vesk_ListDataSet> clip(const std::string& code, const std::string& raw,
                                       bool error = false) {
    auto r = std::make_shared<vesk_ListDataSet>();
    r->common_fileName = code;
    r->raw_subtitle = raw;
    r->is_having_error = error;
    return r;
}

TEST(FlagNames, TheInputSplitsAtCommasIntoTrimmedNamesAndEmptyOnesAreRefused) {
    struct Case {
        const char* input;
        bool is_list;
        Names names;
        int refused;
    };
    // Each piece that is empty after trimming counts as refused. "a,,b, ,": splits into "a", "",
    // "b", " " and "", which gives two names and three refusals. A lone comma is still a list,
    // with no names and two refusals, while an input of blanks alone is no list.
    const Case cases[] = {
        {"a, b ,c", true, {"a", "b", "c"}, 0},
        {"hls01", true, {"hls01"}, 0},
        {"  hls01  ", true, {"hls01"}, 0},
        {"a,,b, ,", true, {"a", "b"}, 3},
        {",", true, {}, 2},
        {"", false, {}, 0},
        {"   ", false, {}, 0},
    };
    for (const Case& c : cases) {
        const auto list = Sub::get_name_list(c.input);
        ASSERT_EQ(list.has_value(), c.is_list) << c.input;
        if (!list) continue;
        EXPECT_EQ(list->names, c.names) << c.input;
        EXPECT_EQ(list->refused, c.refused) << c.input;
    }
}

class FlagMarks : public ::testing::Test {
  protected:
    testkit::StaticsReset statics_;
    Sub sub_;
};

TEST_F(FlagMarks, AddingAppendsTheMarkAndRemovingTakesOutBothForms) {
    const auto plain = clip("a", kRaw);
    EXPECT_FALSE(sub_.is_recording_PLAY_WITH_NEW_PLUGIN(*plain));
    EXPECT_EQ(sub_.get_new_rawSubtitle_CAN_PLAY(*plain), kRaw + "♨" + kMark);
    const auto marked = clip("a", kRaw + "♨" + kMark);
    EXPECT_TRUE(sub_.is_recording_PLAY_WITH_NEW_PLUGIN(*marked));
    EXPECT_EQ(sub_.get_new_rawSubtitle_CANT_PLAY(*marked), kRaw);
    // The mark stands here twice, once after "♨ " and once after a plain "♨". Both must go
    // together with their separators, and the part between them must keep its own, which leaves a
    // single "♨other" at the end.
    const auto spaced = clip("a", kRaw + "♨ " + kMark + "♨other♨" + kMark);
    EXPECT_EQ(sub_.get_new_rawSubtitle_CANT_PLAY(*spaced), kRaw + "♨other");
}

TEST_F(FlagMarks, EveryRecordOfANamedCodeThatNeedsTheEditGivesOnePost) {
    // The records cover the reasons for leaving a row out. Code "a" stands twice with different
    // texts, "b" already has the mark, "c" is flagged as having an error, and "d" is a plain
    // record that counts only when it is named.
    const Sub::Records records = {clip("a", kRaw), clip("b", kRaw + "♨" + kMark), clip("a", "x"),
                                  clip("c", kRaw, true), clip("d", kRaw)};
    using Edits = std::vector<Sub::Edit>;
    // Both "a" records give a post, each built from its own text. "b" is left out because it has
    // the mark already, "c" because of its error flag, and "zz" because no record has that code.
    EXPECT_EQ(sub_.collect_mark_edits({"a", "b", "c", "zz"}, records, true),
              (Edits{{"a", kRaw + "♨" + kMark}, {"a", "x♨" + kMark}}));
    // Taking out works the other way round: "a" has no mark to lose, so only "b" gives a post, and
    // its text is the plain one again.
    EXPECT_EQ(sub_.collect_mark_edits({"b", "a"}, records, false), (Edits{{"b", kRaw}}));
    EXPECT_EQ(sub_.collect_mark_edits({"d", "a"}, records, true).front().first, "d")
        << "in the order of the names";
    // The blanks around the subtitle must be gone from the posted field, while the mark inside it
    // stays as it is.
    const auto form = Sub::raw_subtitle_form({"a", "  x♨" + kMark + " "}, "tok");
    ASSERT_EQ(form.size(), 4u);
    EXPECT_EQ(form[0].name + "=" + form[0].value, "filename=a");
    EXPECT_EQ(form[1].name, "pw");
    EXPECT_EQ(form[2].name + "=" + form[2].value, "raw_subtitles=x♨" + kMark);
    EXPECT_EQ(form[3].name + "=" + form[3].value, "admin_token=tok");
}

TEST(MarkerInput, ACodeIsTakenTrimmedOnlyWhenItIsLongerThanFourCharacters) {
    // The length is counted in characters after trimming, not in bytes. "가나다라" takes twelve bytes
    // in UTF-8 but is four characters, so it is refused, and " abcd " falls from six characters to
    // four.
    const std::pair<const char*, bool> cases[] = {
        {"abcd", false},   {"abcde", true},     {"     ", false},     {" abcd ", false},
        {" hls01 ", true}, {"가나다라", false}, {"가나다라마", true}, {"", false},
    };
    for (const auto& [input, ok] : cases)
        EXPECT_EQ(SceneManager_makeToTest::is_usable_input(input), ok) << "\"" << input << "\"";
}

class FlagToolsScene : public tooltest::ToolTest {
  protected:
    FlagToolsScene() { open("make_to_test"); }

    ::testing::AssertionResult tap(const std::string& button) {
        return tap_and_wait(button, "loadingObj");
    }
    bool phones_list(const std::string& code) {
        return find(phones_catalogue(kKoreanTestSite), code) != nullptr;
    }
    // A code without a row gives an empty string. The rows are held in a local because the pointer
    // from the search refers to one of them, and the text is copied out before they go.
    std::string raw_on_server(const std::string& code) {
        const Records rows = server_rows(kKoreanTestSite);
        const auto* r = find(rows, code);
        return r != nullptr ? r->raw_subtitle : "";
    }
    // Returns nothing because the ASSERT macros leave a function with a plain return.
    void open_panel() {
        ASSERT_TRUE(drive("tap onClick_open_updator\nframes 2\n"));
        ASSERT_TRUE(shown("db_updator_objs"));
    }
    std::string progress() { return text("UI Root/db_updator_objs/label_progree_update"); }
};

TEST_F(FlagToolsScene, TheMarkerHidesAClipFromThePhonesUntilItIsNormalAgain) {
    ASSERT_TRUE(phones_list("hls02"));
    ASSERT_TRUE(drive("type input hls02\n"));
    ASSERT_TRUE(tap("onClick_toTest"));
    EXPECT_EQ(text("label_result"), "반영된 갯수: 1");
    EXPECT_FALSE(phones_list("hls02"));
    ASSERT_TRUE(tap("onClick_toNormal"));
    EXPECT_TRUE(phones_list("hls02"));
    // The test mark is kept in the record's etc field, so going back to normal has to leave that
    // field empty.
    EXPECT_EQ(find(server_rows(kKoreanTestSite), "hls02")->etc, "");

    // Up to four characters, or blanks only: nothing is sent.
    for (const char* input : {"hls", "     "}) {
        ASSERT_TRUE(drive(std::string("type input \"") + input + "\"\ntap onClick_toTest\n"));
        EXPECT_FALSE(shown("loadingObj"));
        EXPECT_EQ(text("label_result").rfind("입력값 오류", 0), 0u);
    }
    EXPECT_TRUE(phones_list("hls02"));
}

TEST_F(FlagToolsScene, ThePanelMarksEachNamedClipWithItsProgressAndClearsTheMarksAgain) {
    open_panel();
    // Four pieces, one of them blank: three clips are updated and one empty name is reported as
    // skipped.
    ASSERT_TRUE(drive("type input_text hls01, ,hls02 , jyen01\n"));
    ASSERT_TRUE(tap("IEnum_onClick_update_toTEST"));
    EXPECT_EQ(progress(), "3/3 · 빈 이름 1개는 건너뜀");
    for (const char* code : {"hls01", "hls02", "jyen01"})
        EXPECT_FALSE(phones_list(code)) << code;
    // A clip that was not named stays on the phones' list, so the update reached no further than
    // the names.
    EXPECT_TRUE(phones_list("hls03"));
    // Nothing is typed again before this tap, so the codes must still be in the input after the
    // first update.
    ASSERT_TRUE(tap("IEnum_onClick_update_toNORMAL"));
    for (const char* code : {"hls01", "hls02", "jyen01"})
        EXPECT_TRUE(phones_list(code)) << code;
    // One code without a comma is a list of one.
    ASSERT_TRUE(drive("type input_text jyen02\n"));
    ASSERT_TRUE(tap("IEnum_onClick_update_toTEST"));
    EXPECT_EQ(progress(), "1/1");
    EXPECT_FALSE(phones_list("jyen02"));
    ASSERT_TRUE(drive("tap onClick_clear\n"));
    EXPECT_EQ(component<widgets::TextInput>("UI Root/db_updator_objs/input_text").value(), "");
    ASSERT_TRUE(tap("IEnum_onClick_update_toTEST"));
    EXPECT_EQ(progress(), "파일 코드를 입력하세요.");
    ASSERT_TRUE(drive("tap \"UI Root/db_updator_objs/onClick_x\"\n"));
    EXPECT_FALSE(shown("db_updator_objs"));
}

TEST_F(FlagToolsScene, TheNewPlayerMarkLetsATestClipThroughAndTakingItOutHidesItAgain) {
    // The clip has to start out hidden, otherwise finding it in the list after the edit would
    // prove nothing.
    ASSERT_FALSE(phones_list("testhidden01"));
    open_panel();
    ASSERT_TRUE(drive("type input_text testhidden01\n"));
    ASSERT_TRUE(tap("onClick_update_to_PLAY_WITH_NEW_PLUGIN"));
    EXPECT_EQ(progress(), "바뀐 클립 1개");
    EXPECT_TRUE(phones_list("testhidden01"));
    // Adding it again changes nothing.
    ASSERT_TRUE(tap("onClick_update_to_PLAY_WITH_NEW_PLUGIN"));
    // The count is of clips changed, not of clips named: a clip that already has the mark gives no
    // edit.
    EXPECT_EQ(progress(), "바뀐 클립 0개");
    ASSERT_TRUE(tap("onClick_remove_to_PLAY_WITH_NEW_PLUGIN"));
    EXPECT_FALSE(phones_list("testhidden01"));
    EXPECT_EQ(raw_on_server("testhidden01").find(kMark), std::string::npos);
}

TEST_F(FlagToolsScene, AMarkEditStartsFromTheServersRowNotTheCachedOne) {
    // The cached list holds an older raw subtitle of hls02 than the server now does.
    const std::string server_raw = raw_on_server("hls02");
    // Three states of the subtitle are told apart below: the seed's text, this one, which ends up
    // in the cache, and one with a further part that only the server holds.
    const std::string newer = server_raw + "♨OTHER_MARK";
    post(kKoreanTestSite, "Update_rawSubtitle.php",
         {{"filename", "hls02"},
          {"pw", testkit::kUrlPw},
          {"raw_subtitles", newer},
          {"admin_token", testkit::kAdminToken}});
    // The cache is filled from the server's reply between the two posts. Written after the second
    // post, it would hold the same text as the server and the test could not tell the two sources
    // apart.
    const fs::path cache =
        fs::path(engine_.folders().persistent_data()) / "download" / "contentList.wux";
    testkit::write_all(
        cache, post(kKoreanTestSite, "get_vesk_content_list.php", {{"pw", testkit::kUrlPw}}));
    post(kKoreanTestSite, "Update_rawSubtitle.php",
         {{"filename", "hls02"},
          {"pw", testkit::kUrlPw},
          {"raw_subtitles", newer + "♨NEWEST"},
          {"admin_token", testkit::kAdminToken}});
    open_panel();
    ASSERT_TRUE(vesk_Statics::listDataSets_toCheck_url) << "the panel reads the cached list";
    // Confirms that the panel really works with the older text, which gives the last check its
    // meaning.
    EXPECT_EQ(find(*vesk_Statics::listDataSets_toCheck_url, "hls02")->raw_subtitle, newer);
    ASSERT_TRUE(drive("type input_text hls02\n"));
    ASSERT_TRUE(tap("onClick_update_to_PLAY_WITH_NEW_PLUGIN"));
    // An edit built on the cached row would write the text without "♨NEWEST" and so undo the
    // second post.
    EXPECT_EQ(raw_on_server("hls02"), newer + "♨NEWEST♨" + kMark);
}

TEST_F(FlagToolsScene, ARefusedWriteOrAMissingListIsSaid) {
    open_panel();
    base::Settings s = server_.settings();
    s.set("admin_token", "not-the-token");
    settings_.install(s);
    ASSERT_TRUE(drive("type input_text hls01,hls02\n"));
    ASSERT_TRUE(tap("IEnum_onClick_update_toTEST"));
    // The first refusal does not stop the run: both names are tried and both are counted as
    // failed.
    EXPECT_EQ(progress().rfind("2/2 · 실패 2개", 0), 0u) << progress();
    EXPECT_TRUE(phones_list("hls01"));
    ASSERT_TRUE(drive("type input hls01\n"));
    ASSERT_TRUE(tap("onClick_toTest"));
    EXPECT_EQ(text("label_result").rfind("서버가 받지 않았습니다 (HTTP 403", 0), 0u)
        << text("label_result");

    // The same settings object is used again, so the wrong token is still in it and the host is
    // now out of reach as well. A mark edit fetches the server's list first, so it ends before
    // there is anything to write.
    s.set("main_host", testkit::kNoServer);
    settings_.install(s);
    ASSERT_TRUE(tap("onClick_update_to_PLAY_WITH_NEW_PLUGIN"));
    EXPECT_EQ(progress().rfind("서버의 목록을 받지 못해 아무것도 바꾸지 않았습니다", 0), 0u)
        << progress();
}

TEST_F(FlagToolsScene, BackClosesThePanelFirstThenLeavesForTheHub) {
    open_panel();
    // The scene is checked after the first key press, which shows that one press does not close
    // the panel and leave the tool at once.
    ASSERT_TRUE(drive("key Escape\nframes 2\nexpect scene make_to_test\n"));
    EXPECT_FALSE(shown("db_updator_objs"));
    ASSERT_TRUE(drive("key Escape\nframes 2\nexpect scene main_support\n"));
}

}  // namespace
