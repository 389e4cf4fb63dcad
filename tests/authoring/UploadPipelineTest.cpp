// The upload and check chains: which script each step takes, the forms as sent, what the
// presence check accepts, and round trips against the real makers' server on a loopback port:
// what the uploader registers is what the phones' list reader and study-file reader read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/SubFuncs_vesk_uploader.h"
#include "clips/ContentFile_chekcer.h"
#include "clips/scenes/StudyScene.h"
#include "clips/vesk_ContentManager.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_ListDataSet.h"
#include "clips/vesk_wuxFile_manager.h"
#include "core/JCrypto.h"
#include "core/studyfile/Crypto_manager.h"
#include "platform/engine/GameObject.h"
#include "platform/http/Client.h"
#include "platform/widgets/Label.h"
#include "tests/authoring/UploaderTestSupport.h"

namespace {

namespace fs = std::filesystem;
using uploadtest::kSubtitle;
using uploadtest::study_text;
using UP = SubFuncs_vesk_uploader;
using LANG = vesk_Statics::LANG_MODE;

// The Korean toggle picks the host: on gives the main host, off the second one. ENG and JP give
// the same addresses for both toggle values. One host is set without a closing slash and one with
// it, and the expected addresses have a single slash in both cases.
TEST(UploadScripts, LanguageDecidesFirstThenTheTestToggle) {
    testkit::SettingsGuard guard(testkit::own_settings());
    guard.current().set("main_host", "http://main.test");
    guard.current().set("second_host", "http://second.test/");
    testkit::StaticsReset statics;
    const std::string test = "http://main.test/wuxlor/vesk_chinese_test/";
    const std::string second = "http://second.test/wuxlor/vesk_chinese_test/";
    const std::string eng = "http://main.test/wuxlor/vesk_chinese_eng/";
    const std::string jp = "http://main.test/wuxlor/vesk_chinese_jp/";
    // In the row for KOR with the toggle off, the two folders and the check script are "....",
    // which is no address at all. Uploading works with that row, but a check has nothing to ask
    // and fails at its first step.
    const struct {
        LANG mode;
        bool toggle;
        UP::Scripts want;
    } cases[] = {
        {LANG::KOR,
         true,
         {test + "file_uploader.php", test + "register_new_content.php",
          test + "update_content.php", test + "thumbs/", test + "contents/",
          test + "check_db.php"}},
        {LANG::KOR,
         false,
         {second + "file_uploader.php", second + "register_new_content.php",
          second + "update_content.php", "....", "....", "...."}},
        {LANG::ENG,
         true,
         {eng + "file_uploader.php", eng + "register_new_content.php", eng + "update_content.php",
          eng + "thumbs/", eng + "contents/", eng + "check_db.php"}},
        {LANG::ENG,
         false,
         {eng + "file_uploader.php", eng + "register_new_content.php", eng + "update_content.php",
          eng + "thumbs/", eng + "contents/", eng + "check_db.php"}},
        {LANG::JP,
         true,
         {jp + "file_uploader.php", jp + "register_new_content.php", jp + "update_content.php",
          jp + "thumbs/", jp + "contents/for_flutter/", jp + "check_db.php"}},
        {LANG::JP,
         false,
         {jp + "file_uploader.php", jp + "register_new_content.php", jp + "update_content.php",
          jp + "thumbs/", jp + "contents/for_flutter/", jp + "check_db.php"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " toggle " << c.toggle);
        // scripts() takes no arguments and reads these two statics, so both must be set before
        // each call.
        vesk_Statics::final_lANG_MODE = c.mode;
        vesk_Statics::is_bluehost = c.toggle;
        const UP::Scripts got = UP::scripts();
        EXPECT_EQ(got.upload_file, c.want.upload_file);
        EXPECT_EQ(got.register_new, c.want.register_new);
        EXPECT_EQ(got.update, c.want.update);
        EXPECT_EQ(got.thumb_folder, c.want.thumb_folder);
        EXPECT_EQ(got.content_folder, c.want.content_folder);
        EXPECT_EQ(got.check_db, c.want.check_db);
    }
}

// Both conditions have to hold. A 204 with length 1 passes, so the status need not be exactly 200,
// while a 404 with length 153 fails although its length is fine. A missing, unreadable, zero or
// negative length means the file is not there.
TEST(UploadPresence, AFileIsThereOnlyWithA2xxAndALengthAboveZero) {
    const struct {
        long status;
        std::optional<std::string> length;
        bool present;
    } cases[] = {
        {200, "5120", true},  {204, "1", true},
        {200, "0", false},    {200, std::nullopt, false},  // no length given
        {200, "many", false}, {200, "-4", false},          // not a number, or not above 0
        {404, "153", false},                               // the length of an error page
        {301, "10", false},   {0, std::nullopt, false},    // no answer at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(UP::is_present(c.status, c.length), c.present)
            << c.status << " " << c.length.value_or("(none)");
}

TEST(UploadMarks, AnUpdateKeepsThePlayabilityMarkOfItsRowOnly) {
    const std::string list = R"([
        {"filename": "abc", "level": "2", "sentence_count": "3", "raw_subtitles": "x♨1:00♨CAN_PLAY_WITH_NEW_PLUGIN",
         "upload_date": "20240101", "update_date": "20240101", "transform": "", "etc": "test", "show_today": ""},
        {"filename": "abd", "level": "2", "sentence_count": "3", "raw_subtitles": "x♨1:00",
         "upload_date": "20240101", "update_date": "20240101", "transform": "", "etc": "", "show_today": ""}])";
    // The mark comes back with its leading separator, so it can be appended as it is: "x♨1:00"
    // plus the result gives the row's raw subtitle again.
    EXPECT_EQ(UP::marks_to_keep(list, "abc"),
              std::optional<std::string>("♨CAN_PLAY_WITH_NEW_PLUGIN"));
    EXPECT_EQ(UP::marks_to_keep(list, "abd"), std::optional<std::string>(""));
    // "ab" is the beginning of both file names but equals neither, so it gets no mark. Matching by
    // prefix would hand it the mark of "abc".
    EXPECT_EQ(UP::marks_to_keep(list, "ab"), std::optional<std::string>(""));
    // An unreadable list gives nullopt and a row without a mark gives an empty text. The two must
    // stay apart, or a failed list request would look like a row that has no mark to keep.
    EXPECT_EQ(UP::marks_to_keep("<html>", "abc"), std::nullopt);
    EXPECT_EQ(UP::list_script_beside("http://h/wuxlor/vesk_chinese_eng/update_content.php"),
              "http://h/wuxlor/vesk_chinese_eng/get_vesk_content_list.php");
}

// The uploader's companion on an engine, a status label, a makers' server of the test's own.
class Pipeline : public uploadtest::UploaderTest {
  protected:
    // The hosts are read when the requests are made, after the server has started.
    Pipeline() { settings_.install(server_.settings()); }

