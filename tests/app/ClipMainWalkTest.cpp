// A learner's walk through the clip main scene as the app registers its scenes, over the real
// makers' server with the seed lessons, driven by driver lines as a --script run is: the
// selector, the clip mode, the rows, a search into the list scene, a result into the study and
// Back to the list and the catalogue, today's clip into the real study scene, Back to
// the catalogue with the row's scroll kept; then, with the server stopped, a start from the
// cached list.
#include <gtest/gtest.h>

#include <chrono>

#include "clips/One_veskList_itemManager.h"
#include "clips/ScenManager_list_vesk.h"
#include "clips/SceneManager_vesk_main.h"
#include "clips/vesk_One_horizontalScroll_manager.h"
#include "core/vesk_Statics.h"
#include "platform/engine/Engine.h"
#include "tests/app/ClipAppWalk.h"

namespace {

using namespace std::chrono_literals;

using apptest::kListReady;
using apptest::kListRows;
constexpr const char* kReady = apptest::kRowsReady;
constexpr const char* kRow =
    "UI Root_rows/content/Vertical_scrollView/horizontal_scrolls/horizontal_list_drama";
constexpr const char* kListTitle = "UI Root_main/content/label_listTitle";
constexpr const char* kPanel = "uiroot_frontMost/Camera/root/Search_obj/root/";

class ClipMainWalk : public apptest::ClipAppWalk {
  protected:
    ClipMainWalk() : ClipAppWalk("walk") {}

    SceneManager_vesk_main& main() const {
        return *engine_->find("0_SceneManager")->get<SceneManager_vesk_main>();
    }
    vesk_One_horizontalScroll_manager& drama_row() const {
        return *engine_->find("horizontal_list_drama")->get<vesk_One_horizontalScroll_manager>();
    }
};

TEST_F(ClipMainWalk, SelectorRowsSearchStudyBackAndAnOfflineStart) {
    ASSERT_TRUE(drive(std::string("wait-until scene SELECTOR\nframes 2\ntap onClick_vesktolmar\n") +
                      kReady + "expect active \"" + kRow + "/Horizontal_scrollView/item_1\"\n" +
                      "expect active \"UI Root_rows/content/Vertical_scrollView/showingToday\"\n" +
                      // A search that is too short says so; 朋友 finds clips, shown in the
                      // list scene.
                      "tap \"UI Root_Middle (downbar, dont_destory)/downbar/onClick_search\"\n"
                      "frames 2\n"
                      "type \"" +
                      kPanel +
                      "input_keyword\" 朋\n"
                      "tap \"" +
                      kPanel +
                      "onClick_search\"\n"
                      "expect text \"" +
                      kPanel +
                      "label_result\" 키워드는 두 글자 이상 이여야 합니다.\n"
                      "type \"" +
                      kPanel +
                      "input_keyword\" 朋友\n"
                      "tap \"" +
                      kPanel + "onClick_search\"\n" + kListReady + "expect text \"" + kListTitle +
                      "\" # 朋友\n"));
    ASSERT_TRUE(vesk_Statics::to_loaded_listDataset_inListScene);
    for (const auto& r : *vesk_Statics::to_loaded_listDataset_inListScene)
        EXPECT_FALSE(r->is_having_error);
    auto* list = engine_->find("0_SceneManager")->get<ScenManager_list_vesk>();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->rows().empty());
    const auto first = list->rows()[0]->get<One_veskList_itemManager>()->listDataset;

    // A result into the real study scene, Back to the list, Back to the catalogue.
    ASSERT_TRUE(drive(std::string("tap \"") + kListRows + "/item_1/content/onClick_goto_study\"\n" +
                      "wait-until scene 2_Study_vesk 30\nframes 30\nkey Escape\n" + kListReady +
                      "key Escape\n" + kReady));
    EXPECT_EQ(vesk_Statics::toStudy_listDataSet, first);

    // The first row scrolled along, then today's clip into the study and Back.
    drama_row().scrollBar_horizontal->set_value(0.4f);
    ASSERT_TRUE(
        drive("tap \"UI Root_rows/content/Vertical_scrollView/showingToday/onClick_showToday\"\n"
              "wait-until scene 2_Study_vesk 30\nframes 30\nkey Escape\n" +
              std::string(kReady)));
    EXPECT_NEAR(drama_row().scrollBar_horizontal->value(), 0.4f, 1e-3) << "the row's place kept";
    EXPECT_EQ(vesk_Statics::download_error_count, 0);

    // The server stops; within half an hour the next start shows the cached list.
    server_.reset();
    ASSERT_TRUE(drive("key Escape\nwait-until scene SELECTOR\nframes 2\ntap onClick_vesktolmar\n" +
                      std::string(kReady) + "expect active \"" + kRow +
                      "/Horizontal_scrollView/item_1\"\n"));
    EXPECT_EQ(vesk_Statics::download_error_count, 0);
    EXPECT_FLOAT_EQ(drama_row().scrollBar_horizontal->value(), 0.0f)
        << "from the selector the rows start at their beginning";
}

}  // namespace
