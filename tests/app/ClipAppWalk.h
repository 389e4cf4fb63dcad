#pragma once
// The set-up of a walk through the clip lessons in the app as it registers its scenes: the real
// makers' server with the seed lessons on a loopback port, its addresses in the settings, the
// simulated player, Korean on iOS, and the app's first scene loaded. Walks are driven by driver
// lines as a --script run is; the server may be stopped mid-walk (server_.reset()).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/SceneRegistry.h"
#include "platform/engine/Engine.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/SeededServer.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"

namespace apptest {

// The catalogue's rows are built and its white cover has faded.
inline constexpr const char* kRowsReady =
    "wait-until scene 0_Main_vesk 30\n"
    "wait-until inactive \"UI Root_rows/content/Vertical_scrollView/horizontal_scrolls/"
    "One_Horizon_scroll_Prefab\" 30\n"
    "wait 2.5\n";
// The list scene's rows are built (its row template hidden).
inline constexpr const char* kListReady =
    "wait-until scene 1_List_vesk 30\n"
    "wait-until inactive \"UI Root_main/content/list_scrollView/oneList_item\" 30\n"
    "frames 2\n";
inline constexpr const char* kListRows = "UI Root_main/content/list_scrollView";

class ClipAppWalk : public ::testing::Test {
  protected:
    explicit ClipAppWalk(std::string origin) : origin_(std::move(origin)) {
        settings_.current().set("video_backend", "simulated");
        settings_.current().set("platform", "iphone");
        settings_.current().set("system_language", "ko");
        engine_ = std::make_unique<engine::Engine>(enginetest::config_in(dir_.path()));
        app::register_app_scenes(*engine_);
        engine_->load_scene(app::first_scene_name());
    }
    ~ClipAppWalk() override { engine_.reset(); }

    ::testing::AssertionResult drive(const std::string& lines) {
        return testkit::drive(*engine_, lines, origin_);
    }

    std::string origin_;
    testkit::TempFolder dir_;
    testkit::StaticsReset statics_;
    std::optional<testkit::SeededServer> server_{std::in_place};
    testkit::SettingsGuard settings_{server_->settings()};
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace apptest
