// The advert upload from the makers' PC folders: the package zip and the thumbnail archive as
// built, the checks of what comes back, the forms as sent, the refusals and the state guard
// against a server of the test's own that answers as told, and a round trip against the real
// makers' server: what the tool publishes is what the phones list, download, unpack and study.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/upload_detailFuncs.h"
#include "authoring/upload_manager.h"
#include "core/ListDataSet.h"
#include "core/Pelto_Statics.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Toggle.h"
#include "platform/zip/Unzip.h"
#include "tests/authoring/UploaderTestSupport.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/ZipFixture.h"

namespace {

namespace fs = std::filesystem;
using uploadtest::frames_until;

constexpr const char* kKey = "adcoffee";
constexpr const char* kStudyName = "1_adcoffee_3.wux";
// 4096 + 5 = 4101 bytes. The package test compares them with the unpacked movie, so a cut or
// altered file shows up.
const std::string kVideo = std::string(4096, 'v') + "video";

// Unpacks into a temporary folder that goes away on return and lists paths relative to the unpack
// root. Folders inside the zip would be listed too, so a comparison with plain file names also
// proves that the zip is flat. A wrong password leaves through zipfile::ZipError, which the
// package test relies on.
std::vector<std::string> entries_of(const fs::path& zip, const std::string& password) {
    testkit::TempFolder out;
    zipfile::extract_all(zip, out.path() / "x", password, {1u << 30, 100});
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(out.path() / "x"))
        names.push_back(fs::relative(entry.path(), out.path() / "x").string());
    // A directory iterator promises no order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// The bytes of the file part named `file_name` in a multipart body.
std::string file_part(const std::string& body, const std::string& file_name) {
    // The body's first line is the delimiter with its leading dashes. The same text after a line
    // break ends a part, whether another part follows or the body closes.
    const std::string boundary = body.substr(0, body.find("\r\n"));
    const std::size_t head = body.find("filename=\"" + file_name + "\"");
    if (head == std::string::npos) return "";
    // The part's headers end at the first blank line after the file name. The 4 skips that
    // "\r\n\r\n", so start is the first content byte.
    const std::size_t start = body.find("\r\n\r\n", head) + 4;
    const std::size_t end = body.find("\r\n" + boundary, start);
    // The line break before the delimiter belongs to the multipart framing, so it is left out and
    // the result has exactly the length of the file sent.
    return body.substr(start, end - start);
}

// The upload popup's controller and worker over the PC folders of the test, with an advert of
// the PC reader's kind chosen for study.
class AdvertUpload : public uploadtest::UploaderTest {
  protected:
    // Lays out the movie and the study file and selects the record that names them. The thumbnail
    // folder is only named here; tests that need pictures write them through write_thumbs.
    AdvertUpload() {
        Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::TEST_AND_UPLOAD_IN_PC;
        Pelto_Statics::pc_movie_path = (dir_ / "pc" / "Movie_mp4").string();
        Pelto_Statics::pc_wux_path = (dir_ / "pc" / "Script").string();
        Pelto_Statics::pc_thumb_path = (dir_ / "pc" / "Thumb").string();
        testkit::write_all(fs::path(Pelto_Statics::pc_movie_path) / (std::string(kKey) + ".mp4"),
                           kVideo);
        testkit::write_all(fs::path(Pelto_Statics::pc_wux_path) / kStudyName, study_text());
        // The record is shared through Pelto_Statics, so a test that edits target_listDataSet
        // changes what the next run publishes.
        auto record = std::make_shared<ListDataSet>();
        record->common_fileName = kKey;
        record->wuxFile_name = kStudyName;
        record->content_title = "[커피]";
        record->content_subtitle = "아침 커피 광고";
        record->level = ListDataSet::Level::LEVEL1;
        record->sentence_count = "3";
        Pelto_Statics::target_listDataSet = record;
        // No scene is loaded here, so the worker, the two labels and the checkbox are linked to
        // the manager by hand before a test taps anything.
        manager.detailFuncs = work;
        manager.label_stage_msg = stage;
        manager.label_state_msg = status;
        manager.checkBox_upload_thumb = thumbs;
    }

