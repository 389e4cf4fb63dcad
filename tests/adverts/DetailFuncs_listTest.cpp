// The advert list's companion: orders and filters, the makers' PC catalogue, and the history
// operations that delete packages.
#include "adverts/DetailFuncs_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "adverts/StudyHistory_Manager.h"
#include "core/ObjectHelper.h"
#include "core/scenes/OneButtonPopups.h"
#include "core/scenes/TwoButtonPopups.h"
#include "platform/base/Log.h"
#include "tests/core/PopupTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Undeletable.h"

namespace fs = std::filesystem;

namespace {

using Level = ListDataSet::Level;
using Records = DetailFuncs_list::Records;

// Builds a record with its key in common_fileName. The defaults put records on the same level, day
// and score, so a test that sets one field compares records that tie on the others.
Pelto_Statics::Record advert(const std::string& key, Level level = Level::LEVEL1,
                             const char* day = "20240101", std::int32_t score = 0) {
    auto record = std::make_shared<ListDataSet>();
    record->common_fileName = key;
    record->level = level;
    record->uploadTime = ListDataSet::str_date_to_dateTime(day);
    record->score_by_tavi = score;
    return record;
}
// Reduces a list to its keys in list order, so one comparison checks both membership and order.
// Each entry is dereferenced, so none may be null.
std::vector<std::string> keys_of(const Records& records) {
    std::vector<std::string> keys;
    for (const auto& r : records)
        keys.push_back(r->common_fileName);
    return keys;
}

// Points the static paths into a temporary folder and builds a small list scene holding just the
// two popups and the companion. Deletions therefore act on real files, and a reload can be counted
// without the rest of the list.
class DetailFuncsList : public popuptest::PopupTest {
  protected:
    DetailFuncsList() {
        Pelto_Statics::local_parent_path = dir_.path().string();
        Pelto_Statics::local_download_path = (dir_.path() / "download").string();
        Pelto_Statics::local_contents_path = (dir_.path() / "download/contents").string();
        // The list scene as the history operations see it: its popups and the companion.
        engine_.register_scene("1_List", [this](engine::Engine& e) {
            // The builder runs again on each reload, so the root left from the previous load is
            // cleared before the popups are placed.
            ui_root_ = nullptr;
            auto& one = place(popup_templates::one_button_popup());
            auto& two = place(popup_templates::two_button_popup());
            auto& companion = e.create_object("0_SceneManager").add<DetailFuncs_list>();
            companion.oneBtn_popup = one.get<OneBtn_popupManager>();
            companion.twoBtn_popup = two.get<TwoBtn_popupManager>();
            // Stands at 1 once the constructor is done, so a test that causes one reload expects
            // 2.
            ++loads_;
        });
        engine_.load_scene("1_List");
        frames(1);
    }
    // Looked up by name at each call instead of being stored, because a reload creates a new
    // companion and a new pair of popups.
    DetailFuncs_list& list() { return *engine_.find("0_SceneManager")->get<DetailFuncs_list>(); }
    OneBtn_popupManager& one_button() {
        return *engine_.find("oneBtn_popup")->get<OneBtn_popupManager>();
    }
    TwoBtn_popupManager& two_button() {
        return *engine_.find("twoBtn_popup")->get<TwoBtn_popupManager>();
    }
    // Sets up both things a deletion has to undo: the history entry and a package folder named
    // after the key with a file in it.
    void studied(const std::string& key) {
        history_.register_to_history(key);
        dir_write("download/contents/" + key + "/" + key + ".mp4");
    }
    // Creates the parent folders first, since opening a stream does not create them. The stream is
    // a temporary, so the file is closed when the statement ends.
    void dir_write(const std::string& relative) {
        const fs::path file = dir_.path() / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
    // Looks for the package folder itself and not the mp4, so a deletion that emptied the folder
    // but left it in place would still count as existing.
    bool package_exists(const std::string& key) const {
        return fs::exists(dir_.path() / "download/contents" / key);
    }

    // A separate object from whatever the companion uses. The two agree because the history lives
    // in the preference store and not in the manager.
    StudyHistory_Manager history_;
    int loads_ = 0;
};

// The keys apply in turn: level 1 to 3 with ERROR behind them, then the later upload, then the
// higher score, then the original order. A lower key never outweighs a higher one: score 5000 on 1
// January loses to score 0 on 2 January. With dont_care_time only the score counts, so scores 3,
// 5, 7, 3 come out as 7, 5, 3, 3, with the ERROR record first and the two threes in list order.
TEST_F(DetailFuncsList, TheOrderingTable) {
    const struct {
        const char* why;
        std::vector<Pelto_Statics::Record> records;
        bool dont_care_time;
        std::vector<std::string> order;
    } cases[] = {
        {"levels first, whatever the dates",
         {advert("l3", Level::LEVEL3, "20181231"), advert("l2", Level::LEVEL2, "20200101"),
          advert("l1", Level::LEVEL1, "20190315")},
         false,
         {"l1", "l2", "l3"}},
        {"ERROR last, also behind level 3 of an old date",
         {advert("err", Level::ERROR, "20991231", 999), advert("l3", Level::LEVEL3, "19000101")},
         false,
         {"l3", "err"}},
        {"latest upload first within a level",
         {advert("old", Level::LEVEL2, "20190101"), advert("new", Level::LEVEL2, "20240101")},
         false,
         {"new", "old"}},
        {"higher score first on the same day",
         {advert("s3", Level::LEVEL2, "20240101", 3), advert("s5", Level::LEVEL2, "20240101", 5)},
         false,
         {"s5", "s3"}},
        {"a score of 5000 never beats a later day",
         {advert("big", Level::LEVEL2, "20240101", 5000),
          advert("later", Level::LEVEL2, "20240102")},
         false,
         {"later", "big"}},
        {"a negative score stays below zero on its day",
         {advert("neg", Level::LEVEL2, "20240101", -1), advert("zero", Level::LEVEL2, "20240101")},
         false,
         {"zero", "neg"}},
        {"unreadable dates sort below real ones",
         {advert("bad", Level::LEVEL1, "2024"), advert("real", Level::LEVEL1, "19890101")},
         false,
         {"real", "bad"}},
        {"ties keep the list order",
         {advert("first", Level::LEVEL2, "20240101", 4),
          advert("second", Level::LEVEL2, "20240101", 4),
          advert("third", Level::LEVEL2, "20240101", 4)},
         false,
         {"first", "second", "third"}},
        {"dont_care_time: score alone",
         {advert("s3", Level::LEVEL1, "20240101", 3), advert("s5", Level::LEVEL3, "19990101", 5),
          advert("err7", Level::ERROR, "2", 7), advert("s3b", Level::LEVEL2, "20240101", 3)},
         true,
         {"err7", "s5", "s3", "s3b"}},
        {"an empty list", {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The table is const and the call sorts the vector it is given, so each case works on a
        // copy. Only the pointers are copied; the records stay shared with the table.
        Records records = c.records;
        Records& same = list().reorder_by_time_and_level(records, c.dont_care_time);
        EXPECT_EQ(&same, &records) << "in place";
        EXPECT_EQ(keys_of(records), c.order);
    }
}

TEST_F(DetailFuncsList, LevelAndNewnessFilters) {
    const Records records{advert("a", Level::LEVEL2), advert("b", Level::LEVEL1),
                          advert("c", Level::LEVEL2), advert("d", Level::ERROR)};
    // The capture has to exist before the filter runs, because the message checked below is
    // written during that call.
    base::LogCapture log;
    EXPECT_EQ(keys_of(list().get_list_byLevel(records, Level::LEVEL2)),
              (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(log.contains("2!!!"));
    // A level without adverts gives an empty list, not an error.
    EXPECT_TRUE(list().get_list_byLevel(records, Level::LEVEL3).empty());
    EXPECT_EQ(keys_of(list().arrayList_to_listDataSet(records)), keys_of(records));

    // With the clock fixed, the ages below are exact multiples of 24 hours and the boundary case
    // cannot drift while the test runs.
    const auto now = *base::DateTime::from_fields(2024, 4, 30, 10, 0, 0);
    base::DateTime::set_fixed_now_for_tests(now);
    const auto at = [&](int days_ago) {
        auto r = advert("ago" + std::to_string(days_ago));
        // Replaces the day set by advert() with a full time, so at(30) is 30 times 24 hours before
        // now to the second.
        r->uploadTime = *now.plus(-std::chrono::hours(24) * days_ago);
        return r;
    };
    // The limit is exclusive: 29 days is still new and exactly 30 is not. The survivors keep the
    // order of the input, so ago29 stands before ago0.
    EXPECT_EQ(keys_of(list().get_new_listOnly({at(31), at(29), at(0), at(30)})),
              (std::vector<std::string>{"ago29", "ago0"}));
    // The limit is read at each call, so raising it to 40 lets the 31-day-old advert in while 41
    // days stays out.
    Pelto_Statics::new_gap_days = 40;
    EXPECT_EQ(keys_of(list().get_new_listOnly({at(31), at(41)})),
              std::vector<std::string>{"ago31"});
    // The fixed time is global to the process and would otherwise carry over into later tests.
    base::DateTime::set_fixed_now_for_tests(std::nullopt);
}

// Follows the load from folder to records: pick the .wux files, parse each one, split title and
// subtitle into fields, then keep the result in listDataSet_raw, which answers later calls without
// reading the folder.
TEST_F(DetailFuncsList, ThePcCatalogueComesFromTheScriptFolderOncePerRun) {
    Pelto_Statics::pc_wux_path = (dir_.path() / "Script").string() + "/";
    // This call also creates the Script folder, which study() below relies on because it creates
    // no folders itself.
    dir_write("Script/sub.wux/ignored.wux");  // a folder named like a study file
    const auto study = [&](const std::string& name, const std::string& text) {
        const fs::path file = dir_.path() / "Script" / name;
        std::ofstream(file) << text;
    };
    // The title is trimmed before it is split: level 2, name ad_tea, 7 sentences. The subtitle is
    // cut after the closing bracket.
    study("b.wux",
          R"({"title":" 2_ad_tea_7 ","subtitle":"[녹차 광고] 향긋한 녹차","section_1":"{}"})");
    study("a.wux", R"({"title":"1_ad_milk_4","subtitle":"[우유] 아침"})");
    // The extension is compared with its case, so c.WUX is not a study file although its content
    // is valid. The next file fails because its last extension is .bak.
    study("c.WUX", R"({"title":"3_caps_1","subtitle":"[x] y"})");
    study("d.wux.bak", R"({"title":"3_bak_1","subtitle":"[x] y"})");
    // Valid JSON that is not an object, followed by an object without a subtitle. Each costs only
    // its own record and a warning; the other files still load.
    study("e.wux", R"(["not an object"])");
    study("f.wux", R"({"title":"1_no_subtitle_1"})");
    base::LogCapture log;
    const Records records = list().load_ListDataSet_fromPC();
    // Has to stop the test on failure, since records[1] is indexed below. The record of a.wux
    // comes first although b.wux was written first.
    ASSERT_EQ(keys_of(records), (std::vector<std::string>{"ad_milk", "ad_tea"}));
    EXPECT_TRUE(log.contains(base::LogLevel::warning, "e.wux left out"));
    EXPECT_TRUE(log.contains(base::LogLevel::warning, "f.wux left out"));
    const ListDataSet& tea = *records[1];
    EXPECT_EQ(tea.raw_title, "2_ad_tea_7");
    EXPECT_EQ(tea.wuxFile_name, "b.wux");
    EXPECT_EQ(tea.content_title, "[녹차 광고]");
    EXPECT_EQ(tea.content_subtitle, "향긋한 녹차");
    EXPECT_EQ(tea.level, Level::LEVEL2);
    EXPECT_EQ(tea.sentence_count, "7");
    // The study file supplies neither an update time nor a size, so both stay at their empty
    // values.
    EXPECT_EQ(tea.updateTime, base::DateTime());
    EXPECT_EQ(tea.fileSize, "");
    ASSERT_TRUE(Pelto_Statics::listDataSet_raw);
    EXPECT_EQ(Pelto_Statics::listDataSet_raw->size(), 2u);

    // Written after the first load. The count stays at 2 because listDataSet_raw is already
    // filled.
    study("g.wux", R"({"title":"1_late_1","subtitle":"[x] y"})");
    EXPECT_EQ(list().load_ListDataSet_fromPC().size(), 2u) << "read once per run";

    // Reads the folder directly, past the stored catalogue, and returns the text of a single file.
    // Here that is g.wux, both the last by name and the last written. A missing folder gives an
    // empty string.
    EXPECT_EQ(list().load_content_viaTestFolder((dir_.path() / "Script").string()),
              R"({"title":"1_late_1","subtitle":"[x] y"})");
    EXPECT_EQ(list().load_content_viaTestFolder((dir_.path() / "none").string()), "");
    // Works on the names alone, as none of these files exists. The match is exact, so .WUX and
    // .wuxx drop out, and the input order is kept.
    EXPECT_EQ(list().file_filtering({"x.wux", "y.WUX", "z.wuxx", "w.wux"}, ".wux"),
              (std::vector<fs::path>{"x.wux", "w.wux"}));

    // Emptying the stored catalogue is what makes the next call read the folder again.
    Pelto_Statics::listDataSet_raw.reset();
    Pelto_Statics::pc_wux_path = (dir_.path() / "missing").string();
    EXPECT_TRUE(list().load_ListDataSet_fromPC().empty());
    EXPECT_FALSE(Pelto_Statics::listDataSet_raw) << "tried again on the next visit";
}

TEST_F(DetailFuncsList, HistoryOnlyAndTheDeleteAllPrompt) {
    const Records records{advert("a"), advert("b"), advert("c")};
    // Registered as c, then a, while the result below is a, c: the filter follows the list it is
    // given and not the order of study.
    history_.register_to_history("c");
    history_.register_to_history("a");
    EXPECT_EQ(keys_of(list().get_list_on_historyOnly(records)),
              (std::vector<std::string>{"a", "c"}));

    list().show_ask_delete_all_popup();
    drive("expect active ui/twoBtn_popup/root");
    EXPECT_EQ(two_button().labelMSG->text(), DetailFuncs_list::kAskDeleteAll);
    EXPECT_EQ(two_button().labelMSG->font_size(), 26);
    // Answering with btnN takes the popup's root out of view within one frame.
    drive(
        "tap ui/twoBtn_popup/root/obj_to_show/btnN\nframes 1\nexpect inactive "
        "ui/twoBtn_popup/root");
}

// The folder is deleted first because the history entry is the user's way back to it: if the
// delete fails, the entry must still be there. On success the key moves from history to deleted,
// the static fields are set for the next list, and the scene reloads.
TEST_F(DetailFuncsList, DeleteOneDeletesThePackageBeforeItLeavesTheHistory) {
    Pelto_Statics::listDataSet_raw = Records{advert("a"), advert("b")};
    studied("a");
    studied("b");
    // The advert whose preview was showing. It differs from the deleted one, so the check on
    // last_showed_listDataSet tells the two arguments apart.
    const auto tapped = (*Pelto_Statics::listDataSet_raw)[1];

    list().delete_item_on_history((*Pelto_Statics::listDataSet_raw)[0], tapped, 0.4f);
    EXPECT_FALSE(package_exists("a"));
    EXPECT_FALSE(history_.is_this_history_registerd("a"));
    EXPECT_TRUE(history_.is_this_deleted_registerd("a"));
    // Advert b is still in the history, so the list stays in that mode and keeps its preview and
    // scroll position.
    EXPECT_EQ(Pelto_Statics::show_list_mode, Pelto_Statics::SHOW_LIST_MODE::HISTORY);
    EXPECT_TRUE(Pelto_Statics::is_restart_scene_but_keep_thumb_n_scroll);
    EXPECT_TRUE(Pelto_Statics::is_restart_scene_by_showList);
    EXPECT_FLOAT_EQ(Pelto_Statics::last_scrollBar_value, 0.4f);
    EXPECT_EQ(Pelto_Statics::last_showed_listDataSet, tapped);
    // The count is read after a frame has run: one load from the fixture and one from this
    // deletion.
    frames(1);
    EXPECT_EQ(loads_, 2) << "the list reloads";

    // A folder that cannot be deleted: nothing changes and the user is told.
    testkit::Undeletable pinned(dir_.path() / "download/contents/b/pinned_dir");
    if (!pinned.ok()) GTEST_SKIP() << "cannot make an undeletable folder here";
    // The first deletion left this flag set. Clearing it lets the check below show that a failed
    // deletion does not set it.
    Pelto_Statics::is_restart_scene_by_showList = false;
    list().delete_item_on_history((*Pelto_Statics::listDataSet_raw)[1], nullptr, 0.0f);
    EXPECT_TRUE(history_.is_this_history_registerd("b"));
    EXPECT_FALSE(history_.is_this_deleted_registerd("b"));
    EXPECT_FALSE(Pelto_Statics::is_restart_scene_by_showList);
    EXPECT_EQ(one_button().labelMsg->text(), DetailFuncs_list::kDeleteOneFailed);
    drive(
        "expect active ui/oneBtn_popup/root\n"
        "tap ui/oneBtn_popup/root/btnObj\n"
        "frames 2\n"
        "expect inactive ui/oneBtn_popup/root");
    EXPECT_EQ(loads_, 2) << "no reload";
}

// Only a is in the history, so deleting it leaves nothing to show there. The mode falls back to
// ALL, and the scroll position is not kept because it belonged to a different list.
TEST_F(DetailFuncsList, DeletingTheLastStudiedAdvertOpensAllWithTheNoHistoryMessage) {
    Pelto_Statics::listDataSet_raw = Records{advert("a"), advert("b")};
    studied("a");
    list().delete_item_on_history((*Pelto_Statics::listDataSet_raw)[0], nullptr, 0.7f);
    EXPECT_EQ(Pelto_Statics::show_list_mode, Pelto_Statics::SHOW_LIST_MODE::ALL);
    EXPECT_TRUE(Pelto_Statics::is_show_no_history_as_start);
    EXPECT_FALSE(Pelto_Statics::is_restart_scene_but_keep_thumb_n_scroll);
    EXPECT_TRUE(Pelto_Statics::is_restart_scene_by_showList);
}

TEST_F(DetailFuncsList, DeleteAllGoesOnPastAFolderItCannotDeleteAndSaysSo) {
    Pelto_Statics::listDataSet_raw = Records{advert("a"), advert("b"), advert("c"), advert("d")};
    // Studied in this order so that the folder that fails, b, sits between two that can be
    // deleted.
    for (const char* key : {"a", "b", "c"})
        studied(key);
    dir_write("download/contents/d/d.mp4");  // downloaded, never studied: stays

    {
        // Lives only inside this block. Its end releases the folder, which lets the second half of
        // the test delete b.
        testkit::Undeletable pinned(dir_.path() / "download/contents/b/pinned_dir");
        if (!pinned.ok()) GTEST_SKIP() << "cannot make an undeletable folder here";
        list().show_ask_delete_all_popup();
        // Goes through the popup's btnY, so the link from the button to the deletion is tested
        // along with the deletion.
        drive("tap ui/twoBtn_popup/root/obj_to_show/btnY\nframes 1");
        EXPECT_FALSE(package_exists("a"));
        EXPECT_FALSE(package_exists("c")) << "the loop went on past b";
        EXPECT_TRUE(package_exists("b"));
        EXPECT_TRUE(package_exists("d"));
        EXPECT_TRUE(history_.is_this_deleted_registerd("a"));
        EXPECT_TRUE(history_.is_this_deleted_registerd("c"));
        // A folder that stays keeps its history entry and gets no deleted mark, so a later run can
        // try it again.
        EXPECT_TRUE(history_.is_this_history_registerd("b"));
        EXPECT_FALSE(history_.is_this_deleted_registerd("b"));
        EXPECT_FALSE(Pelto_Statics::is_show_no_history_as_start) << "the history is not empty";
        EXPECT_EQ(Pelto_Statics::show_list_mode, Pelto_Statics::SHOW_LIST_MODE::HISTORY);
        drive("expect active ui/oneBtn_popup/root");
        EXPECT_EQ(one_button().labelMsg->text(), DetailFuncs_list::kDeleteSomeFailed);
        // The reload waits for the user: still the fixture's one load while the failure message is
        // up, so the message is not swept away with the scene.
        EXPECT_EQ(loads_, 1);
        drive("tap ui/oneBtn_popup/root/btnObj\nframes 2");
        EXPECT_EQ(loads_, 2) << "the button reloads the list";
    }

    // With nothing in the way, the rest goes and the list opens on ALL.
    drive("frames 1");
    // Called directly, without the prompt. Only b is left in the history, and as it now succeeds
    // the reload follows without a message to confirm.
    list().delete_all_onHistory();
    frames(1);
    EXPECT_FALSE(package_exists("b"));
    EXPECT_TRUE(history_.is_this_deleted_registerd("b"));
    EXPECT_TRUE(list().get_list_on_historyOnly(*Pelto_Statics::listDataSet_raw).empty());
    EXPECT_TRUE(Pelto_Statics::is_show_no_history_as_start);
    EXPECT_EQ(Pelto_Statics::show_list_mode, Pelto_Statics::SHOW_LIST_MODE::ALL);
    // One load by the fixture, one by the message's button and one by this last run.
    EXPECT_EQ(loads_, 3);
}

}  // namespace
