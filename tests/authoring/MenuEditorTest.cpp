// The category menu editor: the menu text read into rows and written back (12 and 35 rows,
// empty rows, trims, "true" with blanks, a text without "@", short rows), what a save refuses,
// the exclusive language toggles and the settling delay, and against the real makers' server a
// saved menu that the English catalogue's menu reader then reads and orders as edited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "authoring/SceneManager_menuEditor.h"
#include "authoring/SubFuncs_menuEditor.h"
#include "authoring/menuEditor_oneLine_manager.h"
#include "clips/One_edited_menu_infos.h"
#include "clips/Showing_menuInfo_manager.h"
#include "tests/authoring/ToolTestSupport.h"

namespace {

using Sub = SubFuncs_menuEditor;
using Row = Sub::Row;
using tooltest::kEnglishSite;

// Two rows give "c0#Title 0#0#false@c1#Title 1#1#false". The weight is the last digit of the row
// number, which keeps it from 0 to 9 and so within what a save accepts.
std::string rows_text(int count, const std::string& prefix = "c") {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += fmt::format("{}{}{}#Title {}#{}#false", i > 0 ? "@" : "", prefix, i, i, i % 10);
    return text;
}

// Each row starts with "@", so the result can be put straight after a text that already has rows.
std::string empty_rows(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "@###false";
    return text;
}

TEST(MenuText, RowsReadAsSplitWithBlanksAroundTrueAndShortRowsPadded) {
    // Seven rows, each with its own irregularity. " show # Shows #2#  true  " keeps the blanks
    // after "show" and "Shows" but loses those before them, while the flag is compared with the
    // blanks on both sides removed. "x#only" lacks its last two fields and gets an empty weight
    // and a flag that is off.
    const std::vector<Row> rows = Sub::read_rows(
        "drama#Drama#3#true@ show # Shows #2#  true  "
        "@###false@x#only@alone@c#t#1#TRUE@d#t#1#trueish");
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], (Row{"drama", "Drama", "3", true}));
    EXPECT_EQ(rows[1], (Row{"show ", "Shows ", "2", true})) << "leading blanks go, inner ones stay";
    EXPECT_EQ(rows[2], (Row{"", "", "", false}));
    EXPECT_EQ(rows[3], (Row{"x", "only", "", false}));
    EXPECT_EQ(rows[4], (Row{"alone", "", "", false}));
    EXPECT_FALSE(rows[5].is_latest) << "only \"true\" itself";
    EXPECT_FALSE(rows[6].is_latest);
    // A text without "@" is one row; one without "#" either is that row's code.
    EXPECT_EQ(Sub::read_rows("hls#Ode to Joy#1#true"),
              (std::vector<Row>{{"hls", "Ode to Joy", "1", true}}));
    // Unlike in the row "show " above, the blank after the code goes here together with the line
    // end, since both stand at the end of the whole text.
    EXPECT_EQ(Sub::read_rows(" hls \r\n"), (std::vector<Row>{{"hls", "", "", false}}));
    // The three bytes are the UTF-8 byte order mark, which must not become part of the first code.
    // The "h" after them is no hex digit, so the last escape ends where it should.
    EXPECT_EQ(Sub::read_rows("\xEF\xBB\xBFhls#A#1#false")[0].code, "hls");
    // Reading has no limit at thirty, which lets the editor notice a menu that is too long for its
    // rows.
    EXPECT_EQ(Sub::read_rows(rows_text(35)).size(), 35u);
}

TEST(MenuText, WrittenRowsAreTrimmedJoinedByAtAndEmptyOnesAreThreeHashesAndFalse) {
    // Thirty rows with two filled in, so the written text ends in twenty-eight empty ones.
    std::vector<Row> rows(Sub::kRowCount);
    rows[0] = {" drama ", "  Drama", "3 ", true};
    rows[1] = {"hls", "Ode to Joy", "-11", false};
    const std::string text = Sub::menu_text(rows);
    EXPECT_EQ(text, "drama#Drama#3#true@hls#Ode to Joy#-11#false" + empty_rows(28));
    // What the editor writes it reads back, and the catalogue's reader takes its entries.
    std::vector<Row> again = Sub::read_rows(text);
    ASSERT_EQ(again.size(), 30u);
    EXPECT_EQ(again[0], (Row{"drama", "Drama", "3", true}));
    const auto entries = Showing_menuInfo_manager::read_menu(text);
    // The catalogue's reader drops the empty rows and sorts by weight, so "hls" with -11 comes
    // before "drama" with 3, the reverse of the order written.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->code, "hls");
    EXPECT_EQ(entries[1]->code, "drama");
    EXPECT_TRUE(entries[1]->is_order_by_latest);
}

