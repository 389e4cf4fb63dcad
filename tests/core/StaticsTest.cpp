/*
 * Pins down the static fields and address builders of vesk_Statics and Pelto_Statics, two classes
 * whose state is shared by the whole process. The tests first fix the initial values and show that
 * a reset brings them back. They then put host addresses, keys or a platform into the settings
 * through a SettingsGuard and check what the getters build from them. The variant tests set
 * language and server switches in the static fields, then pass short marker words such as "plain"
 * and "eng", so the result shows directly which argument was chosen.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Pelto_Statics.h"
#include "core/vesk_Statics.h"
#include "platform/base/Settings.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TestSettings.h"

namespace {

// Sets the two host keys and nothing else, so a test using this can only rely on getters that need
// a host.
base::Settings hosts(const char* main_host, const char* second_host) {
    base::Settings s;
    s.set("main_host", main_host);
    s.set("second_host", second_host);
    return s;
}

class Statics : public ::testing::Test {
  protected:
    // The test bodies overwrite static fields and do not put them back themselves. GoogleTest
    // builds a new fixture object for each test, so this member is constructed before the body
    // runs and destroyed after it.
    testkit::StaticsReset statics_;
};

TEST_F(Statics, StartWithTheInitialValuesOfTheTables) {
    EXPECT_EQ(vesk_Statics::final_lANG_MODE, vesk_Statics::LANG_MODE::KOR);
    EXPECT_EQ(vesk_Statics::version_code, 1000609);
    EXPECT_TRUE(vesk_Statics::is_using_testServer);
    EXPECT_TRUE(vesk_Statics::is_testFile_upload);
    EXPECT_EQ(vesk_Statics::max_horizontal_itemCount, 10);
    EXPECT_EQ(vesk_Statics::latest_clip_code, "Latest Contents");
    EXPECT_EQ(vesk_Statics::keeping_index, -1);
    EXPECT_FLOAT_EQ(vesk_Statics::last_vertical_scrolVal_inMain, -1.0f);
    // The list fields are optionals: no value means no list is held, which is not the same as
    // holding an empty one.
    EXPECT_FALSE(vesk_Statics::total_listDataSet.has_value());
    EXPECT_EQ(vesk_Statics::vesk_dp, nullptr);
    EXPECT_FALSE(vesk_Statics::lastTime_download_content.has_value());
    EXPECT_EQ(vesk_Statics::contentFile_extension, ".wuxcr");
    EXPECT_EQ(vesk_Statics::playerWell_checkMode, vesk_Statics::PLAYWELL_CHECK_MODE::NOTHING);
    // The two "section from a notification" fields start differently and mean nothing yet.
    EXPECT_EQ(vesk_Statics::target_section_from_pushNoti, 0);
    EXPECT_EQ(Pelto_Statics::target_section_from_pushNoti, -1);

    EXPECT_EQ(Pelto_Statics::operateMode, Pelto_Statics::OPERATE_MODE::RELEASE);
    // Both classes have a switch of this name, but they are separate variables and start
    // differently: on in vesk_Statics, off here. Setting one does not touch the other.
    EXPECT_FALSE(Pelto_Statics::is_using_testServer);
    EXPECT_EQ(Pelto_Statics::new_gap_days, 30);
    EXPECT_EQ(Pelto_Statics::local_noti_hour, 9);
    EXPECT_EQ(Pelto_Statics::all_content_count, -1);
    EXPECT_EQ(Pelto_Statics::show_subtitle_mode, Pelto_Statics::SHOW_SUBTITLE_MODE::HALF);
    EXPECT_EQ(Pelto_Statics::pc_wux_path, "C:\\_TAVI_SOVEK_PROJECTS\\Peltamor_Vidad\\Script\\");
    EXPECT_EQ(Pelto_Statics::encrypt_extension, "_@e@n@c");
    // The extra parentheses are needed because the preprocessor would otherwise split the braces
    // at their commas into several macro arguments.
    EXPECT_EQ(Pelto_Statics::tapped_color, (Pelto_Statics::Color32{255, 240, 154, 255}));
    EXPECT_FLOAT_EQ(Pelto_Statics::newsObj_local_x, -1.0f);
    EXPECT_FALSE(Pelto_Statics::listDataSet_raw.has_value());
}

TEST_F(Statics, ResetRestoresWhatScenesChanged) {
    vesk_Statics::final_lANG_MODE = vesk_Statics::LANG_MODE::ENG;
    vesk_Statics::last_horizon_scrolVal_inMain = std::vector<float>{0.5f};
    // An optional that holds an empty vector still has a value. The check after the reset
    // therefore fails if the reset merely clears the vector instead of removing it.
    vesk_Statics::failed_upload_arrayList = std::vector<std::string>{};
    vesk_Statics::local_download_path = "/data/download";
    Pelto_Statics::all_content_count = 12;
    Pelto_Statics::pushNoti_data = "{}";
    Pelto_Statics::tapped_color = {1, 2, 3, 4};

    // Each class resets only its own fields, so both calls are needed.
    vesk_Statics::reset_for_tests();
    Pelto_Statics::reset_for_tests();

    EXPECT_EQ(vesk_Statics::final_lANG_MODE, vesk_Statics::LANG_MODE::KOR);
    EXPECT_FALSE(vesk_Statics::last_horizon_scrolVal_inMain.has_value());
    EXPECT_FALSE(vesk_Statics::failed_upload_arrayList.has_value());
    EXPECT_EQ(vesk_Statics::local_download_path, "");
    EXPECT_EQ(Pelto_Statics::all_content_count, -1);
    EXPECT_EQ(Pelto_Statics::pushNoti_data, "");
    EXPECT_EQ(Pelto_Statics::tapped_color, (Pelto_Statics::Color32{255, 240, 154, 255}));
}

TEST_F(Statics, AddressesAreTheHostBaseFollowedByThePath) {
    testkit::SettingsGuard s(hosts("http://127.0.0.1:8080/", "http://127.0.0.1:8080/second"));
    // The plain uploader lives on the second host and the bluehost one on the main host; the path
    // after the host is the same for both.
    EXPECT_EQ(vesk_Statics::url_upload_file(),
              "http://127.0.0.1:8080/second/wuxlor/vesk_chinese_test/file_uploader.php");
    EXPECT_EQ(vesk_Statics::url_upload_file_bluehost(),
              "http://127.0.0.1:8080/wuxlor/vesk_chinese_test/file_uploader.php");
    EXPECT_EQ(vesk_Statics::url_content_filePath_jp(),
              "http://127.0.0.1:8080/wuxlor/vesk_chinese_jp/contents/for_flutter/");
    // The Korean and English menus share one address, which is why the menu column of the language
    // table further down holds the same path in its Korean and English rows.
    EXPECT_EQ(vesk_Statics::url_menu_list_kr(), vesk_Statics::url_menu_list_eng());
    EXPECT_EQ(Pelto_Statics::url_get_allList_test(),
              "http://127.0.0.1:8080/wuxlor/peltamor_vidad/ztest/get_content_list.php");
    EXPECT_EQ(Pelto_Statics::url_target_download(), "http://127.0.0.1:8080");
    // Placeholders hold exactly their text and no host.
    EXPECT_EQ(vesk_Statics::url_thumb_path(), "....");
    EXPECT_EQ(vesk_Statics::url_content_filePath(), "....");
    EXPECT_EQ(vesk_Statics::url_checkDB(), "....");
    EXPECT_EQ(vesk_Statics::url_download_contentList(), "...");
    EXPECT_EQ(vesk_Statics::url_download_contentList_byOrder(), "...");
    EXPECT_EQ(vesk_Statics::url_update_screen_transform(), "...");
    EXPECT_EQ(vesk_Statics::url_report_error(), "...");
}

// English wins over the test server switch for the clip reader; for Korean and Japanese the switch
// decides between plain and bluehost. The report address ignores the language, so English with the
// switch on reads from "eng" but reports to "bluehost".
TEST_F(Statics, ClipReaderVariantFollowsLanguageThenTestServer) {
    using L = vesk_Statics::LANG_MODE;
    const struct {
        L lang;
        bool test_server;
        const char* reader;
        const char* report;
        const char* thumb;
        const char* menu;
    } cases[] = {
        {L::KOR, true, "bluehost", "bluehost", "/wuxlor/vesk_chinese_test/thumbs/",
         "/wuxlor/vesk_chinese_eng/menu_edited.txt"},
        {L::KOR, false, "plain", "plain", "/wuxlor/vesk_chinese_test/thumbs/",
         "/wuxlor/vesk_chinese_eng/menu_edited.txt"},
        {L::ENG, true, "eng", "bluehost", "/wuxlor/vesk_chinese_eng/thumbs/",
         "/wuxlor/vesk_chinese_eng/menu_edited.txt"},
        {L::ENG, false, "eng", "plain", "/wuxlor/vesk_chinese_eng/thumbs/",
         "/wuxlor/vesk_chinese_eng/menu_edited.txt"},
        {L::JP, true, "bluehost", "bluehost", "/wuxlor/vesk_chinese_test/thumbs/",
         "/wuxlor/vesk_chinese_eng/menu_edited.txt"},
    };
    // With empty hosts the built addresses shrink to their paths, so the table can list paths
    // alone.
    testkit::SettingsGuard s(hosts("", ""));
    for (const auto& c : cases) {
        vesk_Statics::final_lANG_MODE = c.lang;
        vesk_Statics::is_using_testServer = c.test_server;
        // The trace names the failing row by its language number and switch, since all rows share
        // the same check lines.
        SCOPED_TRACE(testing::Message() << int(c.lang) << c.test_server);
        EXPECT_EQ(vesk_Statics::clip_reader_url("plain", "bluehost", "eng"), c.reader);
        EXPECT_EQ(vesk_Statics::test_server_url("plain", "bluehost"), c.report);
        EXPECT_EQ(vesk_Statics::clip_thumb_url(), c.thumb);
        EXPECT_EQ(vesk_Statics::menu_list_url(), c.menu);
    }
    // With the release switch off, a Korean reader gets the placeholder and no address.
    vesk_Statics::final_lANG_MODE = L::KOR;
    vesk_Statics::is_using_testServer = false;
    EXPECT_EQ(vesk_Statics::clip_reader_url(vesk_Statics::url_download_contentList(),
                                            vesk_Statics::url_download_contentList_bluehost(),
                                            vesk_Statics::url_download_contentList_eng()),
              "...");
}

// English and Japanese have uploaders of their own and ignore the toggle. Only Korean uses it: on
// gives "bluehost", off gives "plain".
TEST_F(Statics, UploaderVariantFollowsLanguageThenToggle) {
    using L = vesk_Statics::LANG_MODE;
    const struct {
        L lang;
        bool toggle;
        const char* expected;
    } cases[] = {{L::ENG, false, "eng"}, {L::ENG, true, "eng"},      {L::JP, false, "jp"},
                 {L::JP, true, "jp"},    {L::KOR, true, "bluehost"}, {L::KOR, false, "plain"}};
    for (const auto& c : cases) {
        vesk_Statics::final_lANG_MODE = c.lang;
        vesk_Statics::is_bluehost = c.toggle;
        EXPECT_EQ(vesk_Statics::uploader_url("plain", "bluehost", "eng", "jp"), c.expected);
        // The today's-clip tool passes its own toggle; `is_bluehost` then plays no part.
        vesk_Statics::is_bluehost = !c.toggle;
        // The static now holds the opposite of the argument. In the row for Korean with the toggle
        // on, `is_bluehost` is false and "bluehost" is still expected, which a function reading
        // the static would miss.
        EXPECT_EQ(
            vesk_Statics::language_then_toggle_url(c.toggle, "plain", "bluehost", "eng", "jp"),
            c.expected);
    }
}

TEST_F(Statics, AdvertReadersTakeTheTestVariantOnlyWhenSwitchedOn) {
    // Relies on the switch being off at the start of the test, as the initial values say.
    EXPECT_EQ(Pelto_Statics::advert_url("plain", "test"), "plain");
    Pelto_Statics::is_using_testServer = true;
    EXPECT_EQ(Pelto_Statics::advert_url("plain", "test"), "test");
}

TEST_F(Statics, KeysComeFromTheSettings) {
    // The shipped keys are of a usable shape; no test uses them.
    {
        // The inner block ends this guard before the next one is made, so the two settings never
        // overlap.
        testkit::SettingsGuard s(testkit::shipped_settings());
        EXPECT_EQ(vesk_Statics::crypto_pw().size(), 16u);
        EXPECT_EQ(Pelto_Statics::crypto_pw().size(), 16u);
        // The two classes must not share one key: each getter has to read its own setting.
        EXPECT_NE(vesk_Statics::crypto_pw(), Pelto_Statics::crypto_pw());
        EXPECT_FALSE(vesk_Statics::url_pw().empty());
        EXPECT_FALSE(Pelto_Statics::zip_pw().empty());
    }
    base::Settings own;
    own.set("vesk_crypto_pw", "0123456789abcdef");
    own.set("vesk_url_pw", "test-pw");
    own.set("pelto_zip_pw", "zip");
    own.set("url_help", "http://127.0.0.1/help");
    testkit::SettingsGuard s(own);
    // This getter already ran under the shipped settings above. It must now answer from the new
    // ones, so a value kept from the first call would not do.
    EXPECT_EQ(vesk_Statics::crypto_pw(), "0123456789abcdef");
    EXPECT_EQ(vesk_Statics::url_pw(), "test-pw");
    EXPECT_EQ(Pelto_Statics::zip_pw(), "zip");
    EXPECT_EQ(Pelto_Statics::url_help(), "http://127.0.0.1/help");
}

// The level 30 is set in each row, yet it counts only when the platform is exactly "android"; the
// other known platforms give -1.
TEST_F(Statics, SdkLevelOnlyOnAndroid) {
    const struct {
        const char* platform;
        int level;
    } cases[] = {{"desktop", -1}, {"iphone", -1}, {"windows-editor", -1}, {"android", 30}};
    for (const auto& c : cases) {
        base::Settings s;
        s.set("platform", c.platform);
        s.set("android_sdk_level", 30);
        testkit::SettingsGuard scoped(s);
        EXPECT_EQ(Pelto_Statics::getSDKInt(), c.level) << c.platform;
    }
    base::Settings unknown;
    // The platform name is matched as a whole. A name outside the known set is an error and does
    // not fall back to -1, even if it begins like a known one.
    unknown.set("platform", "Android 14");
    testkit::SettingsGuard scoped(unknown);
    EXPECT_THROW(Pelto_Statics::getSDKInt(), base::SettingsError);
}

}  // namespace