    // A valid file 2_abc_14 with its thumbnail in the folders of `mode`, searched.
    void prepare(LANG mode = LANG::KOR, const std::string& title = "2_abc_14") {
        // The language static is set here as well as passed to the folders, because UP::scripts()
        // reads the static to choose the site for the upload.
        vesk_Statics::final_lANG_MODE = mode;
        write_study(mode, title + ".wux", study_text(title, kSubtitle));
        write_thumb(mode, "abc");
        subs.operate_search(folders().script_folder(mode), title);
        // A fatal assertion in a helper leaves only the helper, so the calling test would still go
        // on after a failed search, without its thumbnail.
        ASSERT_FALSE(subs.is_searching_error);
        subs.get_thumb(folders().thumb_folder(mode));
    }
    // Starts the upload routine and runs engine frames until it has ended; the result is the flag
    // the routine leaves in subs. The flag is read only after the wait, since before that it would
    // still tell of an earlier upload.
    bool upload(bool is_new) {
        const auto id = subs.start_routine(subs.IEnum_upload(status, is_new));
        EXPECT_TRUE(uploadtest::frames_until(engine_, [&] { return !subs.routine_running(id); }));
        return subs.is_upload_sucess;
    }
    bool check(LANG mode = LANG::KOR) {
        const auto id =
            subs.start_routine(subs.IEnum_check_files_onServer(loading.ref(), status, mode));
        // The loading object has to be active before a single frame has run, and inactive once the
        // routine has ended. Failing checks go through this helper too, so the same is required
        // when the chain stops early.
        EXPECT_TRUE(loading.active_self());
        EXPECT_TRUE(uploadtest::frames_until(engine_, [&] { return !subs.routine_running(id); }));
        EXPECT_FALSE(loading.active_self());
        return subs.is_check_sucess;
    }
    // An answer of the server, as a phone asks it.
    std::string post(const std::string& url, const std::vector<http::FormField>& fields) {
        http::Pending reply = http::client(engine_).post_form(url, fields);
        // The request moves on with the engine's frames, so the body is read only after the reply
        // is done. An error reply fails the test but still returns its body, and the test carries
        // on.
        EXPECT_TRUE(uploadtest::frames_until(engine_, [&] { return reply.is_done(); }));
        EXPECT_FALSE(reply.is_error()) << url << " " << reply.status() << " " << reply.body();
        return reply.body();
    }
    std::string get(const std::string& url) {
        http::Pending reply = http::client(engine_).get(url);
        EXPECT_TRUE(uploadtest::frames_until(engine_, [&] { return reply.is_done(); }));
        EXPECT_FALSE(reply.is_error()) << url << " " << reply.status();
        return reply.body();
    }
    std::string site(const char* folder = "vesk_chinese_test") const {
        return server_.base_address() + "/wuxlor/" + folder + "/";
    }
    // The phones' records of the site's content list.
    vesk_DownloadDB_process::Records phones_list(const char* folder = "vesk_chinese_test") {
        const std::string text =
            post(site(folder) + "get_vesk_content_list.php", {{"pw", testkit::kUrlPw}});
        // The list goes through the application's own reader and then its subtitle split, in that
        // order, because the split works on the raw subtitles the reader has filled in. A test
        // that skipped the split could compare only the raw text.
        auto records = vesk_DownloadDB_process::jsonTxt_to_listDataSet(text);
        vesk_DownloadDB_process::split_raw_subtitles(records);
        return records;
    }
    // Looks at the main host's files on disk, without a request. Uploads to the second host land
    // under "second" and need a path of their own.
    fs::path stored(const char* relative, const char* folder = "vesk_chinese_test") const {
        return dir_ / "server" / "main" / folder / "public" / relative;
    }