TEST(MenuText, ASaveRefusesSeparatorsAndWeightsTheReaderCannotOrder) {
    struct Case {
        Row row;
        bool saved;
    };
    // Whole weights from -11 to 10 are accepted, and the cases stand on both sides of each limit.
    // A row of blanks counts as empty and needs no weight, but a separator in any of the three
    // fields is refused, even when the rest of the row is empty.
    const Case cases[] = {
        {{"", "", "", false}, true},       {{" ", "  ", " ", false}, true},
        {{"a", "A", "1", false}, true},    {{"a", "A", " -11 ", true}, true},
        {{"a", "A", "10", false}, true},   {{"a", "A", "11", false}, false},
        {{"a", "A", "-12", false}, false}, {{"a", "A", "abc", false}, false},
        {{"a", "A", "1.5", false}, false}, {{"a", "A", "", false}, false},
        {{"", "", "", true}, false},  // a row that holds something needs its weight
        {{"a#b", "A", "1", false}, false}, {{"a", "A@B", "1", false}, false},
        {{"a", "A", "1#", false}, false},  {{"", "", "#", false}, false},
    };
    for (const Case& c : cases) {
        // The number passed here is the one the message shows, so the caller has to count rows
        // from one.
        const auto problem = Sub::check_row(c.row, 7);
        EXPECT_EQ(!problem.has_value(), c.saved)
            << c.row.code << "|" << c.row.title << "|" << c.row.weight;
        if (problem) {
            EXPECT_EQ(problem->rfind("7번째 줄: ", 0), 0u) << *problem;
        }
    }
}

class MenuEditorScene : public tooltest::ToolTest {
  protected:
    MenuEditorScene() { open("menu_editor"); }

    // The manager and the row functions are two components of the same scene object.
    SceneManager_menuEditor& manager() {
        return component<SceneManager_menuEditor>("0_SceneManager");
    }
    Sub& sub() { return component<Sub>("0_SceneManager"); }
    // Runs a little past the settling delay, so that the time is surely over when the test goes
    // on.
    void settle() { testkit::run_for(engine_, SceneManager_menuEditor::kReadySeconds + 0.05); }
    ::testing::AssertionResult tap(const std::string& button) {
        return tap_and_wait(button, "loading_obj");
    }
    ::testing::AssertionResult load() {
        // The delay has to be over first, because a toggle changed before that does not bring up
        // the load button. English is tapped only when it is off: a second tap would switch it off
        // and hide the button again.
        settle();
        if (!manager().toggle_vesk_en->value())
            if (auto tapped = drive("tap Toggle_English\n"); !tapped) return tapped;
        return tap("load_btn");
    }
    // Without a field this is the row itself; path(3, "input_code") ends in
    // "linelist_3/input_code".
    static std::string path(int i, const char* field = nullptr) {
        std::string p = fmt::format("UI Root/centerUIs/rows_view/content/linelist_{}", i);
        return field != nullptr ? p + "/" + field : p;
    }
    std::string row(int i, const char* field) {
        return component<widgets::TextInput>(path(i, field)).value();
    }
    bool latest(int i) {
        return component<widgets::Toggle>(path(i, "is_latest_order_toggle")).value();
    }
    // Types into a field of row i, as the driver's "type" does.
    ::testing::AssertionResult type(int i, const char* field, const std::string& text) {
        // The text is put in quotes so that blanks at its ends, as in " itv ", belong to what is
        // typed.
        return drive(fmt::format("type \"{}\" \"{}\"\n", path(i, field), text));
    }
    // Puts a menu on the server without the editor, so it has to come before the load that is to
    // read it.
    void put_menu(const std::string& text) {
        post(kEnglishSite, "update_menu.php",
             {{"pw", testkit::kUrlPw}, {"content", text}, {"admin_token", testkit::kAdminToken}});
    }
    // Reads the file the server keeps, so a check of a save does not depend on the editor's own
    // reading.
    std::string menu_on_server() {
        return testkit::read_all(seed_.root / "main" / "vesk_chinese_eng" / "public" /
                                 "menu_edited.txt");
    }
};

TEST_F(MenuEditorScene, TheTogglesAreExclusiveAndTheLoadButtonShowsWhileOneIsOn) {
    EXPECT_FALSE(manager().toggle_vesk_kr->value());
    EXPECT_FALSE(manager().toggle_vesk_en->value());
    EXPECT_FALSE(shown("load_btn"));
    // Before the scene has settled a change is not the user's: nothing follows from it.
    ASSERT_TRUE(drive("tap Toggle_English\n"));
    EXPECT_FALSE(manager().ready());
    EXPECT_FALSE(shown("load_btn"));
    // Switches English off again while changes still have no effect, so both toggles are off when
    // the scene settles and the next tap starts from a known state.
    ASSERT_TRUE(drive("tap Toggle_English\n"));
    settle();
    EXPECT_TRUE(manager().ready());

    ASSERT_TRUE(drive("tap Toggle_Korean\n"));
    EXPECT_TRUE(shown("load_btn"));
    ASSERT_TRUE(drive("tap Toggle_English\n"));
    EXPECT_FALSE(manager().toggle_vesk_kr->value()) << "switching English on switches Korean off";
    EXPECT_TRUE(manager().toggle_vesk_en->value());
    EXPECT_TRUE(shown("load_btn"));
    // Tapping the toggle that is on leaves none on, so the load button goes and Korean does not
    // come back.
    ASSERT_TRUE(drive("tap Toggle_English\n"));
    EXPECT_FALSE(shown("load_btn"));
    EXPECT_FALSE(manager().toggle_vesk_kr->value());
}

