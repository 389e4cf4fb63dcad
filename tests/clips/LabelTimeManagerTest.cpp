// The clock label per platform kind: the short local time once a second, or an empty label on
// Android and in the Windows editor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "clips/LabelTimeManager.h"
#include "platform/base/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Label.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace {

// The process locale is "C" while it lives (what the clock reads), and the wall clock fixed.
class ClockLabel : public ::testing::TestWithParam<std::pair<const char*, bool>> {
  protected:
    ClockLabel() {
        // The value is copied into a string because the setenv below may overwrite the memory
        // getenv points to. The optional keeps "unset" apart from "set to an empty string", which
        // the destructor restores differently.
        if (const char* old = std::getenv("LC_ALL")) old_lc_all_ = old;
        setenv("LC_ALL", "C", 1);
    }
    ~ClockLabel() override {
        // The fixed time is static, so it would outlast this fixture and reach later tests in the
        // process.
        base::DateTime::set_fixed_now_for_tests(std::nullopt);
        if (old_lc_all_)
            setenv("LC_ALL", old_lc_all_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    static void at(int hour, int minute, int second) {
        base::DateTime::set_fixed_now_for_tests(
            base::DateTime::from_fields(2024, 5, 17, hour, minute, second));
    }

    std::optional<std::string> old_lc_all_;
    testkit::SettingsGuard guard_{testkit::own_settings()};
    testkit::TempFolder dir_;
};

TEST_P(ClockLabel, ShowsTheShortLocalTimeWhereThePlatformHasAClock) {
    const auto [platform, shows_time] = GetParam();
    // Set before the engine and the component exist, so whichever of them reads the platform first
    // already finds the case's value.
    guard_.current().set("platform", platform);
    engine::Engine engine(enginetest::config_in(dir_.path()));
    engine::GameObject& object = engine.create_object("label_time");
    auto& label = object.add<widgets::Label>();
    // Without this text the empty expectation would prove little: a label nobody touched would
    // pass. The component has to clear it.
    label.set_text("placeholder");
    object.add<LabelTimeManager>();

    // At 13:05:59 the label must read "13:05", so seconds are dropped, not rounded up.
    at(13, 5, 59);
    testkit::frames(engine, 1);
    EXPECT_EQ(label.text(), shows_time ? "13:05" : "");
    at(13, 6, 0);
    // The fixed clock does not advance with the frames. These only let the label's refresh
    // interval run out, so that it reads the new time.
    testkit::frames(engine, 62);  // a little over a second
    EXPECT_EQ(label.text(), shows_time ? "13:06" : "");
}

INSTANTIATE_TEST_SUITE_P(Platforms, ClockLabel,
                         ::testing::Values(std::pair{"android", false},
                                           std::pair{"windows-editor", false},
                                           std::pair{"iphone", true},
                                           std::pair{"macos-editor", true},
                                           std::pair{"desktop", true}),
                         [](const auto& info) {
                             // GoogleTest allows no hyphen in a parameter name, so
                             // "windows-editor" becomes "windowseditor".
                             std::string name = info.param.first;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