    // The order of these members matters. The server exists before the constructor body takes its
    // settings, and the references below point at objects the engine owns, so engine_ must be
    // declared before them.
    uploadtest::OwnServer server_{dir_ / "server"};
    engine::Engine engine_{config()};
    engine::GameObject& holder = engine_.create_object("0_Upload_SceneManager");
    UP& subs = holder.add<UP>();
    widgets::Label& status = engine_.create_object("label_uploadint_state").add<widgets::Label>();
    engine::GameObject& loading = engine_.create_object("loadingObj");
};

TEST_F(Pipeline, TheFormsCarryTheirFieldsInOrderWithTheTrimmedCodeAndTheToken) {
    // The title has a blank after the code, and the form is expected to carry "abc" without it.
    // The 2 in front becomes the level and the 14 at the end the sentence count.
    prepare(LANG::KOR, "2_abc _14");
    vesk_Statics::is_testFile_upload = true;
    const std::string today = UP::get_today_in8digit();
    const std::vector<std::pair<std::string, std::string>> want_new = {
        {"filename", "abc"},      {"level", "2"},
        {"sentence_count", "14"}, {"raw_subtitles", kSubtitle + "♨1:23"},
        {"upload_date", today},   {"pw", testkit::kUrlPw},
        {"etc", "test"},          {"admin_token", testkit::kAdminToken},
    };
    const auto fields = subs.content_form(true);
    // Fatal, because the loop below indexes want_new by the size of fields.
    ASSERT_EQ(fields.size(), want_new.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name, want_new[i].first) << i;
        EXPECT_EQ(fields[i].value, want_new[i].second) << i;
    }
    vesk_Statics::is_testFile_upload = false;
    // For an update the fields keep their places, but the date field is named update_date instead
    // of upload_date. The mark is added unchanged after the video length, giving the subtitle,
    // ♨1:23 and then ♨MARK.
    const auto update = subs.content_form(false, "♨MARK");
    EXPECT_EQ(update[3].value, kSubtitle + "♨1:23♨MARK");
    EXPECT_EQ(update[4].name, "update_date");
    // Field 6 is etc, which is empty once the test-file flag is off; the same place held "test"
    // above.
    EXPECT_EQ(update[6].value, "");
    const auto check = subs.check_db_form();
    // The check only reads, so its form has the code and the password and no admin token.
    ASSERT_EQ(check.size(), 2u);
    EXPECT_EQ(check[0].name, "filename");
    EXPECT_EQ(check[0].value, "abc");
    EXPECT_EQ(check[1].name, "pw");
}

