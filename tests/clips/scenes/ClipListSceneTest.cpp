// The clip list scene "1_List_vesk": the rows (their places, the pinyin grid, blanks and the tag
// line), the favourites mode with its empty-list popup, the hand-off of a tapped row (cached
// file, download, broken replies) and the scroll value restored on return.
#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>

#include "clips/ContentFile_chekcer.h"
#include "clips/One_veskList_itemManager.h"
#include "clips/ScenManager_list_vesk.h"
#include "clips/SubFunc_list_vesk.h"
#include "clips/scenes/ClipListScene.h"
#include "clips/vesk_oneFayin_manager.h"
#include "core/OneBtn_popupManager.h"
#include "core/vesk_Statics.h"
#include "platform/base/TextFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "tests/clips/ClipItemTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/OffscreenShot.h"

namespace {

namespace fs = std::filesystem;
using Records = std::vector<std::shared_ptr<vesk_ListDataSet>>;

// Runs the clip list scene in an engine on clips made up in memory, and watches it through its
// controller, its row objects and the shared statics. open() puts the records, title and mode into
// vesk_Statics before it loads the scene, because the scene builder is handed nothing but the
// engine; the hand-off leaves its choice and scroll value in the same statics. The main and study
// scenes are stubs that count their loads, so a change of scene shows up as a number. The row
// helpers need a scene opened by open(), since they follow pointers without checking them.
class ClipListScene : public cliptest::ClipItemTest {
  protected:
    // A clip whose key sentence has `chars` characters (every third one blanked when asked).
    static std::shared_ptr<vesk_ListDataSet> clip_of(const std::string& code, std::size_t chars,
                                                     bool with_blank = false) {
        // Index k counts from 0 while the cells count from 1, so blanks at k = 1, 4, 7 become
        // cells 2, 5, 8. The syllables carry k as well, which lets a test tell which one a cell
        // received: cell 3 must show hao2.
        auto r = clip(code);
        std::string sentence;
        std::string pinyin;
        for (std::size_t k = 0; k < chars; ++k) {
            sentence += with_blank && k % 3 == 1 ? "_" : "好";
            pinyin += fmt::format("{}hao{}", k ? "  " : "", k);  // double blanks are halved
        }
        // Three parts with slashes between them: the sentence, the word 好 and the pinyin. Three
        // characters with a blank give the sentence 好_好.
        r->showToday_infos = sentence + "/好/" + pinyin;
        r->level = vesk_ListDataSet::Level::LEVEL2;
        r->zhongwen_mingzi = "S";
        // The ten-letter keyword is too long for the tag line and the third one does not take its
        // place, so just ab is shown.
        r->keywords = std::vector<std::string>{"ab", "abcdefghij", "c"};
        return r;
    }

    ClipListScene() {
        engine().register_scene("1_List_vesk", clip_scenes::build_clip_list);
        engine().register_scene("0_Main_vesk", [this](engine::Engine& e) {
            ++main_loads_;
            e.create_object("main");
        });
        engine().register_scene("2_Study_vesk", [this](engine::Engine& e) {
            ++study_loads_;
            e.create_object("study");
        });
    }

    // The vector is the caller's copy, but its elements are shared pointers: the scene gets the
    // very records the test holds, which is why a test can compare them by pointer later.
    void open(Records records, const std::string& title = "朋友", bool like_mode = false) {
        vesk_Statics::to_loaded_listDataset_inListScene = std::move(records);
        vesk_Statics::title_of_listScene = title;
        vesk_Statics::is_likeMode_ListScene = like_mode;
        engine().load_scene("1_List_vesk");
        paced_frames(4);
    }
    ScenManager_list_vesk* controller() {
        engine::GameObject* object = engine().find("0_SceneManager");
        return object != nullptr ? object->get<ScenManager_list_vesk>() : nullptr;
    }
    // at() throws for a row that was not built instead of reading past the end.
    engine::GameObject& row(std::size_t k) { return *controller()->rows().at(k); }
    float row_y(std::size_t k) { return row(k).local_position().y; }
    OneBtn_popupManager* popup() {
        engine::GameObject* object = engine().find("oneBtn_popup");
        return object != nullptr ? object->get<OneBtn_popupManager>() : nullptr;
    }
    void cache_study_file(const vesk_ListDataSet& record) {
        // The checker derives the path from the record, so the naming rule is not repeated here.
        // The folder has to exist before the file is written.
        const std::string path = ContentFile_chekcer(cache_folder()).get_conthen_targetPath(record);
        fs::create_directories(fs::path(path).parent_path());
        base::write_file_atomically(path, study_file());
    }
    // Calls the click handler directly with the row's button object, so no pointer position plays
    // a part; the controller has to work out the row from that button.
    void tap(std::size_t k) {
        controller()->onClick_goto_study(*row(k).find_descendant("onClick_goto_study"));
    }

