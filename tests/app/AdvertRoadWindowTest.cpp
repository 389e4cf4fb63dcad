// The advert road in the app's own window under an Xvfb, libmpv decoding on the real clock: a
// pushed advert sentence over the list (the card), the download of its package and the study
// at the notified section, then Back to the list. Each screenshot is read for what it must show:
// the card whole over the dimmed list, a decoded picture with its caption, the list's rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/WindowShotSupport.h"
#include "tests/support/Requirement.h"

namespace {

using namespace windowshot;
namespace fs = std::filesystem;

constexpr const char* kCard = "im_PushNoti_obj/ui_camera/sentence_obj";
const Rgb kPrimary{52, 120, 246};
const Rgb kVideoBack{16, 16, 20};

bool accent(Rgb c) {
    return c.r > 230 && c.g > 100 && c.g < 160 && c.b > 100 && c.b < 160;
}

class AdvertRoadWindow : public WindowShot {};

TEST_F(AdvertRoadWindow, ThePushedCardTheStudyAndTheListShowWhatTheyHold) {
    VESK_TEST_NEEDS(testkit::on_path("ffmpeg"), "ffmpeg (scripts/setup installs it)");
    const fs::path card = dir_ / "advert_road_card.png";
    const fs::path study = dir_ / "advert_road_study.png";
    const fs::path list = dir_ / "advert_road_list.png";
    const std::string go = std::string(kCard) + "/buttons/onClick_go";
    const std::string script =
        "wait-until scene 1_List 30\n"
        "wait-until active " +
        std::string(kCard) +
        " 10\n"
        "wait-until inactive list_loading_obj 60\n"
        "wait 1.5\n"
        "expect text " +
        kCard + "/label_vidad 这款手机很好用\n" + "screenshot " + card.string() + "\n" + "tap " +
        go +
        "\n"
        "frames 2\n"
        "tap im_PushNoti_obj/ui_camera/twoBtn_popup_so/root/obj_to_show/btnY\n"
        "wait-until scene 2_Study 60\n"
        "wait 2.5\n"
        "expect text \"UI Root/control_showing/label_msg\" \"구간반복 ( 4 / 5 )\"\n"
        "screenshot " +
        study.string() +
        "\n"
        "key Escape\n"
        "wait-until scene 1_List 10\n"
        "wait-until inactive list_loading_obj 20\n"
        "wait 1.5\n"
        "expect inactive \"UI Root/level_selector_obj/rootObj\"\n"
        "screenshot " +
        list.string() + "\n";
    const fs::path push = fs::path(VESK_TEST_DATA_DIR) / "app" / "push_advert.json";
    ASSERT_TRUE(run_in_window(script,
                              "--video mpv --platform android --lang ko "
                              "--set-pref last_saved_level=level2 --push " +
                                  push.string(),
                              {.fast_clock = false}));

    {
        SCOPED_TRACE("the card");
        ASSERT_TRUE(load(card));
        EXPECT_LT(at(20, 1260).r, 140) << "the list dimmed behind the card";
        // The panel's top edge, above where the level selector's card under it reaches.
        EXPECT_TRUE(white(at(360, 320))) << "the card's panel";
        EXPECT_TRUE(white(at(360, 960))) << "the card's panel";
        EXPECT_GT(count(200, 420, 520, 475, dark), 800) << "the sentence";
        EXPECT_TRUE(near(at(200, 815), kPrimary)) << "the go button";
        EXPECT_GT(count(120, 798, 480, 832, white), 400) << "the go button's caption";
    }
    {
        SCOPED_TRACE("the study");
        ASSERT_TRUE(load(study));
        // The video (y 108..513): a decoded picture with the white text of the seed movie, not
        // the back of the screen.
        const int area = kScreenW * (513 - 108);
        EXPECT_LT(count(0, 108, kScreenW, 513, [](Rgb c) { return near(c, kVideoBack); }),
                  area / 10)
            << "no picture on the screen";
        EXPECT_GT(count(0, 108, kScreenW, 513, white), 500) << "no text of the movie";
        EXPECT_GT(count(40, 548, 680, 612, dark), 800) << "no caption";
    }
    {
        SCOPED_TRACE("the list");
        ASSERT_TRUE(load(list));
        EXPECT_GT(count(200, 20, 520, 65, dark), 500) << "the title";
        EXPECT_GT(count(72, 138, 648, 462, white), 300) << "the preview's picture";
        // Three rows at least, each with its go button.
        EXPECT_GT(count(590, 680, 690, 1280, accent), 3 * 3000) << "the rows' go buttons";
        EXPECT_GT(count(40, 690, 300, 760, dark), 400) << "the first row's title";
    }
}

}  // namespace