TEST_F(MenuEditorScene, ALoadFillsThirtyRowsAndOnlyThenShowsTheSaveButton) {
    EXPECT_FALSE(shown("IEnum_onClick_save"));
    EXPECT_FALSE(shown("centerUIs"));
    ASSERT_TRUE(load());
    EXPECT_FALSE(sub().is_error);
    EXPECT_TRUE(shown("IEnum_onClick_save"));
    EXPECT_FALSE(shown("oneline_list_prefab"));
    ASSERT_TRUE(sub().one_line_lists);
    EXPECT_EQ(sub().one_line_lists->size(), 30u);
    EXPECT_EQ(row(0, "input_code"), "hls");
    EXPECT_EQ(row(0, "input_title"), "Ode to Joy");
    EXPECT_EQ(row(1, "input_weight"), "2");
    EXPECT_TRUE(latest(2));
    EXPECT_EQ(row(3, "input_code"), "");
    // Positions grow upwards, so the last row lies twenty-nine gaps below the first.
    EXPECT_EQ(object(path(29)).local_position().y,
              object(path(0)).local_position().y - 29 * Sub::kRowGap);
    EXPECT_EQ(text("label_state"), "");
    // The rows are numbered from 0 to 29, so there must be none at 30.
    EXPECT_EQ(engine::resolve_object_path(engine_, path(30)), nullptr);

    // A second load replaces the rows instead of adding to them.
    ASSERT_TRUE(tap("load_btn"));
    int rows = 0;
    // Counts by the start of the name, so that other children of the content object do not matter.
    for (const engine::GameObject* o : object("UI Root/centerUIs/rows_view/content").children())
        rows += o->name().starts_with("linelist_") ? 1 : 0;
    EXPECT_EQ(rows, 30);
}

TEST_F(MenuEditorScene, ASavedMenuIsTheMenuTheEnglishCatalogueReadsAndOrders) {
    ASSERT_TRUE(load());
    ASSERT_TRUE(type(1, "input_weight", "0"));    // Home with Kids first
    ASSERT_TRUE(type(3, "input_code", " itv "));  // a new row, blanks around
    ASSERT_TRUE(type(3, "input_title", "Talks"));
    ASSERT_TRUE(type(3, "input_weight", "2"));
    ASSERT_TRUE(drive("tap \"" + path(3, "is_latest_order_toggle") + "\"\n"));
    ASSERT_TRUE(tap("IEnum_onClick_save"));
    EXPECT_FALSE(sub().is_error) << sub().message;
    EXPECT_EQ(text("label_state"), "저장했습니다.");
    // Rows 0 and 2 are as loaded, row 1 has its new weight and row 3 is written without the blanks
    // typed around its code. Four filled rows and twenty-six empty ones make thirty.
    EXPECT_EQ(menu_on_server(),
              "hls#Ode to Joy#1#false@jyen#Home with Kids#0#false@_0#Latest Contents#3#true@"
              "itv#Talks#2#true" +
                  empty_rows(26));
    EXPECT_EQ(row(3, "input_code"), "itv") << "the rows show the menu as the server holds it";

    // The English catalogue: its menu reader, then its re-scoring over the phones' list.
    vesk_Statics::final_lANG_MODE = vesk_Statics::LANG_MODE::ENG;
    // The language is set before the reader fetches, and the phones' list before the re-scoring,
    // since each step works on what was set just before it.
    auto& reader = engine_.create_object("0_SceneManager_main").add<Showing_menuInfo_manager>();
    const engine::RoutineId fetch = reader.start_routine(reader.IEnum_get_menuList());
    ASSERT_TRUE(uploadtest::frames_until(engine_, [&] { return !reader.routine_running(fetch); }));
    ASSERT_FALSE(reader.is_error);
    vesk_Statics::total_listDataSet = phones_catalogue(kEnglishSite);
    reader.re_scoring_menuList_by_uploadDATE();
    std::vector<std::string> order;
    for (const auto& entry : *vesk_Statics::edited_menu_info_list)
        order.push_back(entry->code + "/" + entry->title);
    // The order follows the weights 0, 1, 2 and 3 and not the places of the rows, and the empty
    // rows are gone.
    EXPECT_EQ(order, (std::vector<std::string>{"jyen/Home with Kids", "hls/Ode to Joy", "itv/Talks",
                                               "_0/Latest Contents"}));
}