    // Raised by the stub scenes on each load; 0 means that scene was not reached.
    int main_loads_ = 0;
    int study_loads_ = 0;
};

TEST_F(ClipListScene, RowsStepDownWithTheExtraGapAfterASecondLineOfCells) {
    // Rows go downwards, so the steps are negative. After the 11-character row the next one sits
    // 1170 + 160 = 1330 lower; after the 10-character row it is 1170, since ten cells still fit on
    // one line.
    const float kStep = -1170.0f;
    const float kExtra = -160.0f;
    open({clip_of("a", 11), clip_of("b", 10), clip_of("c", 3)});
    ASSERT_TRUE(controller()->is_scene_ready());
    ASSERT_EQ(controller()->rows().size(), 3u);
    EXPECT_EQ(row(0).name(), "item_1");
    EXPECT_EQ(row(2).name(), "item_3");
    EXPECT_FLOAT_EQ(row_y(1) - row_y(0), kStep + kExtra) << "11 syllables: a second line";
    EXPECT_FLOAT_EQ(row_y(2) - row_y(1), kStep) << "exactly 10: one line";
    EXPECT_FALSE(controller()->oneList_item_prefab->active_self()) << "the template hides";
    EXPECT_EQ(controller()->label_listTitle->text(), "# 朋友");

    // The eleventh cell opens the second line, 75 below the first, at the first cell's x.
    engine::GameObject* first = row(0).find_descendant("one_fayin_1");
    engine::GameObject* eleventh = row(0).find_descendant("one_fayin_11");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(eleventh, nullptr);
    EXPECT_EQ(row(0).find_descendant("one_fayin_12"), nullptr);
    EXPECT_FLOAT_EQ(eleventh->local_position().x, first->local_position().x);
    EXPECT_FLOAT_EQ(eleventh->local_position().y, first->local_position().y - 75.0f);
    auto* cell = eleventh->get<vesk_oneFayin_manager>();
    EXPECT_EQ(cell->label_hanzi->text(), "好");
    EXPECT_EQ(cell->label_pinyin->text(), "hao10");
}

// With one record no step is applied: the row takes the y of the template.
TEST_F(ClipListScene, AListOfOneRecordSitsAtTheTemplatesPlace) {
    open({clip_of("a", 5)});
    ASSERT_EQ(controller()->rows().size(), 1u);
    EXPECT_FLOAT_EQ(row_y(0), controller()->oneList_item_prefab->local_position().y);
}

// The sentence is 好_好, so cell 2 is the blank: its syllable hao1 gives way to seven underscores,
// while cell 3 keeps hao2.
TEST_F(ClipListScene, ABlankShowsAnEmptyCharacterOverUnderscores) {
    open({clip_of("a", 3, true)});
    auto* blank = row(0).find_descendant("one_fayin_2")->get<vesk_oneFayin_manager>();
    EXPECT_EQ(blank->label_hanzi->text(), "");
    EXPECT_EQ(blank->label_pinyin->text(), "_______");
    auto* plain = row(0).find_descendant("one_fayin_3")->get<vesk_oneFayin_manager>();
    EXPECT_EQ(plain->label_pinyin->text(), "hao2");
}

TEST_F(ClipListScene, TheTagLineShowsTheLevelSeriesAndAtMostTwoShortKeywords) {
    struct Case {
        vesk_ListDataSet::Level level;
        std::optional<std::vector<std::string>> keywords;
        std::string blank;
        std::string expected;
    };
    using L = vesk_ListDataSet::Level;
    const std::vector<std::string> three = {"ab", "abcdefghij", "c"};
    // What the cases fix: a ten-letter keyword is left out and a nine-letter one stays; a keyword
    // equal to the blanked word is dropped, with the spaces around that word ignored; the level
    // ERROR reads as Advanced; absent keywords leave just the level and the series.
    const Case cases[] = {
        {L::LEVEL2, three, "", "#Intermediate   #S   #ab"},
        {L::LEVEL1, std::vector<std::string>{"工作", "朋友"}, "",
         "#Elementary   #S   #工作   #朋友"},
        {L::LEVEL3, std::vector<std::string>{"工作", "朋友"}, " 工作 ", "#Advanced   #S   #朋友"},
        {L::ERROR, std::nullopt, "", "#Advanced   #S"},
        {L::LEVEL1, std::vector<std::string>{"123456789"}, "", "#Elementary   #S   #123456789"},
    };
    // tag_line is static and needs only the record, so the cases run without a scene. The check
    // after the loop shows that a built row puts the same text into its label.
    for (const Case& c : cases) {
        vesk_ListDataSet record;
        record.level = c.level;
        record.zhongwen_mingzi = "S";
        record.keywords = c.keywords;
        record.blank_chinese = c.blank;
        EXPECT_EQ(One_veskList_itemManager::tag_line(record), c.expected);
    }
    open({clip_of("a", 3)});
    EXPECT_EQ(row(0).find_descendant("label_sharp")->get<widgets::Label>()->text(),
              "#Intermediate   #S   #ab");
}

// The broken record stands in the middle, so row 1 must be b: the rows close up, and their indexes
// no longer match those of the list passed in.
TEST_F(ClipListScene, ErrorRecordsNeverBecomeRows) {
    auto broken = clip_of("broken", 3);
    broken->is_having_error = true;
    open({clip_of("a", 3), broken, clip_of("b", 3)});
    ASSERT_EQ(controller()->rows().size(), 2u);
    EXPECT_EQ(row(1).get<One_veskList_itemManager>()->listDataset->common_fileName, "b");
}

TEST_F(ClipListScene, FavouritesWithoutAnyLeftShowThePopupAndItsButtonGoesBack) {
    // The one favourite was cancelled in the study scene: nothing is liked any more.
    open({clip_of("a", 3)}, "♥", true);
    EXPECT_TRUE(controller()->rows().empty()) << "the list is not built";
    ASSERT_NE(popup(), nullptr);
    ASSERT_TRUE(popup()->root->active_self());
    EXPECT_EQ(popup()->labelMsg->text(), "즐겨찾기를 표시한 영상이 없습니다.");
    // The popup hangs under UI Root and not under UI Root_main, so hiding the list's root leaves
    // its button free to take the tap below.
    EXPECT_FALSE(engine().find("UI Root_main")) << "the list's root is hidden";
    ASSERT_TRUE(testkit::drive(
        engine(), "tap \"UI Root/popups/oneBtn_popup/root/btnObj\"\nframes 2\n", "like"))
        << "the popup's button";
    EXPECT_EQ(main_loads_, 1);
}

TEST_F(ClipListScene, FavouritesKeepOnlyTheLikedAndAShortListStartsAtTheTop) {
    engine().prefs().set_string("like_0", "b");
    // The highest like_ index in use, so 0 stands for one favourite, b.
    engine().prefs().set_int("last_like_index", 0);
    // A position left over from an earlier list. With a single row the list starts at the top, and
    // the stored value itself must go back to 0.
    vesk_Statics::last_scrollVal_inListScene = 0.8f;
    open({clip_of("a", 3), clip_of("b", 3)}, "♥", true);
    ASSERT_EQ(controller()->rows().size(), 1u);
    EXPECT_EQ(row(0).get<One_veskList_itemManager>()->listDataset->common_fileName, "b");
    EXPECT_FLOAT_EQ(vesk_Statics::last_scrollVal_inListScene, 0.0f);
}

TEST_F(ClipListScene, ACachedStudyFileOpensTheStudyWithoutADownloadAndTheScrollComesBack) {
    Records records;
    for (int i = 0; i < 8; ++i)
        records.push_back(clip_of(fmt::format("c{}", i), 5));
    // Stored before the scene opens, because the scene fetches study files ahead by itself and
    // such a request would already spoil the count of 0 checked below.
    cache_study_file(*records[5]);
    open(records);
    controller()->list_scrollBar->set_value(0.6f);
    paced_frames(2);
    tap(5);
    tap(6);  // a second tap while the first hands off is ignored
    ASSERT_TRUE(paced_until([&] { return study_loads_ > 0; }, 200));
    EXPECT_EQ(server_.study_hits("c5"), 0) << "no download";
    // Had the second tap won, this would be records[6].
    EXPECT_EQ(vesk_Statics::toStudy_listDataSet, records[5]);
    EXPECT_EQ(vesk_Statics::last_loaded_sceneName, "1_List_vesk");
    EXPECT_NEAR(vesk_Statics::last_scrollVal_inListScene, 0.6f, 1e-3);

    // The transit scene brings the learner back: the list opens at the saved place.
    open(records);
    EXPECT_NEAR(controller()->list_scrollBar->value(), 0.6f, 1e-3);
}

TEST_F(ClipListScene, AMissingFileIsDownloadedAndABrokenReplyIsRetriedTenTimesAtMost) {
    auto good = clip_of("good", 5);
    auto bad = clip_of("bad", 5);
    server_.serve_study_file("good", study_file());
    server_.serve_study_file("bad", "not a study file");
    open({bad, good});
    // The companion sits on the controller's object and stays valid through the failed attempts,
    // because no other scene is loaded.
    auto* companion = engine().find("0_SceneManager")->get<SubFunc_list_vesk>();
    const int before = server_.study_hits("bad");  // the loader's own prefetch
    tap(0);
    EXPECT_TRUE(controller()->loading_normal_obj->active_self());
    ASSERT_TRUE(paced_until([&] { return !companion->is_handing_off(); }, 2000));
    EXPECT_EQ(companion->failCount, 10);
    // At least ten and not exactly ten: prefetches still under way can add to the attempts.
    EXPECT_GE(server_.study_hits("bad") - before, 10);
    EXPECT_FALSE(controller()->loading_normal_obj->active_self()) << "the cover hides";
    EXPECT_FALSE(fs::exists(ContentFile_chekcer(cache_folder()).get_conthen_targetPath(*bad)))
        << "a broken reply is never stored";
    EXPECT_EQ(study_loads_, 0);

    // A failed hand-off must leave the way free for the next one: good is in row 1 and its tap
    // reaches the study scene.
    tap(1);
    ASSERT_TRUE(paced_until([&] { return study_loads_ > 0; }, 400));
    EXPECT_TRUE(ContentFile_chekcer(cache_folder()).is_wuxFile_usable(*good));
}

// Screenshots of the list as a search result, as favourites and with no favourite left.
TEST_F(ClipListScene, Screenshots) {
    // The pictures are written and not compared with anything here.
    const auto shot = [&](const std::string& name) {
        testkit::OffscreenShot().shoot(engine(), dir_.path(), name);
    };
    // Twelve characters cover two lines of cells, with blanks in cells 2, 5, 8 and 11.
    auto first = clip_of("a", 12, true);
    first->subtitle = "새로 이사 온 이웃이에요, 앞으로 잘 부탁드려요";
    auto second = clip_of("b", 7);
    second->keywords = std::vector<std::string>{"工作", "朋友"};
    open({first, second, clip_of("c", 5)});
    paced_frames(4);
    shot("list_search");
    engine().prefs().set_string("like_0", "b");
    engine().prefs().set_int("last_like_index", 0);
    open({first, second}, "♥", true);
    paced_frames(4);
    shot("list_favourites");
    // No record has this file name, so the favourites come out empty and the popup is drawn in
    // place of the rows.
    engine().prefs().set_string("like_0", "nothing");
    open({first}, "♥", true);
    paced_frames(4);
    shot("list_no_favourites");
}

TEST_F(ClipListScene, BackGoesToTheMainScene) {
    open({clip_of("a", 3)});
    // Escape acts as the Back key; with no popup open, one press leaves the list.
    ASSERT_TRUE(testkit::drive(engine(), "key Escape\nframes 2\n", "back"));
    EXPECT_EQ(main_loads_, 1);
}

}  // namespace
