// `app --editor --scene NAME` opens every tool scene directly; the phone build has none of them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace {

TEST(ToolScenesApp, TheEditorOpensEveryToolSceneByName) {
    testkit::TempFolder folder;
    testkit::SettingsGuard settings;
    settings.use_file(testkit::write_settings(folder / "own.json", testkit::own_settings()));
    for (const char* scene :
         {"Suppoter_main", "main_support", "menu_editor", "ShowToday_managing", "make_to_test"}) {
        const std::vector<std::string> common = {"--headless", "--data-dir",
                                                 (folder / "data").string(), "--scene", scene};
        std::ostringstream out, err;
        EXPECT_EQ(app::run_app(common, out, err), 2) << scene;
        EXPECT_NE(err.str().find("there is no scene"), std::string::npos) << err.str();
        // The editor opens it first thing: the script's first look finds it.
        const auto script = folder / (std::string(scene) + ".txt");
        testkit::write_all(script, std::string("expect scene ") + scene + "\nframes 2\n");
        std::vector<std::string> editor = common;
        editor.insert(editor.end(), {"--editor", "--script", script.string()});
        std::ostringstream out2, err2;
        EXPECT_EQ(app::run_app(editor, out2, err2), 0) << scene << " " << err2.str();
    }
}

}  // namespace
