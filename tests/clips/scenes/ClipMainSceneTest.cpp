// The clip main scene's way to the language popup, which Android does not offer.
#include <gtest/gtest.h>

#include <string>

#include "clips/scenes/ClipMainScene.h"
#include "core/Pelto_Statics.h"
#include "core/vesk_Statics.h"
#include "platform/base/Settings.h"
#include "platform/engine/ObjectPath.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"

namespace {

class ClipMainScene : public enginetest::EngineTest {
  protected:
    void open(const char* platform) {
        settings_.current().set("platform", platform);
        engine_.register_scene("0_Main_vesk", clip_scenes::build_clip_main);
        engine_.load_scene("0_Main_vesk");
        frames(2);
    }
    // The driver's message; empty when every line held.
    std::string drive(const std::string& lines) {
        return testkit::drive(engine_, lines, "main").message();
    }

    testkit::SettingsGuard settings_;
    testkit::StaticsReset statics_;
};

TEST_F(ClipMainScene, TheLanguageButtonOpensThePopupExceptOnAndroid) {
    open("iphone");
    EXPECT_EQ(drive("expect inactive \"UI Root/lang_select_popup/root\"\n"
                    "tap \"UI Root/select_lang_btn\"\n"
                    "expect active \"UI Root/lang_select_popup/root\"\n"
                    "expect text \"UI Root/lang_select_popup/root/labelMsg\" 언어 선택\n"),
              "");

    open("android");
    EXPECT_EQ(drive("expect inactive \"UI Root/select_lang_btn\"\n"), "");
}

}  // namespace