TEST_F(Pipeline, ARegisteredClipIsWhatThePhonesListAndOpen) {
    prepare();
    // With the toggle on, the Korean upload goes to the main host, which is where stored(), site()
    // and phones_list() look.
    vesk_Statics::is_bluehost = true;
    vesk_Statics::is_testFile_upload = false;
    ASSERT_TRUE(upload(true)) << status.text();
    // The label names the step the chain reached last, not its outcome: after a success it still
    // shows the registering step, as it does when that step is refused. Only the returned flag
    // tells the two apart.
    EXPECT_EQ(status.text(), UP::kStepRegister);

    // The files as the server keeps them: the picture as sent, the study file as its cipher.
    EXPECT_EQ(testkit::read_all(stored("thumbs/abc.jpg")), uploadtest::thumbnail_bytes());
    const std::string local =
        testkit::read_all(folders().script_folder(LANG::KOR) + "2_abc_14.wux");
    // The stored bytes are a cipher, so they are decrypted with the clip key before the
    // comparison. The result has to equal the maker's local file exactly.
    EXPECT_EQ(
        Crypto_manager::Decrypt(testkit::read_all(stored("contents/abc.wuxcr")), testkit::kClipKey),
        local);

    EXPECT_TRUE(check());
    EXPECT_EQ(subs.result_checkDB, UP::kDbRegistered);
    EXPECT_EQ(status.text(), UP::kCheckDb);

    const auto records = phones_list();
    ASSERT_EQ(records.size(), 1u);
    const vesk_ListDataSet& r = *records[0];
    EXPECT_FALSE(r.is_having_error);
    EXPECT_EQ(r.common_fileName, "abc");
    EXPECT_EQ(r.level, vesk_ListDataSet::Level::LEVEL2);
    EXPECT_EQ(r.sentence_count, "14");
    EXPECT_EQ(r.raw_subtitle, kSubtitle + "♨1:23");
    // The reader turns the eight-digit date into a time, so it is turned back before comparing. A
    // new row has the same update and upload time.
    EXPECT_EQ(vesk_DownloadDB_process::dateTime_to_yyyymmdd(r.uploadTime),
              UP::get_today_in8digit());
    EXPECT_EQ(r.updateTime, r.uploadTime);
    EXPECT_EQ(r.etc, "");
    // From here on the fields come from splitting the raw subtitle checked above. The video length
    // 1:23 is the piece the uploader added after the maker's own text.
    EXPECT_EQ(r.subtitle, "엄마, 지금 행복해?");
    EXPECT_EQ(r.category, vesk_ListDataSet::CATEGORY::DRAMA);
    EXPECT_EQ(r.zhongwen_mingzi, "你好李焕英");
    EXPECT_EQ(r.zhongwen_mingzi_index, 2);
    EXPECT_EQ(r.keywords, (std::vector<std::string>{"妈妈", "幸福"}));
    EXPECT_EQ(r.youtbe_url, "https://www.youtube.com/watch?v=vsk11clip11");
    EXPECT_EQ(r.zhongyao_section_index, 1);
    EXPECT_EQ(r.zhongyao_section_keyword, "幸福");
    EXPECT_EQ(r.subtitle_chinese_withBlank, "妈妈你__吗");
    EXPECT_EQ(r.blank_chinese, "幸福");
    EXPECT_EQ(r.vdo_length, "1:23");

    // The phone downloads the study file into its cache and reads it as the study scene does.
    const std::string cipher = get(site() + "contents/abc.wuxcr");
    const std::string cache = (dir_ / "cache").string();
    // The path is asked of the checker instead of being built here, so the file lies where the
    // validity check and the local reader look for it.
    const std::string target = ContentFile_chekcer(cache).get_conthen_targetPath(r);
    ASSERT_FALSE(target.empty());
    testkit::write_all(target, cipher);
    EXPECT_TRUE(ContentFile_chekcer(cache).is_wuxFile_noProblem(r));
    const auto sections = vesk_wuxFile_manager(cache).read_local_wuxfile(r, false);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_FLOAT_EQ(sections[0].timeA, 1.25f);  // sorted by start
    EXPECT_EQ(sections[0].vidad, "你好，世界！");

    // The study scene takes the clip as the hand-off leaves it and shows its first section.
    settings_.current().set("video_backend", "simulated");
    // The hand-off static is filled before the scene loads and before read_local_wuxfile() is
    // called without a record further down.
    vesk_Statics::toStudy_listDataSet = records[0];
    clip_scenes::StudyScene study;
    // The builder writes into the local study by reference, and it runs at load_scene. Until then
    // the pointers in study must not be used, and the scene must not be loaded again once study
    // has gone out of scope.
    engine_.register_scene(clip_scenes::kStudySceneName,
                           [&](engine::Engine& e) { study = clip_scenes::build_study_objects(e); });
    engine_.load_scene(clip_scenes::kStudySceneName);
    testkit::frames(engine_, 1);
    study.content_manager->sectionDBs = std::make_shared<const vesk_ContentManager::Sections>(
        vesk_wuxFile_manager(cache).read_local_wuxfile());
    study.utube_player->open(r.youtbe_url);
    testkit::frames(engine_, 30);
    EXPECT_EQ(study.content_manager->label_section->text(), "1 / 2");
}

