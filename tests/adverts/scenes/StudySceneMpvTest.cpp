// The advert study over the real media engine (libmpv) and the real clock, with the seed advert
// "ad_coffee" as its package brings it (sections at 0.5-3.7, 4.0-7.2 and 7.5-10.7 s): in the
// scene, "next" puts the position inside the next section; in the app's own window under an
// Xvfb, the screen shows a decoded picture of the advert with its caption, before and after
// "next". The tests hold the lock "realtime_playback" (tests/CMakeLists.txt); every wait is
// bounded.
#include <gtest/gtest.h>

#include <functional>

#include "core/PackageInstaller.h"
#include "platform/engine/Clock.h"
#include "tests/adverts/AdvertStudyTestSupport.h"
#include "tests/app/WindowShotSupport.h"
#include "tests/support/Requirement.h"
#include "tests/support/SharedSeed.h"

namespace {

using namespace adstudy;

constexpr double kWaitLimit = 30.0;  // seconds of real time any one wait may take
constexpr char kAdvert[] = "ad_coffee";

std::filesystem::path seed_package() {
    return testkit::shared_seed_root() / "main/peltamor_vidad/public/contents" /
           (std::string(kAdvert) + ".zip");
}

class StudySceneMpv : public AdvertStudyTest {
  protected:
    void SetUp() override {
        base::Settings settings = test_settings();
        settings.set("video_backend", "mpv");
        settings_guard_.install(settings);
        // Installing removes the zip it is given: a copy of the seed's.
        const auto zip = dir_.path() / "download.zip";
        std::filesystem::copy_file(seed_package(), zip);
        ASSERT_TRUE(PackageInstaller().install(zip, kAdvert));
    }
    bool run_until(const std::function<bool()>& done) {
        return testkit::run_until(engine_, clock_, done, kWaitLimit);
    }
    bool inside(int index) {
        const Section_DBs& s = sm().secionDBs[static_cast<std::size_t>(index)];
        return position() >= s.timeA && position() <= s.timeB;
    }

    engine::RealClock clock_;
};

TEST_F(StudySceneMpv, NextPutsThePositionInsideTheNextSection) {
    open_release(kAdvert);
    ASSERT_TRUE(sm().study_file_read());
    ASSERT_TRUE(run_until([&] { return inside(0); })) << player().error_message();
    ASSERT_TRUE(
        run_until([&] { return sm().label_subtitle->text() == "＿＿的早上，来一杯咖啡。"; }));
    mc().onClick_right();
    ASSERT_TRUE(run_until([&] { return position() >= 4.0; })) << "the seek lands";
    EXPECT_EQ(mc().current_sectionIndex, 1);
    EXPECT_TRUE(inside(1)) << position();
    ASSERT_TRUE(
        run_until([&] { return sm().label_subtitle->text() == "浓浓的香味，让人＿＿＿＿。"; }));
    EXPECT_TRUE(player().is_playing());
}

class StudySceneWindow : public windowshot::WindowShot {};

TEST_F(StudySceneWindow, ShowsADecodedFrameOfTheAdvertWithItsCaption) {
    const std::filesystem::path study = dir_ / "advert_study.png";
    const std::filesystem::path next = dir_ / "advert_study_next.png";
    const std::string script =
        "wait-until active go_study 60\n"
        "tap go_study\n"
        "wait-until scene 2_Study 10\n"
        "wait 2.5\n"
        "expect text label_subtitle ＿＿的早上，来一杯咖啡。\n"
        "screenshot " +
        study.string() +
        "\n"
        "tap onPress_right\n"
        "wait 1.5\n"
        "expect text label_subtitle 浓浓的香味，让人＿＿＿＿。\n"
        "screenshot " +
        next.string() + "\n";
    ASSERT_TRUE(run_in_window(script, "--video mpv --scene advert_study_entry",
                              {.program = "advert_study_app", .fast_clock = false}));
    for (const auto& shot : {study, next}) {
        SCOPED_TRACE(shot.filename().string());
        ASSERT_TRUE(load(shot));
        // The video (y 108..513): a decoded picture, its shaded background and the white label
        // drawn on it, not the black behind the screen.
        const int area = windowshot::kScreenW * (513 - 108);
        const int black = count(0, 108, windowshot::kScreenW, 513, [](windowshot::Rgb c) {
            return windowshot::near(c, {16, 16, 20});
        });
        EXPECT_LT(black, area / 10) << "no picture on the screen";
        EXPECT_GT(count(0, 108, windowshot::kScreenW, 513, windowshot::white), 500)
            << "no label of the advert";
        // The caption (y about 550..610): dark text on the light background.
        EXPECT_GT(count(40, 548, 680, 612, windowshot::dark), 800) << "no caption";
    }
}

}  // namespace
