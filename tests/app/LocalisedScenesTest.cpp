// Every scene of the app that lays out localised labels, as the app registers it: each code it
// uses is in both shipped tables, and with every hidden part shown, no label in either language
// falls back to its scene text.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "core/LocalizationManager.h"
#include "core/LocalizedComponent.h"
#include "core/Pelto_Statics.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Subtree.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"

namespace {

using LANG = vesk_Statics::LANG_MODE;

// The names are looked up among both the app's scenes and the tool scenes, so either kind may
// stand here. A scene gets no check until it is added, and one that is added must carry at least
// one localised label, because the test fails on an empty set of codes.
const char* const kScenes[] = {"SELECTOR",      "0_Loading",          "0_Main_vesk",
                               "2_Study_vesk",  "2_Study",            "uploader_kr",
                               "uploader_eng",  "uploader",           "Suppoter_main",
                               "main_support",  "menu_editor",        "ShowToday_managing",
                               "make_to_test"};

class LocalisedScenes : public ::testing::Test {
  protected:
    // Loads the scene in a fresh engine, shows everything in it and lets it start.
    engine::Engine& open(const char* scene, LANG mode) {
        // The old engine goes before the statics are reset, so whatever its scene writes to them
        // while it is torn down is wiped too. The language is set after the reset, which would
        // undo it, and before the load, so that the scene starts in it.
        engine_.reset();
        testkit::StaticsReset::reset();
        vesk_Statics::final_lANG_MODE = mode;
        // Administration keeps the English selector on screen.
        vesk_Statics::is_force_admin_forENG = true;
        engine_ = std::make_unique<engine::Engine>(enginetest::config_in(dir_.path()));
        app::register_app_scenes(*engine_);
        app::register_tool_scenes(*engine_);
        engine_->load_scene(scene);
        tick(2);
        // Hidden parts are switched on after the first two frames and get two more to start in, so
        // a label that falls back can reach the log before open() returns.
        for (engine::GameObject* root : engine_->roots())
            engine::walk_subtree(*root, [](engine::GameObject& o) {
                o.set_active(true);
                return false;
            });
        tick(2);
        return *engine_;
    }
    void tick(int n) { testkit::frames(*engine_, n); }
    std::set<std::string> codes() {
        std::set<std::string> found;
        for (engine::GameObject* root : engine_->roots())
            engine::walk_subtree(*root, [&](engine::GameObject& o) {
                for (auto* c : o.get_all<LocalizedComponent>())
                    found.insert(c->localizedCode);
                return false;
            });
        return found;
    }

    // Members are destroyed in reverse order: the engine goes first, while the statics guard and
    // the folder it was configured with are still there.
    testkit::TempFolder dir_;
    testkit::StaticsReset statics_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(LocalisedScenes, EveryCodeOfEverySceneIsInBothTablesAndShowsItsText) {
    for (const char* scene : kScenes) {
        for (LANG mode : {LANG::KOR, LANG::ENG}) {
            SCOPED_TRACE(std::string(scene) + (mode == LANG::KOR ? " Korean" : " English"));
            // Each pair of scene and language has its own capture, opened before the load, so a
            // fallback is reported under the pair that caused it.
            base::LogCapture log;
            open(scene, mode);
            EXPECT_FALSE(log.contains("There is localization error"));
            EXPECT_FALSE(log.contains("no localisation manager"));
            const LocalizationManager* manager = LocalizationManager::live();
            ASSERT_NE(manager, nullptr);
            const std::set<std::string> used = codes();
            EXPECT_FALSE(used.empty());
            for (const std::string& code : used)
                for (const char* language : {"Korean", "English"}) {
                    // Both tables are checked in either mode. at() throws when a whole language is
                    // absent. The null test comes first, so an unknown code fails with its name
                    // instead of crashing.
                    const auto& table = manager->localizationDatas.at(language).csv;
                    const CSVObject::Row* row = table.GetDataByCode(code);
                    EXPECT_TRUE(row != nullptr && row->count("CONTENT") == 1)
                        << code << " in " << language;
                }
        }
    }
}

}  // namespace