    // Built by one function so that what the server received can be compared with the very text
    // written to the PC folder.
    static std::string study_text() {
        return uploadtest::study_text("1_adcoffee_3", "[커피] 아침 커피 광고");
    }
    void write_thumbs(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            testkit::write_all(fs::path(Pelto_Statics::pc_thumb_path) / name,
                               uploadtest::thumbnail_bytes());
    }
    // A run to its end; the status line it ended with.
    std::string run(bool update = false) {
        // The tap leaves the NOTHING state at once, before a frame has run, so waiting for NOTHING
        // means waiting for the end of this run.
        if (update)
            manager.onClick_new_update();
        else
            manager.onClick_new_upload();
        // EXPECT rather than ASSERT, because a fatal assertion needs a void function. If the wait
        // runs out, the caller still gets the status line as it stands then.
        EXPECT_TRUE(
            frames_until(engine_, [&] { return manager.state == upload_manager::STATE::NOTHING; }));
        return status.text();
    }
    // The zips and the packing folders are made here, so the tests look here for results and for
    // leftovers.
    fs::path persistent() const { return dir_ / "data"; }

    // Declaration order matters from here on: the engine must exist before the objects made from
    // it, and the holder before the two components added to it. The references belong to engine
    // objects and are valid only while engine_ lives.
    engine::Engine engine_{config()};
    engine::GameObject& holder = engine_.create_object("upload_manager");
    upload_manager& manager = holder.add<upload_manager>();
    upload_detailFuncs& work = holder.add<upload_detailFuncs>();
    widgets::Label& stage = engine_.create_object("label_stage_msg").add<widgets::Label>();
    widgets::Label& status = engine_.create_object("label_state_msg").add<widgets::Label>();
    widgets::Toggle& thumbs = engine_.create_object("checkBox_upload_thumb").add<widgets::Toggle>();
};

// The steps are ordered: the listing leaves the zip in place, while the count deletes it, so the
// count has to come last.
TEST_F(AdvertUpload, ThePackageUnpacksWithThePasswordToExactlyItsTwoFiles) {
    const std::string zip = work.compress_movie_n_wux(
        kKey, upload_detailFuncs::get_movie_fullPath(*Pelto_Statics::target_listDataSet),
        Pelto_Statics::target_listDataSet->get_full_wuxFile_path());
    ASSERT_EQ(zip, (persistent() / "adcoffee.zip").string());
    EXPECT_FALSE(fs::exists(persistent() / kKey)) << "the packing folder is gone";
    // Sorted order puts the digit of "1_adcoffee_3.wux" before the letter of "adcoffee.mp4".
    EXPECT_EQ(entries_of(zip, testkit::kZipPw),
              (std::vector<std::string>{"1_adcoffee_3.wux", "adcoffee.mp4"}));
    EXPECT_THROW(entries_of(zip, "another-password"), zipfile::ZipError);

    // What the check counts: the two files, and the zip gone afterwards.
    EXPECT_EQ(work.get_file_count_fromUnZiped(zip, (persistent() / "check").string()), 2);
    EXPECT_EQ(testkit::read_all(persistent() / "check" / "adcoffee.mp4"), kVideo);
    EXPECT_FALSE(fs::exists(zip));

    // Nothing to pack without the study file.
    fs::remove(fs::path(Pelto_Statics::pc_wux_path) / kStudyName);
    // An empty path is the failure result, and the packing folder is removed on this way out as
    // well.
    EXPECT_EQ(work.compress_movie_n_wux(
                  kKey, upload_detailFuncs::get_movie_fullPath(*Pelto_Statics::target_listDataSet),
                  (fs::path(Pelto_Statics::pc_wux_path) / kStudyName).string()),
              "");
    EXPECT_FALSE(fs::exists(persistent() / kKey));
}

// The check takes the zip, the unpack folder, the expected byte size and the expected number of
// entries, and gives the size it found through got. Each of the two conditions is broken here
// while the other one holds.
TEST_F(AdvertUpload, TheCheckFailsForAShortZipAThreeFilePackageAndAnUnpackThatMadeNothing) {
    const fs::path two = persistent() / "two.zip";
    const fs::path three = persistent() / "three.zip";
    const fs::path bare = persistent() / "bare.zip";
    // Makes a zip of small files f0, f1 and so on with the password the tool's packages use, and
    // returns its real size, so that a caller can pass a size that matches.
    const auto zip_of = [](const fs::path& path, int files) {
        std::vector<testkit::ZipItem> items;
        for (int i = 0; i < files; ++i)
            items.push_back({"f" + std::to_string(i), "bytes"});
        testkit::write_zip(path, items, testkit::kZipPw);
        return static_cast<std::int64_t>(fs::file_size(path));
    };
    std::int64_t got = 0;
    const std::int64_t two_size = zip_of(two, 2);
    // Size and count both match, which shows that the failures below come from the one value
    // changed.
    EXPECT_TRUE(
        work.is_intact_download(two.string(), (persistent() / "u").string(), two_size, 2, got));
    EXPECT_EQ(got, two_size);
    // The check deletes the zip it was given, so it is written again before the next call.
    zip_of(two, 2);
    EXPECT_FALSE(
        work.is_intact_download(two.string(), (persistent() / "u").string(), two_size + 1, 2, got))
        << "one byte more was uploaded than came back";
    // The size passed is the true one, so 3 entries against the expected 2 is what fails.
    const std::int64_t three_size = zip_of(three, 3);
    EXPECT_FALSE(
        work.is_intact_download(three.string(), (persistent() / "u").string(), three_size, 2, got));
    EXPECT_FALSE(fs::exists(persistent() / "u")) << "the unpack folder is deleted";
    EXPECT_FALSE(fs::exists(three));

    // No entries, no zip at all, a file that is no zip: 0 entries, no folder made.
    // libzip writes no zip without entries: the bare end record of one.
    testkit::write_all(bare, std::string("PK\x05\x06") + std::string(18, '\0'));
    // The record is 4 + 18 = 22 bytes. With its true size passed, the check fails on 0 entries
    // against 2 and not on the length.
    const auto bare_size = static_cast<std::int64_t>(fs::file_size(bare));
    EXPECT_FALSE(
        work.is_intact_download(bare.string(), (persistent() / "u").string(), bare_size, 2, got));
    testkit::write_all(bare, std::string("PK\x05\x06") + std::string(18, '\0'));
    EXPECT_EQ(work.get_file_count_fromUnZiped(bare.string(), (persistent() / "u").string()), 0);
    EXPECT_EQ(work.get_file_count_fromUnZiped((persistent() / "none.zip").string(),
                                              (persistent() / "u").string()),
              0);
    // Extraction itself reports trouble by throwing, but the count turns it into 0, so its callers
    // need no handler for a broken download.
    testkit::write_all(persistent() / "junk.zip", "not a zip");
    EXPECT_EQ(work.get_file_count_fromUnZiped((persistent() / "junk.zip").string(),
                                              (persistent() / "u").string()),
              0);
}

// The picture in the "old" subfolder must be missing both from the count and from the archive, as
// the two have to agree on what is a thumbnail.
TEST_F(AdvertUpload, TheThumbnailArchiveHoldsOnlyTheTopLevelPictures) {
    write_thumbs({"adcoffee.jpg", "adtea.jpg"});
    testkit::write_all(fs::path(Pelto_Statics::pc_thumb_path) / "old" / "adjuice.jpg", "x");
    EXPECT_EQ(upload_detailFuncs::get_fileCountof_folder(Pelto_Statics::pc_thumb_path), 2);
    const std::string archive = work.compress_thumbnails();
    ASSERT_EQ(archive, (persistent() / "thumbs.zip").string());
    EXPECT_EQ(entries_of(archive, testkit::kZipPw),
              (std::vector<std::string>{"adcoffee.jpg", "adtea.jpg"}));

    fs::remove_all(Pelto_Statics::pc_thumb_path);
    // The folder is made again with an empty subfolder, so this is the case of an existing folder
    // without pictures, not of a missing one.
    fs::create_directories(fs::path(Pelto_Statics::pc_thumb_path) / "old");
    EXPECT_EQ(work.compress_thumbnails(), "") << "a folder without pictures packs nothing";
}

// Compares names and values position by position, because the order of the fields differs between
// the two forms: bytes comes first when registering but seventh when updating.
TEST_F(AdvertUpload, TheRegisterAndUpdateFormsCarryTheirFieldsInOrderAndTheToken) {
    ListDataSet record = *Pelto_Statics::target_listDataSet;
    // The record is a copy, so the selected advert keeps its "3". The capital X has to arrive in
    // the form as "x".
    record.sentence_count = "X";
    const std::string today = upload_detailFuncs::get_today_in8digit();
    ASSERT_EQ(today.size(), 8u);
    const std::string site = Pelto_Statics::url_target_download();
    using Fields = std::vector<std::pair<std::string, std::string>>;
    const Fields want_new = {{"bytes", "12345"},
                             {"filename", kKey},
                             {"name", "[커피]"},
                             {"subname", "아침 커피 광고"},
                             {"level", "1"},
                             {"sentence_count", "x"},
                             {"upload_date", today},
                             {"download_site", site},
                             {"admin_token", testkit::kAdminToken}};
    const Fields want_update = {
        {"filename", kKey}, {"name", "[커피]"},      {"subname", "아침 커피 광고"},
        {"level", "1"},     {"sentence_count", "x"}, {"update_date", today},
        {"bytes", "12345"}, {"download_site", site}, {"admin_token", testkit::kAdminToken}};
    for (const auto& [update, want] : {std::pair{false, want_new}, std::pair{true, want_update}}) {
        const auto form = work.register_form(record, 12345, update);
        // A fatal check, since the loop below indexes both lists by the form's size.
        ASSERT_EQ(form.size(), want.size());
        for (std::size_t i = 0; i < form.size(); ++i) {
            EXPECT_EQ(form[i].name, want[i].first) << update << " " << i;
            EXPECT_EQ(form[i].value, want[i].second) << update << " " << i;
        }
    }
    record.level = ListDataSet::Level::ERROR;
    // Index 4 is the level field of the registration form. LEVEL1 is sent as "1", and ERROR as
    // "-1".
    EXPECT_EQ(work.register_form(record, 1, false)[4].value, "-1");
}

// A server of the test's own: uploads are taken, the package comes back as `served_zip` makes
// it from the uploaded one, registrations answer `register_reply`.
class AdvertUploadOwnServer : public AdvertUpload {
  protected:
    // Handlers and tests share the recorded requests, so both take mutex_ around them. The reply
    // settings such as served_zip and upload_status are changed by the tests only while no run is
    // under way.
    AdvertUploadOwnServer() {
        server_.route("/wuxlor/peltamor_vidad/uploader.php", [this](const auto& request) {
            std::lock_guard lock(mutex_);
            // The body is recorded before the status is chosen, so a refused upload counts in
            // uploads() too.
            uploads_.push_back(request.body);
            return testkit::HttpTestReply::of(upload_status, "text/plain", "upload success");
        });
        server_.route("/wuxlor/peltamor_vidad/contents/", [this](const auto& request) {
            std::lock_guard lock(mutex_);
            fetched_.push_back(request.path);
            // The zip is the first upload of a run, before the study file. Later runs in the same
            // test are still served the very first zip, so it must match the new package in size
            // and entry count.
            const std::string sent =
                uploads_.empty() ? "" : file_part(uploads_.front(), std::string(kKey) + ".zip");
            // Eight pieces of 4096 bytes make 32768 bytes, spread by the pauses over about half a
            // second, so that several frames pass during the transfer.
            if (slow_download) {
                testkit::HttpTestReply slow;
                slow.content_type = "application/zip";
                slow.piece = std::string(4096, 'z');
                slow.piece_count = 8;
                slow.pause = std::chrono::milliseconds(60);
                return slow;
            }
            return testkit::HttpTestReply::of(200, "application/zip", served_zip(sent));
        });
        for (const char* script : {"add_content.php", "update_content.php"})
            server_.route(std::string("/wuxlor/peltamor_vidad/") + script,
                          [this](const auto& request) {
                              std::lock_guard lock(mutex_);
                              // Path and form are joined into one string, so a test can tell from
                              // its beginning which script was called and which field came first.
                              registrations_.push_back(request.path + "?" + request.body);
                              return testkit::HttpTestReply::of(200, "text/plain", register_reply);
                          });
        // A constructor cannot use a fatal assertion, hence EXPECT. The server starts before the
        // settings are made because they need its port.
        EXPECT_TRUE(server_.start());
        base::Settings s = testkit::own_settings();
        s.set("main_host", "http://127.0.0.1:" + std::to_string(server_.port()));
        settings_.install(s);
    }
    // Takes the lock itself, and std::mutex is not recursive, so it must not be called by code
    // that already holds mutex_. Such code reads the vectors directly.
    std::size_t uploads() {
        std::lock_guard lock(mutex_);
        return uploads_.size();
    }
    std::size_t registrations() {
        std::lock_guard lock(mutex_);
        return registrations_.size();
    }

