// The uploader scenes driven as the operator uses them (taps and typing through the driver,
// headless on the virtual clock) against a makers' server of the test's own: search, upload,
// update and check with their verdicts, the copy-name button, the title-bar count, the folder
// batch with its question and its clipboard text, and leaving.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "authoring/SceneManager_vesk_uploader.h"
#include "authoring/scenes/UploaderScene.h"
#include "authoring/vesk_FolderUploader_manager.h"
#include "clips/vesk_DownloadDB_process.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/TextHolder.h"
#include "platform/services/Clipboard.h"
#include "platform/widgets/Label.h"
#include "tests/authoring/UploaderTestSupport.h"

namespace {

namespace fs = std::filesystem;
using uploadtest::kSubtitle;
using uploadtest::study_text;
using SM = SceneManager_vesk_uploader;
using UP = SubFuncs_vesk_uploader;
using Batch = vesk_FolderUploader_manager;
using LANG = vesk_Statics::LANG_MODE;

// label_result exists on the main screen and again inside the batch panel, so the panel's labels
// are addressed by their full path.
const std::string kBatch = "UI Root/folder_uploader_obj/";

// Fixture for whole-screen tests. Each test opens a scene itself, acts through drive() or
// tap_and_wait(), then reads labels, the clipboard or the server's rows. Server and engine are new
// for every test, so the row counts start from nothing.
class UploaderScene : public uploadtest::UploaderTest {
  protected:
    // Runs once server_ and engine_ exist but before any scene is loaded, so the first scene
    // already finds the settings of the test's own server. Scenes are registered here, not opened.
    UploaderScene() {
        settings_.install(server_.settings());
        authoring_scenes::register_uploader_scenes(engine_);
    }