TEST_F(Pipeline, AnUpdateRewritesTheRowAndKeepsItsPlayabilityMark) {
    prepare();
    vesk_Statics::is_bluehost = true;
    ASSERT_TRUE(upload(true));
    // The flag tools' mark on the row, as they post it.
    post(site() + "Update_rawSubtitle.php",
         {{"filename", "abc"},
          {"pw", testkit::kUrlPw},
          {"raw_subtitles", kSubtitle + "♨1:23♨CAN_PLAY_WITH_NEW_PLUGIN"},
          {"admin_token", testkit::kAdminToken}});
    // The author changes the file: a level, a third section.
    auto sections = uploadtest::two_sections();
    sections.push_back(fixture::section("84.0", "125.0"));
    // The file keeps its name 2_abc_14.wux while the title inside becomes 3_abc_15. The level 3
    // and the count 15 expected below can therefore come only from the text, not from the file
    // name.
    write_study(LANG::KOR, "2_abc_14.wux", study_text("3_abc_15", kSubtitle, sections));
    // The uploader works from what its last search read, so the changed file must be searched
    // again before the update, and the thumbnail taken again after that.
    subs.operate_search(folders().script_folder(LANG::KOR), "2_abc_14");
    ASSERT_FALSE(subs.is_searching_error);
    subs.get_thumb(folders().thumb_folder(LANG::KOR));
    vesk_Statics::is_testFile_upload = true;
    ASSERT_TRUE(upload(false)) << status.text();

    const auto records = phones_list();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->level, vesk_ListDataSet::Level::LEVEL3);
    EXPECT_EQ(records[0]->sentence_count, "15");
    // The new length and the old mark stand together. The added section runs from 84.0 to 125.0
    // and moves the length from 1:23 to 2:04, so the length is worked out anew, while the mark is
    // taken from the server's row, as the local file does not have it.
    EXPECT_EQ(records[0]->raw_subtitle, kSubtitle + "♨2:04♨CAN_PLAY_WITH_NEW_PLUGIN");
    EXPECT_EQ(records[0]->vdo_length, "2:04");
    EXPECT_EQ(records[0]->etc, "test");
    // Reading the served file back shows that the update replaced the study file as well as the
    // row: it now has three sections instead of two.
    const auto read = vesk_wuxFile_manager::read_cipher_text(
        get(site() + "contents/abc.wuxcr"), testkit::kClipKey, vesk_wuxFile_manager::Mode::sorted);
    EXPECT_EQ(read.size(), 3u);
}

TEST_F(Pipeline, RegisteringACodeThatExistsIsRefusedAndUpdatingOneThatDoesNotFails) {
    prepare();
    vesk_Statics::is_bluehost = true;
    EXPECT_FALSE(upload(false)) << "an update of a clip the server does not have";
    // The refusal comes at the registering step, after the file steps. The files already sent do
    // not stand in the way of the real registration that follows.
    EXPECT_EQ(status.text(), UP::kStepRegister);
    EXPECT_TRUE(phones_list().empty());
    ASSERT_TRUE(upload(true));
    EXPECT_FALSE(upload(true)) << "a second registration of abc";
    // The refused second registration leaves one row, and the check still finds the clip complete.
    EXPECT_EQ(phones_list().size(), 1u);
    EXPECT_TRUE(check());
}

TEST_F(Pipeline, WithoutTheAdminTokenNothingIsWrittenAndTheChainStopsAtItsFirstStep) {
    settings_.current().set("admin_token", "");
    prepare();
    vesk_Statics::is_bluehost = true;
    EXPECT_FALSE(upload(true));
    EXPECT_EQ(status.text(), UP::kStepThumb);
    EXPECT_FALSE(fs::exists(stored("thumbs/abc.jpg")));
    // The token is taken from the settings for each upload, so the same uploader object sees the
    // change without being built again. A wrong token ends at the same step as an empty one.
    settings_.current().set("admin_token", "wrong-token");
    EXPECT_FALSE(upload(true));
    EXPECT_EQ(status.text(), UP::kStepThumb);
    EXPECT_TRUE(phones_list().empty());
}