    // By default the package comes back unchanged; a test replaces this to damage it on the way.
    std::function<std::string(const std::string&)> served_zip = [](const std::string& sent) {
        return sent;
    };
    // Success or failure of a registration is told by this text, as the HTTP status stays 200
    // either way.
    std::string register_reply = "db add success";
    bool slow_download = false;
    int upload_status = 200;
    testkit::HttpTestServer server_;
    std::mutex mutex_;
    std::vector<std::string> uploads_;
    std::vector<std::string> fetched_;
    std::vector<std::string> registrations_;
};

// The bad keys come with usable levels and the bad level with a usable key, so each case has a
// single reason to be refused.
TEST_F(AdvertUploadOwnServer, RecordsThePhonesCannotUseAreRefusedBeforeAnythingIsPacked) {
    const struct {
        const char* key;
        ListDataSet::Level level;
    } cases[] = {
        {"CANT_FIND_NAME", ListDataSet::Level::LEVEL1},
        {"", ListDataSet::Level::LEVEL1},
        {"..", ListDataSet::Level::LEVEL2},
        {"a/b", ListDataSet::Level::LEVEL2},
        {"a\\b", ListDataSet::Level::LEVEL3},
        {kKey, ListDataSet::Level::ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Pelto_Statics::target_listDataSet->common_fileName = c.key;
        Pelto_Statics::target_listDataSet->level = c.level;
        // All cases go through one manager, so this also shows that a refusal returns it to idle
        // and the next tap is taken.
        EXPECT_EQ(run(), upload_manager::kRefusedRecord);
        EXPECT_EQ(stage.text(), "(1/5)");
    }
    // The counts cover all the cases together: not one request may have gone out.
    EXPECT_EQ(uploads(), 0u);
    EXPECT_EQ(registrations(), 0u);
    EXPECT_FALSE(fs::exists(persistent() / "adcoffee.zip"));
}

TEST_F(AdvertUploadOwnServer, AShortDownloadFailsTheCheckAndTheNextRunIsNotRefused) {
    // One byte is cut from the end, so the size check alone is enough to refuse the package.
    served_zip = [](const std::string& sent) { return sent.substr(0, sent.size() - 1); };
    EXPECT_EQ(run(), "컨텐츠 다운로드 테스트에 실패");
    EXPECT_EQ(stage.text(), "(3/5)");
    EXPECT_EQ(uploads(), 2u) << "the zip and the study file";
    EXPECT_EQ(registrations(), 0u) << "nothing is registered after a failed check";
    // A failed run clears up its zip and packing folder just as a successful one does.
    EXPECT_FALSE(fs::exists(persistent() / "adcoffee.zip"));
    EXPECT_FALSE(fs::exists(persistent() / kKey));

    // The state went back to idle: the next run goes all the way.
    served_zip = [](const std::string& sent) { return sent; };
    // The earlier failure must leave nothing behind that blocks or alters this run.
    EXPECT_EQ(run(), "서버에 등록에 성공, 모두완료!");
    EXPECT_EQ(registrations(), 1u);
}

TEST_F(AdvertUploadOwnServer, ATransferShowsItsPercentageOnTheStatusLine) {
    slow_download = true;
    std::vector<std::string> seen;
    manager.onClick_new_upload();
    ASSERT_TRUE(frames_until(engine_, [&] {
        // Looked at once per round of the wait and stored only on a change, so seen is the
        // sequence of distinct status lines and not one entry per frame.
        if (seen.empty() || seen.back() != status.text()) seen.push_back(status.text());
        return manager.state == upload_manager::STATE::NOTHING;
    }));
    const std::string prefix = "컨텐츠 파일 다운로드 테스트: ";
    std::vector<int> percents;
    // Other status lines are passed over. In a line ending in "37%", stoi stops at the percent
    // sign and gives 37.
    for (const std::string& line : seen)
        if (line.rfind(prefix, 0) == 0 && line.back() == '%')
            percents.push_back(std::stoi(line.substr(prefix.size())));
    // Fatal, because front() and back() below need a list that is not empty.
    ASSERT_GE(percents.size(), 2u) << "the percentage moves while the zip comes";
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_GE(percents.front(), 0);
    EXPECT_LE(percents.back(), 100);
    EXPECT_EQ(status.text(), "컨텐츠 다운로드 테스트에 실패") << "what came back is not the zip";
}

// Both taps come before any frame runs, so the state guard must already hold when the first tap
// returns.
TEST_F(AdvertUploadOwnServer, ASecondTapDuringARunIsIgnoredAndARefusedUploadStopsTheRun) {
    upload_status = 403;
    manager.onClick_new_upload();
    EXPECT_EQ(manager.state, upload_manager::STATE::NEW_UPLOAD);
    manager.onClick_new_update();
    EXPECT_EQ(manager.state, upload_manager::STATE::NEW_UPLOAD) << "the first run goes on";
    ASSERT_TRUE(
        frames_until(engine_, [&] { return manager.state == upload_manager::STATE::NOTHING; }));
    EXPECT_EQ(status.text(), "컨텐츠 업로드1 에 실패");
    // Only the zip was sent. The study file, the download test and the registration all come after
    // it and are never reached.
    EXPECT_EQ(uploads(), 1u);
    EXPECT_EQ(registrations(), 0u);
}

// The checkbox is left as created, which counts as not ticked.
TEST_F(AdvertUploadOwnServer, WithoutThumbnailsTheRunSkipsToRegistrationAndJudgesItsReply) {
    std::vector<std::string> seen;
    manager.onClick_new_upload();
    ASSERT_TRUE(frames_until(engine_, [&] {
        if (seen.empty() || seen.back() != status.text()) seen.push_back(status.text());
        return manager.state == upload_manager::STATE::NOTHING;
    }));
    const auto skip = std::find(seen.begin(), seen.end(), "썸네일 업로드를 생략합니다.");
    ASSERT_NE(skip, seen.end());
    // The very next distinct line is the registration, so no thumbnail step shows in between.
    EXPECT_EQ(*(skip + 1), "서버에 등록중입니다");
    EXPECT_EQ(status.text(), "서버에 등록에 성공, 모두완료!");
    {
        // The lock ends with this block. Holding it during the runs below would keep the server's
        // handlers waiting and the runs could not finish.
        std::lock_guard lock(mutex_);
        ASSERT_EQ(fetched_.size(), 1u) << "no thumbnail archive is fetched";
        EXPECT_EQ(fetched_[0], "/wuxlor/peltamor_vidad/contents/adcoffee.zip");
        ASSERT_EQ(uploads_.size(), 2u);
        // The study file travels under the advert's key, adcoffee.wux, and not under its PC name
        // 1_adcoffee_3.wux.
        EXPECT_NE(uploads_[1].find("filename=\"adcoffee.wux\""), std::string::npos);
        EXPECT_NE(uploads_[1].find("content_script"), std::string::npos);
        EXPECT_NE(uploads_[1].find(testkit::kAdminToken), std::string::npos);
        EXPECT_EQ(file_part(uploads_[1], "adcoffee.wux"), study_text()) << "sent plain";
        // rfind with position 0 is a prefix test. It ties the request to the field order of the
        // registration form, which starts with bytes.
        EXPECT_EQ(registrations_[0].rfind("/wuxlor/peltamor_vidad/add_content.php?bytes=", 0), 0u);
    }

    register_reply = "db add fail: the file code is registered already";
    // The two kinds of run end with different failure texts: a registration has a space and an
    // exclamation mark after the word, an update has neither.
    EXPECT_EQ(run(), "서버에 등록에 실패 !");
    EXPECT_EQ(run(true), "서버에 등록에 실패");
    std::lock_guard lock(mutex_);
    EXPECT_EQ(registrations_.back().rfind("/wuxlor/peltamor_vidad/update_content.php?filename=", 0),
              0u);
}

// Against the real makers' server: the phones' side of what the tool published.
class AdvertUploadRealServer : public AdvertUpload {
  protected:
    // The server member is built before this body runs, so its settings can be installed here,
    // ahead of any upload.
    AdvertUploadRealServer() { settings_.install(server_.settings()); }
    uploadtest::OwnServer server_{dir_ / "server"};
};

TEST_F(AdvertUploadRealServer, ThePackageTheStudyFileAndTheThumbnailsLandWhereThePhonesLook) {
    write_thumbs({"adcoffee.jpg", "adtea.jpg"});
    testkit::write_all(fs::path(Pelto_Statics::pc_thumb_path) / "old" / "adjuice.jpg", "x");
    // Ticked here, so that the run takes the thumbnail step which the other tests leave out.
    thumbs.set_value(true);
    EXPECT_EQ(run(), "서버에 등록에 성공, 모두완료!");
    const fs::path site = dir_ / "server" / "main" / "peltamor_vidad";
    EXPECT_TRUE(fs::is_regular_file(site / "public" / "contents" / "adcoffee.zip"));
    EXPECT_FALSE(fs::exists(site / "public" / "contents" / "adcoffee.wux"))
        << "the plain study file is not served";
    // The study text is kept under the private folder, while the zip and the pictures go under the
    // public one.
    EXPECT_EQ(testkit::read_all(site / "private" / "contents" / "adcoffee.wux"), study_text());
    EXPECT_TRUE(fs::is_regular_file(site / "public" / "contents" / "thumbs" / "adtea.jpg"));
    EXPECT_FALSE(fs::exists(site / "public" / "contents" / "thumbs" / "old"));
    // Both archives and both folders they are packed from or unpacked to must be gone after a
    // successful run.
    for (const char* left : {"adcoffee.zip", "adcoffee", "thumbs.zip", "thumbs"})
        EXPECT_FALSE(fs::exists(persistent() / left)) << left << " is a temporary";

    // An update of the same advert replaces its row's columns.
    Pelto_Statics::target_listDataSet->content_subtitle = "새 커피 광고";
    // Unticked again, so the update sends the package and the form without the pictures.
    thumbs.set_value(false);
    EXPECT_EQ(run(true), "서버에 등록에 성공, 모두완료!");
    // The update before it kept the row, so the key is still taken and a new registration has to
    // fail.
    EXPECT_EQ(run(), "서버에 등록에 실패 !") << "a second registration of the key is refused";
}

}  // namespace
