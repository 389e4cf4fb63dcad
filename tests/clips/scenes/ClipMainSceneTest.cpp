// The clip main scene's way to the language popup, which Android does not offer.
#include <gtest/gtest.h>

#include <string>

#include "clips/scenes/ClipMainScene.h"
#include "core/Pelto_Statics.h"
#include "core/vesk_Statics.h"
#include "platform/base/Settings.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/ScriptDriver.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

class ClipMainScene : public enginetest::EngineTest {
  protected:
    ~ClipMainScene() override {
        vesk_Statics::reset_for_tests();
        Pelto_Statics::reset_for_tests();
    }
    void open(const char* platform) {
        base::Settings s = base::settings();
        s.set("platform", platform);
        base::install_settings(s);
        engine_.register_scene("0_Main_vesk", clip_scenes::build_clip_main);
        engine_.load_scene("0_Main_vesk");
        frames(2);
    }
    std::string drive(const std::string& lines) {
        engine::FixedClock clock;
        return engine::ScriptDriver(engine_, clock)
            .run(engine::Script::parse(lines, "main"))
            .message;
    }

    enginetest::SettingsGuard settings_;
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