TEST_F(Pipeline, AMissingThumbnailStopsTheChainBeforeAnythingIsUploaded) {
    prepare();
    // Removed only after prepare(), so the search and the thumbnail lookup have succeeded and the
    // path is known. The failure then comes from reading the picture during the upload.
    fs::remove(subs.big_thumb_path);
    vesk_Statics::is_bluehost = true;
    EXPECT_FALSE(upload(true));
    EXPECT_EQ(status.text(), UP::kStepThumb);
    // The thumbnail goes first in the chain, so a failure there means the study file has not been
    // sent either.
    EXPECT_FALSE(fs::exists(stored("contents/abc.wuxcr")));
}

TEST_F(Pipeline, TheCheckStopsAtTheFirstFileThatIsNotThere) {
    prepare();
    vesk_Statics::is_bluehost = true;
    EXPECT_FALSE(check());
    EXPECT_EQ(status.text(), UP::kCheckThumb);
    // The database is asked last, so its result stays empty when a file is missing.
    EXPECT_EQ(subs.result_checkDB, "");
    // The picture alone: the study file is asked for and missed (a 404 with a body).
    testkit::write_all(stored("thumbs/abc.jpg"), uploadtest::thumbnail_bytes());
    EXPECT_FALSE(check());
    EXPECT_EQ(status.text(), UP::kCheckContent);
    // Both files but no row: the database says so.
    testkit::write_all(stored("contents/abc.wuxcr"), "x");
    EXPECT_FALSE(check());
    EXPECT_EQ(subs.result_checkDB, UP::kDbMissing);
    // The Korean test toggle off names no server the check can ask.
    vesk_Statics::is_bluehost = false;
    // Both files are still on the main host, but with the toggle off the thumbnail folder is
    // "....", so the check ends at its first step again.
    EXPECT_FALSE(check());
    EXPECT_EQ(status.text(), UP::kCheckThumb);
}

TEST_F(Pipeline, TheKoreanToggleOffUploadsToTheSecondHost) {
    prepare();
    vesk_Statics::is_bluehost = false;
    ASSERT_TRUE(upload(true)) << status.text();
    // The check chain cannot be used here, because it has no address for the second host, so the
    // file is looked up on disk.
    EXPECT_TRUE(fs::exists(dir_ / "server" / "second" / "vesk_chinese_test" / "public" / "thumbs" /
                           "abc.jpg"));
    EXPECT_TRUE(phones_list().empty()) << "the main host's test site is untouched";
}

TEST_F(Pipeline, EnglishClipsGoToTheEnglishSiteWhateverTheToggle) {
    prepare(LANG::ENG);
    // Off is the value that would send a Korean clip to the second host; here the clip must still
    // arrive at the main host's English site.
    vesk_Statics::is_bluehost = false;
    ASSERT_TRUE(upload(true)) << status.text();
    EXPECT_TRUE(fs::exists(stored("thumbs/abc.jpg", "vesk_chinese_eng")));
    EXPECT_TRUE(check(LANG::ENG));
    EXPECT_EQ(phones_list("vesk_chinese_eng").size(), 1u);
}

TEST_F(Pipeline, JapaneseStudyFilesGoUpScrambledForTheCompanionApplication) {
    prepare(LANG::JP);
    // The toggle is not set in this test, since the Japanese addresses are the same for both of
    // its values.
    ASSERT_TRUE(upload(true)) << status.text();
    const fs::path file = stored("contents/for_flutter/abc.wuxcrf", "vesk_chinese_jp");
    ASSERT_TRUE(fs::exists(file));
    // This file is scrambled with JCrypto, not with the clip key cipher of the Korean test, and
    // has the ending .wuxcrf. Restoring it must give back the maker's file exactly.
    EXPECT_EQ(JCrypto::restore_from_crypto(testkit::read_all(file)),
              testkit::read_all(folders().script_folder(LANG::JP) + "2_abc_14.wux"));
    // The upload also leaves the scrambled file in the local data folder, under the clip's code.
    EXPECT_TRUE(fs::exists(dir_ / "data" / "abc.wuxcrf"));
    EXPECT_TRUE(check(LANG::JP));
}

}  // namespace
