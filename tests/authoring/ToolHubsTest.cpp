// The two tool hubs: every button opens the scene it names, and each hub leads to the other.
#include <gtest/gtest.h>

#include <string>

#include "tests/authoring/ToolTestSupport.h"

namespace {

class ToolHubs : public tooltest::ToolTest {};

TEST_F(ToolHubs, EveryButtonOpensItsToolScene) {
    struct Case {
        const char* hub;
        const char* button;
        const char* scene;
    };
    const Case cases[] = {
        {"Suppoter_main", "onClick_upload_kr", "uploader_kr"},
        {"Suppoter_main", "onClick_upload_eng", "uploader_eng"},
        {"Suppoter_main", "onClick_goto_menu_edit", "menu_editor"},
        {"Suppoter_main", "onClick_goto_mainSupport", "main_support"},
        {"main_support", "onClick_upload", "uploader"},
        {"main_support", "onClick_showToday", "ShowToday_managing"},
        {"main_support", "onClick_makeToTest", "make_to_test"},
        {"main_support", "onClick_restoreSystem", "restore_system"},
        {"main_support", "onClick_uploadFlutter", "upload_flutter"},
        {"main_support", "onClick_ymMain", "youtube_maker_main"},
        {"main_support", "onClick_goto_supporterMain", "Suppoter_main"},
    };
    for (const Case& c : cases) {
        open(c.hub);
        EXPECT_EQ(text(std::string(c.button) + "_scene"), c.scene);
        EXPECT_TRUE(
            drive(std::string("tap ") + c.button + "\nframes 2\nexpect scene " + c.scene + "\n"))
            << c.hub << " " << c.button;
    }
    // The uploader goes back to the hub that leads to it.
    open("uploader_kr");
    EXPECT_TRUE(drive("key Escape\nframes 2\nexpect scene Suppoter_main\n"));
}

}  // namespace
