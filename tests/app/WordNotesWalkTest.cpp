// The word notebook as a learner walks it in the app over the real makers' server with the seed
// lessons, driven by the driver script tests/data/app/word_notes_walk.txt: today's clip into the
// study, a word of its section into a notebook that holds one already, a card, next, delete, close
// (the video plays on); then the app starts again and the notebook still holds the word that was
// kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/SceneRegistry.h"
#include "clips/VEsk_study_drag_manager.h"
#include "clips/WordsNote_algorithm.h"
#include "clips/WordsNote_manager.h"
#include "clips/vesk_ContentManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/SeededServer.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace {

namespace fs = std::filesystem;

class WordNotesWalk : public ::testing::Test {
  protected:
    WordNotesWalk() : settings_(server_.settings()) {
        settings_.current().set("video_backend", "simulated");
        settings_.current().set("platform", "iphone");
        settings_.current().set("system_language", "ko");
    }
    void start_app() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(enginetest::config_in(dir_.path()));
        // The one-time swipe guide counts as seen.
        engine_->prefs().set_string(VEsk_study_drag_manager::kGuidePref, "TRUE");
        app::register_app_scenes(*engine_);
        engine_->load_scene(app::first_scene_name());
    }
    WordsNote_algorithm::Notes notebook() {
        return WordsNote_algorithm(engine_->prefs()).get_all_word_datasetArraylist();
    }

    testkit::TempFolder dir_;
    testkit::StaticsReset statics_;
    testkit::SeededServer server_;
    testkit::SettingsGuard settings_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(WordNotesWalk, AWordIntoTheNotebookACardNextDeleteCloseAndTheNotebookAfterARestart) {
    start_app();
    One_wordNote_data earlier;  // saved in an earlier session
    earlier.hanzi = "朋友";
    earlier.fayin = "péngyou";
    earlier.yisi = "친구";
    WordsNote_algorithm(engine_->prefs()).add_wordNote_data(earlier);
    const std::string script =
        testkit::read_all(fs::path(VESK_TEST_DATA_DIR) / "app" / "word_notes_walk.txt");
    ASSERT_TRUE(testkit::drive(*engine_, script, "word notes"));
    EXPECT_EQ(engine_->find(WordsNote_manager::kScreenName), nullptr);
    auto* cm = engine_->find(vesk_ContentManager::kObjectName)->get<vesk_ContentManager>();
    ASSERT_NE(cm, nullptr);
    ASSERT_TRUE(testkit::frames_until(
        *engine_, [&] { return cm->is_playing_vdo; }, 60))
        << "the video plays on after the screen closes";
    const auto kept = notebook();
    ASSERT_EQ(kept.size(), 1u) << "two words, one deleted";
    EXPECT_NE(kept[0].hanzi, "朋友") << "next went on to the older word, which was deleted";

    start_app();
    ASSERT_TRUE(testkit::drive(*engine_, "wait-until scene SELECTOR 30\n", "restart"));
    const auto after = notebook();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].hanzi, kept[0].hanzi);
    EXPECT_EQ(after[0].contents_name, kept[0].contents_name);
}

}  // namespace