    void open(const char* scene = authoring_scenes::kUploaderKorean) {
        engine_.load_scene(scene);
        testkit::frames(engine_, 2);
    }
    void drive(const std::string& lines) { EXPECT_TRUE(testkit::drive(engine_, lines)); }
    // Looked up on every call instead of being stored, because open() may be called again within a
    // test and a reference from the scene before would dangle.
    SM& scene() {
        return *engine::resolve_object_path(engine_, "0_Upload_SceneManager")->get<SM>();
    }
    Batch& batch() {
        return *engine::resolve_object_path(engine_, "folder_uploader_obj")->get<Batch>();
    }
    // The look-up has to find inactive objects too, since shown() asks it about panels and buttons
    // that are hidden.
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* found = engine::resolve_object_path(engine_, path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    std::string text(const std::string& path) {
        return engine::text_holder_of(object(path))->shown_text();
    }
    // Asks for the state in the hierarchy, so an object under a hidden parent counts as hidden.
    bool shown(const std::string& path) { return object(path).active_in_hierarchy(); }
    // False means that at least one of the five is hidden, not that all are; the opening test
    // checks each of them by itself for that reason.
    bool action_buttons_shown() {
        return shown("btn_upload_new") && shown("btn_update") && shown("btn_server_test") &&
               shown("toggle_is_test") && shown("btn_clipbaord1");
    }
    // Taps a button that starts a chain and waits until its loading overlay has gone again.
    void tap_and_wait(const std::string& button) {
        drive("tap " + button + "\n");
        // The overlay must be up right after the tap. Without this check, a button that did
        // nothing would satisfy the wait below at once and the test would go on to read an old
        // verdict.
        EXPECT_TRUE(shown("loadingObj")) << button << " shows the loading overlay";
        EXPECT_TRUE(uploadtest::frames_until(engine_, [&] { return !shown("loadingObj"); }));
        testkit::frames(engine_, 2);
    }
    // code names the picture and has to equal the middle piece of title, or the search will not
    // find the thumbnail.
    void write_clip(const std::string& file, const std::string& title, const std::string& code,
                    LANG mode = LANG::KOR) {
        write_study(mode, file, study_text(title, kSubtitle));
        write_thumb(mode, code);
    }
    // The rows of the test site, as the phones read them.
    vesk_DownloadDB_process::Records rows() {
        // Asks the server directly and not through the uploader, so the rows show what was really
        // stored and not what the screen claims.
        http::Pending reply = http::client(engine_).post_form(
            server_.base_address() + "/wuxlor/vesk_chinese_test/get_vesk_content_list.php",
            {{"pw", testkit::kUrlPw}});
        EXPECT_TRUE(uploadtest::frames_until(engine_, [&] { return reply.is_done(); }));
        return vesk_DownloadDB_process::jsonTxt_to_listDataSet(reply.body());
    }
    // Registers the clip through the screen.
    void register_through_screen(const std::string& name) {
        // The helper returns void because the ASSERT macros need it; a failed one leaves this
        // helper but not the calling test. The search also turns toggle_is_test back on, which is
        // why the expected verdict starts with the test server's prefix.
        drive("type input_index " + name + "\ntap onClick_search\n");
        ASSERT_TRUE(action_buttons_shown()) << text("label_result");
        tap_and_wait("btn_upload_new");
        ASSERT_EQ(text("label_uploadint_state"),
                  std::string(SM::kTestServerPrefix) + std::string(SM::kUploadSucceeded));
    }
    std::string clipboard() { return engine_.local<services::Clipboard>().text(); }

    // Declared before engine_, so it is destroyed after it and the server outlives the engine that
    // sends it requests.
    uploadtest::OwnServer server_{dir_ / "server"};
    engine::Engine engine_{config()};
};

// The language mode and the two paths are statics that outlive a scene, so opening a scene has to
// set them. Whatever depends on a search stays hidden until there has been one.
TEST_F(UploaderScene, ItOpensEmptyWithTheFoldersAndLanguageOfItsMode) {
    open();
    EXPECT_EQ(vesk_Statics::final_lANG_MODE, LANG::KOR);
    EXPECT_EQ(SM::pc_wux_path, folders().script_folder(LANG::KOR));
    EXPECT_EQ(SM::pc_thumb_path, folders().thumb_folder(LANG::KOR));
    EXPECT_EQ(text("UI Root/onClick_titleBar/Label"), "클립 업로더 · 한국어");
    EXPECT_FALSE(shown("btn_upload_new"));
    EXPECT_FALSE(shown("btn_update"));
    EXPECT_FALSE(shown("btn_server_test"));
    EXPECT_FALSE(shown("toggle_is_test"));
    EXPECT_FALSE(shown("btn_clipbaord1"));
    EXPECT_FALSE(shown("tex_big"));
    EXPECT_FALSE(shown("tex_small"));
    EXPECT_FALSE(shown("loadingObj"));
    EXPECT_FALSE(shown("folder_uploader_obj"));
    EXPECT_EQ(text("label_result"), "");
}

// Korean is opened first so that the statics hold the other language's values, and again at the
// end to show that the way back works. The script goes to the English folder and the picture to
// the Korean one, so write_clip, which uses one mode for both, does not fit here.
TEST_F(UploaderScene, TheEnglishUploaderReadsEnglishScriptsAndTheKoreanThumbnails) {
    open(authoring_scenes::kUploaderKorean);
    open(authoring_scenes::kUploaderEnglish);
    EXPECT_EQ(vesk_Statics::final_lANG_MODE, LANG::ENG);
    EXPECT_EQ(SM::pc_wux_path, folders().script_folder(LANG::ENG));
    EXPECT_EQ(SM::pc_thumb_path, folders().thumb_folder(LANG::KOR));
    EXPECT_EQ(text("UI Root/onClick_titleBar/Label"), "Clip uploader · English");
    write_study(LANG::ENG, "1_eng_3.wux", study_text("1_eng_3", kSubtitle));
    write_thumb(LANG::KOR, "eng");
    drive("type input_index 1_eng_3\ntap onClick_search\n");
    EXPECT_TRUE(action_buttons_shown());
    EXPECT_TRUE(shown("tex_big"));
    EXPECT_EQ(text("label_thumb_state"), "");
    open(authoring_scenes::kUploaderKorean);
    EXPECT_EQ(vesk_Statics::final_lANG_MODE, LANG::KOR);
    EXPECT_EQ(SM::pc_wux_path, folders().script_folder(LANG::KOR));
    EXPECT_EQ(text("UI Root/onClick_titleBar/Label"), "클립 업로더 · 한국어");
}

// The buttons depend on whether the search itself succeeded. A missing thumbnail or a sentence
// that fails its check warns the operator but leaves the upload possible.
TEST_F(UploaderScene, TheSearchShowsTheSummaryOrWhatIsWrongAndOnlyThenTheButtons) {
    open();
    write_study(LANG::KOR, "2_abc_14.wux", study_text("2_abc_14", kSubtitle));
    drive("type input_index 2_abc_14\ntap onClick_search\n");
    // rfind with position 0 tests for a prefix: the label must begin with this line, and the rest
    // of the summary is left to the validator's tests.
    EXPECT_EQ(text("label_result").rfind("▶ 컨텐츠 제목: 엄마, 지금 행복해?\r\n", 0), 0u);
    EXPECT_EQ(text("label_thumb_state"), SM::kThumbWarning);  // no thumbnail yet
    EXPECT_FALSE(shown("tex_big"));
    EXPECT_TRUE(action_buttons_shown());
    EXPECT_TRUE(scene().toggle_is_test->value()) << "every good search aims at the test server";

    // Comes after a good search on purpose, so the buttons have to be hidden again and not merely
    // stay hidden.
    drive("type input_index 2_nothing_1\ntap onClick_search\n");
    EXPECT_EQ(text("label_result"), UP::kNoFileMessage);
    EXPECT_FALSE(action_buttons_shown());

    // A representative sentence that does not match: the warning replaces the summary.
    write_study(LANG::KOR, "2_abd_14.wux",
                study_text("2_abd_14", "a♨드라마/s_1/k1, k2♨u♨1:k♨你好/好/ni hao"));
    write_thumb(LANG::KOR, "abd");
    drive("type input_index 2_abd_14\ntap onClick_search\n");
    // 你好/好/ni hao has two characters for two syllables but no "_" for its one blanked character,
    // so the check returns false without throwing.
    EXPECT_EQ(text("label_result"), SM::kSentenceWarning);
    EXPECT_TRUE(action_buttons_shown());
    EXPECT_TRUE(shown("tex_big"));

    // A pinyin of one syllable cannot be checked at all.
    write_study(LANG::KOR, "2_abe_14.wux",
                study_text("2_abe_14", "a♨드라마/s_1/k1, k2♨u♨1:k♨你_/好/ni"));
    drive("type input_index 2_abe_14\ntap onClick_search\n");
    EXPECT_EQ(text("label_result"), SM::kBadFileMessage);
    EXPECT_TRUE(action_buttons_shown());

    write_study(LANG::KOR, "2_broken_1.wux", "{ not json");
    drive("type input_index 2_broken_1\ntap onClick_search\n");
    // The same text as for 2_abe_14, but with the buttons hidden. There the search passed and the
    // sentence check threw afterwards; here the search itself threw.
    EXPECT_EQ(text("label_result"), SM::kBadFileMessage);
    EXPECT_FALSE(action_buttons_shown());
}

// The order matters: the check runs before and after the registration, so its two answers show
// that it follows the server's content. The update needs the registered row, and the second
// registration needs it to collide with.
TEST_F(UploaderScene, UploadUpdateAndCheckSayWhatTheServerHolds) {
    open();
    write_clip("2_abc_14.wux", "2_abc_14", "abc");
    drive("type input_index 2_abc_14\ntap onClick_search\n");
    tap_and_wait("btn_server_test");
    EXPECT_EQ(text("label_uploadint_state"), "해당 컨텐츠는 테스트 서버에 존재하지않습니다.");
    EXPECT_EQ(object("label_uploadint_state").get<widgets::Label>()->color(), SM::kFailureColor);

    register_through_screen("2_abc_14");
    EXPECT_EQ(object("label_uploadint_state").get<widgets::Label>()->color(), SM::kSuccessColor);
    tap_and_wait("btn_server_test");
    EXPECT_EQ(text("label_uploadint_state"), "해당 컨텐츠는 테스트 서버에 존재합니다.");

    // The update button hides the overlay it shows once the update has ended.
    tap_and_wait("btn_update");
    EXPECT_EQ(text("label_uploadint_state"), "테스트 서버에 업로드가 모두 성공하였습니다.!");
    ASSERT_EQ(rows().size(), 1u);
    // Two toggles are easily confused: toggle_is_test chooses the server, while toggle_is_testFile
    // chooses the mark written to etc. The single row also shows that the update changed the entry
    // instead of adding one.
    EXPECT_EQ(rows()[0]->etc, "test");  // the test-content toggle starts on

    // A second registration of the same code fails, in red, and says so.
    drive("tap toggle_is_testFile\n");
    tap_and_wait("btn_upload_new");
    EXPECT_EQ(text("label_uploadint_state"), "테스트 서버에 업로드가 실패하였습니다.");
    EXPECT_EQ(object("label_uploadint_state").get<widgets::Label>()->color(), SM::kFailureColor);
}

TEST_F(UploaderScene, WithTheTestToggleOffTheVerdictFollowsTheLastStep) {
    open();
    write_clip("2_abc_14.wux", "2_abc_14", "abc");
    // The toggle is tapped after the search because every good search turns it on again; tapped
    // before, it would have no effect.
    drive("type input_index 2_abc_14\ntap onClick_search\ntap toggle_is_test\n");
    EXPECT_FALSE(scene().toggle_is_test->value());
    tap_and_wait("btn_upload_new");
    EXPECT_EQ(text("label_uploadint_state"),
              std::string(UP::kStepRegister) + std::string(SM::kUploadSucceeded));
    // The stored file is named by the code, abc, and not by the local name 2_abc_14.
    EXPECT_TRUE(fs::exists(dir_ / "server" / "second" / "vesk_chinese_test" / "public" /
                           "contents" / "abc.wuxcr"));
    // The check has no server to ask with the toggle off.
    tap_and_wait("btn_server_test");
    // The two blanks in the message are not a slip: with the toggle on, the word for the test
    // server stands between them.
    EXPECT_EQ(text("label_uploadint_state"), "해당 컨텐츠는  서버에 존재하지않습니다.");
}

TEST_F(UploaderScene, TheCopyButtonPutsTheFileCodeOnTheClipboard) {
    open();
    write_study(LANG::KOR, "2_abc _14.wux", study_text("2_abc _14", kSubtitle));
    // The quotes in the driver's line keep the blanks around the name, so the copy has to trim the
    // piece "abc " itself.
    drive("type input_index \" 2_abc _14 \"\ntap onClick_search\ntap btn_clipbaord1\n");
    EXPECT_EQ(clipboard(), "abc");
    // A name without "_" has no code to take. The clipboard then keeps what it held and is not
    // emptied.
    scene().input_index->set_value("nounderscore");
    scene().onClick_get_name_to_clipbard();
    EXPECT_EQ(clipboard(), "abc");  // nothing copied
}

// The count runs on after the third tap and the panel stays open, so a fourth tap does not close
// it again.
TEST_F(UploaderScene, TheThirdTapOnTheTitleBarShowsTheBatchPanel) {
    open();
    drive(
        "tap onClick_titleBar\ntap onClick_titleBar\nexpect inactive folder_uploader_obj\n"
        "tap onClick_titleBar\nexpect active folder_uploader_obj\n"
        "tap onClick_titleBar\nexpect active folder_uploader_obj\n");
    EXPECT_EQ(scene().title_bar_taps(), 4);
}

// aaa and ccc are registered first because the batch updates, and an update needs an entry on the
// server. bbb fails in the search, before any request matters, and must not stop the files after
// it.
TEST_F(UploaderScene, TheBatchUpdatesEveryGoodFileAndPutsTheFailuresOnTheClipboard) {
    open();
    write_clip("2_aaa_3.wux", "2_aaa_3", "aaa");
    write_clip("2_ccc_3.wux", "2_ccc_3", "ccc");
    register_through_screen("2_aaa_3");
    register_through_screen("2_ccc_3");
    write_study(LANG::KOR, "2_bbb_3.wux", study_text("2_bbb", kSubtitle));  // a bad title
    // Switched off after the registrations, which were made with it on. The empty etc at the end
    // therefore shows that the batch rewrote both rows.
    drive("tap toggle_is_testFile\n");  // the batch will write normal content
    ASSERT_FALSE(scene().toggle_is_testFile->value());

    drive("tap onClick_titleBar\ntap onClick_titleBar\ntap onClick_titleBar\nframes 3\n");
    EXPECT_EQ(text(kBatch + "label_testFile"), Batch::kWritesNormal);
    drive("tap onClick_go_folderUpload\n");
    // The button just opens the question; nothing runs until btnY is tapped.
    EXPECT_TRUE(batch().is_asking());
    EXPECT_EQ(text("labelMSG"), Batch::kAskNormal);
    EXPECT_FALSE(batch().running());
    drive("tap btnY\n");
    EXPECT_FALSE(batch().is_asking());

    std::vector<std::string> progress;
    EXPECT_TRUE(uploadtest::frames_until(engine_, [&] {
        const std::string now = text(kBatch + "label_order");
        // The label is sampled on each pass of the wait, and a value is kept when it differs from
        // the last one kept. The exact list below thus also rules out a skipped or repeated
        // number, and the bad file counts among the three.
        if (!now.empty() && (progress.empty() || progress.back() != now)) progress.push_back(now);
        return !batch().running();
    }));
    EXPECT_EQ(progress, (std::vector<std::string>{"(1/3)", "(2/3)", "(3/3)"}));
    EXPECT_EQ(text(kBatch + "label_result"), Batch::kSavedToClipboard);
    // Each failure is one line: the file name with its extension, the reason in brackets, then
    // "\r\n". Files that succeeded are not mentioned.
    EXPECT_EQ(clipboard(), "2_bbb_3.wux (컨텐츠 문제)\r\n");
    EXPECT_TRUE(vesk_Statics::is_folder_uploading);
    const auto after = rows();
    ASSERT_EQ(after.size(), 2u);
    for (const auto& row : after)
        EXPECT_EQ(row->etc, "") << row->common_fileName;
}

// The wording follows toggle_is_testFile, which starts on; the test before this one covers the
// other wording.
TEST_F(UploaderScene, TheBatchAsksFirstAndSaysWhichMarkItWillWrite) {
    open();
    write_clip("2_aaa_3.wux", "2_aaa_3", "aaa");
    drive("tap onClick_titleBar\ntap onClick_titleBar\ntap onClick_titleBar\nframes 2\n");
    EXPECT_EQ(text(kBatch + "label_testFile"), Batch::kWritesTest);
    drive("tap onClick_go_folderUpload\n");
    EXPECT_EQ(text("labelMSG"), Batch::kAskTest);
    // Ten frames give a batch started by mistake time to show itself in running() or in
    // label_order.
    drive("tap btnN\nframes 10\n");
    EXPECT_FALSE(batch().is_asking());
    EXPECT_FALSE(batch().running());
    EXPECT_EQ(text(kBatch + "label_order"), "");
    // Back closes the question and leaves the screen as it is.
    drive("tap onClick_go_folderUpload\n");
    EXPECT_TRUE(batch().is_asking());
    drive("key Escape\nframes 2\nexpect scene uploader_kr\n");
    EXPECT_FALSE(batch().is_asking());
}

// 2_aaa_3.wux.bak loses .bak and becomes 2_aaa_3.wux. That name already ends in .wux, so the
// search adds nothing and finds the real file, which is updated a second time.
TEST_F(UploaderScene, TheBatchDropsOnlyTheLastExtensionAndSkipsNamesWithoutOne) {
    open();
    write_clip("2_aaa_3.wux", "2_aaa_3", "aaa");
    register_through_screen("2_aaa_3");
    testkit::write_all(fs::path(SM::pc_wux_path) / "2_aaa_3.wux.bak",
                       study_text("2_aaa_3", kSubtitle));
    testkit::write_all(fs::path(SM::pc_wux_path) / "README", "notes");
    // A folder whose name looks like a study file, to show that the listing goes by the kind of
    // entry and not by the extension alone.
    fs::create_directories(fs::path(SM::pc_wux_path) / "old.wux");
    drive("tap onClick_titleBar\ntap onClick_titleBar\ntap onClick_titleBar\nframes 3\n");
    // Called directly to skip the question, which the tests above cover.
    batch().onClick_confirm_folderUpload();
    std::set<std::string> progress;
    EXPECT_TRUE(uploadtest::frames_until(engine_, [&] {
        progress.insert(text(kBatch + "label_order"));
        return !batch().running();
    }));
    // 2_aaa_3.wux and 2_aaa_3.wux.bak, which names 2_aaa_3.wux again: both good.
    EXPECT_TRUE(progress.count("(2/2)")) << "README and the folder are not listed";
    // With no failures there is nothing to list, yet the closing message is the same as after a
    // batch with some.
    EXPECT_EQ(clipboard(), "");
    EXPECT_EQ(text(kBatch + "label_result"), Batch::kSavedToClipboard);
    EXPECT_EQ(Batch::name_to_search("a/2_abc_14.wux.bak"), "2_abc_14.wux");
    EXPECT_EQ(Batch::name_to_search("a/ 2_abc_14 .wux"), "2_abc_14");
    EXPECT_EQ(Batch::name_to_search("a/README"), "");
    // The one dot begins the name, so no name is left to search for, and the result is empty as it
    // is for README.
    EXPECT_EQ(Batch::name_to_search("a/.hidden"), "");
}

// No study file has been written yet, so the script folder does not exist for the first run.
// write_clip then creates it, and the second run on the same component shows that the early end
// did not block it.
TEST_F(UploaderScene, ABatchWithoutItsFolderSaysSoAndAFailedUpdateIsListed) {
    open();
    drive("tap onClick_titleBar\ntap onClick_titleBar\ntap onClick_titleBar\nframes 3\n");
    batch().onClick_confirm_folderUpload();
    EXPECT_TRUE(uploadtest::frames_until(engine_, [&] { return !batch().running(); }));
    EXPECT_EQ(text(kBatch + "label_result"), Batch::kNoFolder);

    // An update of a clip the server does not have: listed as a download problem.
    write_clip("2_zzz_4.wux", "2_zzz_4", "zzz");
    batch().onClick_confirm_folderUpload();
    EXPECT_TRUE(uploadtest::frames_until(engine_, [&] { return !batch().running(); }));
    // zzz passes the search but has no entry on the server, so the reason differs from the content
    // problem listed for a bad title.
    EXPECT_EQ(clipboard(), "2_zzz_4.wux (다운로드 문제)\r\n");
}

// Without a registered hub, Back must leave the operator on the uploader instead of loading a
// scene that does not exist.
TEST_F(UploaderScene, BackLeavesForTheToolHubWhenTheBuildHasOne) {
    open();
    drive("key Escape\nframes 2\nexpect scene uploader_kr\n");
    // An empty builder is enough, since the test asks for nothing but the name of the active
    // scene.
    engine_.register_scene(std::string(SM::kHubScene), [](engine::Engine&) {});
    drive("key Escape\nframes 2\n");
    EXPECT_EQ(engine_.active_scene_name(), SM::kHubScene);
    // Leaving by Back has replaced the uploader, so it is opened again to try the close button,
    // which must lead to the same place.
    open();
    drive("tap onClick_x\nframes 2\n");
    EXPECT_EQ(engine_.active_scene_name(), SM::kHubScene);
}

}  // namespace