TEST_F(MenuEditorScene, AMenuOfTwelveRowsLeavesTheRestEmptyAndSavesThemEmpty) {
    put_menu(rows_text(12));
    ASSERT_TRUE(load());
    EXPECT_EQ(row(11, "input_code"), "c11");
    EXPECT_EQ(row(12, "input_code"), "");
    EXPECT_EQ(text("label_state"), "");
    ASSERT_TRUE(tap("IEnum_onClick_save"));
    // The twelve rows come back unchanged and eighteen empty ones fill the menu up to thirty.
    EXPECT_EQ(menu_on_server(), rows_text(12) + empty_rows(18));
}

TEST_F(MenuEditorScene, AMenuOfThirtyFiveRowsWarnsThatASaveKeepsOnlyThirty) {
    put_menu(rows_text(35));
    ASSERT_TRUE(load());
    // The count is that of the text received, not of the rows shown, and the warning takes its
    // number from it.
    EXPECT_EQ(sub().loaded_row_count, 35);
    EXPECT_EQ(row(29, "input_code"), "c29");
    EXPECT_NE(text("label_state").find("35줄"), std::string::npos) << text("label_state");
    ASSERT_TRUE(tap("IEnum_onClick_save"));
    // The rows c30 to c34 are lost with this save, which is what the warning announced.
    EXPECT_EQ(menu_on_server(), rows_text(30));
}

TEST_F(MenuEditorScene, ASaveWithARowItCannotWriteSendsNothing) {
    ASSERT_TRUE(load());
    const std::string before = menu_on_server();
    // The first pair fails by its title alone, the second by its weight alone and the third by
    // both. Row 4 is empty in the loaded menu, and the message calls it the fifth because it
    // counts from one.
    const std::pair<const char*, const char*> rows[] = {{"A#B", "1"}, {"AB", "12"}, {"A@", "x"}};
    for (const auto& [title, weight] : rows) {
        ASSERT_TRUE(type(4, "input_title", title));
        ASSERT_TRUE(type(4, "input_weight", weight));
        ASSERT_TRUE(tap("IEnum_onClick_save"));
        EXPECT_TRUE(sub().is_error) << title << " " << weight;
        EXPECT_EQ(text("label_state").rfind("5번째 줄: ", 0), 0u) << text("label_state");
        EXPECT_EQ(menu_on_server(), before);
    }
}

TEST_F(MenuEditorScene, ASaveTheServerRefusesFailsAndKeepsTheRowsAsTyped) {
    ASSERT_TRUE(load());
    base::Settings s = server_.settings();
    // The token is changed after the load, so only the save meets the refusal.
    s.set("admin_token", "not-the-token");
    settings_.install(s);
    const std::string before = menu_on_server();
    ASSERT_TRUE(type(0, "input_title", "Changed"));
    ASSERT_TRUE(tap("IEnum_onClick_save"));
    EXPECT_TRUE(sub().is_error);
    EXPECT_EQ(text("label_state").rfind("저장하지 못했습니다 (HTTP 403", 0), 0u)
        << text("label_state");
    // A save that succeeds shows the rows as the server holds them; after a refusal the typed text
    // must stay, so that it can be sent again.
    EXPECT_EQ(row(0, "input_title"), "Changed");
    EXPECT_EQ(menu_on_server(), before);
}

TEST_F(MenuEditorScene, AFailedLoadSaysSoAndLeavesTheRowsAsTheyWere) {
    // This first load must succeed, so that there are rows and a save button for the failed one to
    // leave alone.
    ASSERT_TRUE(load());
    ASSERT_TRUE(type(0, "input_title", "Typed"));
    base::Settings s = server_.settings();
    s.set("main_host", testkit::kNoServer);
    settings_.install(s);
    ASSERT_TRUE(tap("load_btn"));
    EXPECT_TRUE(sub().is_error);
    EXPECT_EQ(text("label_state").rfind("메뉴를 받지 못했습니다", 0), 0u) << text("label_state");
    EXPECT_EQ(row(0, "input_title"), "Typed");
    EXPECT_TRUE(shown("IEnum_onClick_save"));
}

TEST_F(MenuEditorScene, TheCloseButtonAndBackLeaveForTheHub) {
    ASSERT_TRUE(drive("tap onClick_x\nframes 2\nexpect scene Suppoter_main\n"));
    // The close button has left the editor, so it is opened again to try the key from the same
    // start.
    open("menu_editor");
    ASSERT_TRUE(drive("key Escape\nframes 2\nexpect scene Suppoter_main\n"));
}

}  // namespace
