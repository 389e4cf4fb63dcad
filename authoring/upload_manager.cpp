/*
 * Runs the advert upload as one long coroutine started from a button: pack, upload, fetch back and
 * check, thumbnails if chosen, then register. IEnum_run owns the run, IEnum_steps does the first
 * four steps and hands the chosen thumbnails to IEnum_thumbnails. Success travels back through a
 * bool pointer, and registration follows only when it is true. The transfers are done by
 * upload_detailFuncs on the same object, whose verdict flags are read right after each await.
 * `state` allows one run at a time.
 */
#include "authoring/upload_manager.h"

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "adverts/GetInfo_viaWUX.h"
#include "authoring/upload_detailFuncs.h"
#include "core/ListDataSet.h"
#include "core/Pelto_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/PathSegment.h"
#include "platform/engine/GameObject.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMime = upload_detailFuncs::kUploadType;

std::int64_t size_of(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // Sizes are signed so that -1 can mark a file whose size could not be read.
    return ec ? -1 : static_cast<std::int64_t>(size);
}

// Ignores the outcome, so it can be called for a file that an earlier check has already deleted.
void remove_file(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

upload_manager::upload_manager() {
    expose("onClick_upload", &upload_manager::onClick_upload);
    expose("onClick_unshow", &upload_manager::onClick_unshow);
    expose("onClick_new_upload", &upload_manager::onClick_new_upload);
    expose("onClick_new_update", &upload_manager::onClick_new_update);
}

void upload_manager::on_create() {
    // start_run tests this pointer once; the routines below use it without testing again, so they
    // must be started through start_run.
    detailFuncs = object().get<upload_detailFuncs>();
    if (upload_popup) upload_popup->set_active(false);
}

void upload_manager::onClick_upload() {
    if (upload_popup) upload_popup->set_active(true);
    // Each opening resets the thumbnail choice to off, so a tick from the previous run does not
    // carry over.
    if (checkBox_upload_thumb) checkBox_upload_thumb->set_value(false);
}

void upload_manager::onClick_unshow() {
    if (upload_popup) upload_popup->set_active(false);
}

void upload_manager::onClick_new_upload() {
    start_run(STATE::NEW_UPLOAD);
}

void upload_manager::onClick_new_update() {
    start_run(STATE::UPDATE);
}

// The key becomes a folder name, a zip name and part of a URL, so it must be a single plain path
// segment. The null test has to come first, because the others read the record.
bool upload_manager::is_publishable(const ListDataSet* record) {
    return record != nullptr && record->common_fileName != GetInfo_viaWUX::kNoFileName &&
           base::is_safe_path_segment(record->common_fileName) &&
           record->level != ListDataSet::Level::ERROR;
}

void upload_manager::say(std::string_view stage, std::string_view status) {
    if (label_stage_msg) label_stage_msg->set_text(std::string(stage));
    say(status);
}

void upload_manager::say(std::string_view status) {
    if (label_state_msg) label_state_msg->set_text(std::string(status));
}

void upload_manager::start_run(STATE kind) {
    // Clicks during a run are dropped, not queued. The state is set before the routine starts, so
    // a second click in the same frame is already refused.
    if (state != STATE::NOTHING || !detailFuncs) return;
    state = kind;
    start_routine(IEnum_run(kind == STATE::UPDATE));
}

engine::Routine upload_manager::IEnum_run(bool is_update) {
    // Back to idle however the run ends, so the next run is never refused.
    struct Idle {
        // A Ref instead of a plain pointer, because the coroutine may be destroyed when the
        // manager is already gone; the destructor then writes nothing.
        engine::Ref<upload_manager> manager;
        ~Idle() {
            if (upload_manager* alive = manager.get()) alive->state = STATE::NOTHING;
        }
    } idle{*this};
    // Lives in this coroutine's frame, which stays in place while IEnum_steps is awaited, so its
    // address remains valid for the steps.
    bool steps_done = false;
    co_await IEnum_steps(&steps_done);
    if (!steps_done) co_return;
    upload_detailFuncs& work = *detailFuncs;
    if (is_update)
        co_await work.register_to_update(label_stage_msg, label_state_msg, contentZip_file_size);
    else
        co_await work.register_to_newUpload(label_stage_msg, label_state_msg, contentZip_file_size);
}

engine::Routine upload_manager::IEnum_steps(bool* succeeded) {
    *succeeded = false;
    upload_detailFuncs& work = *detailFuncs;
    const Pelto_Statics::Record record = Pelto_Statics::target_listDataSet;

    // (1/5) the package zip.
    if (!is_publishable(record.get())) {
        say("(1/5)", kRefusedRecord);
        base::log_warning(
            fmt::format("the advert \"{}\" was not uploaded: its key or level is "
                        "not one the phones can use",
                        record ? record->common_fileName : std::string()));
        co_return;
    }
    const std::string key = record->common_fileName;
    say("(1/5)", "컨텐츠 파일을 압축중입니다");
    // Lets the packing message be drawn before the packing itself, which blocks until the zip is
    // written.
    co_await engine::next_frame();
    const std::string study_file = record->get_full_wuxFile_path();
    const std::string zip =
        work.compress_movie_n_wux(key, upload_detailFuncs::get_movie_fullPath(*record), study_file);
    co_await engine::wait_seconds(kAfterPackSeconds);
    if (zip.empty()) {
        say("컨텐츠 파일을 압축할 수 없습니다.(파일이 없는듯, 보고바람.)");
        co_return;
    }

    // (2/5) the zip and the study file.
    say("(2/5)", "");
    // contentZip_file_size is kept for the registration form, while upload_bytes is overwritten
    // later by the size of the thumbnail archive.
    contentZip_file_size = upload_bytes = size_of(zip);
    co_await work.Upload_file(key, std::string(upload_detailFuncs::kZipExtension),
                              Pelto_Statics::url_upload(), label_state_msg, zip, "컨텐츠 파일1",
                              std::string(kMime));
    if (work.is_upload_failed) {
        say("컨텐츠 업로드1 에 실패");
        co_return;
    }
    say("컨텐츠 업로드1 에 성공");
    // The study file is also sent under the key: for `abc` the names are `abc.zip` and `abc` plus
    // content_extension, whatever the local file is called.
    co_await work.Upload_file(key, Pelto_Statics::content_extension, Pelto_Statics::url_upload(),
                              label_state_msg, study_file, "컨텐츠 파일2", std::string(kMime));
    if (work.is_upload_failed) {
        say("컨텐츠 업로드2 에 실패");
        co_return;
    }
    say("컨텐츠 업로드2 에 성공");
    co_await engine::wait_seconds(kAfterStepSeconds);

    // (3/5) the zip fetched back over the local one.
    say("(3/5)", "");
    co_await work.downloadTest(label_state_msg,
                               key + std::string(upload_detailFuncs::kZipExtension), "컨텐츠 파일");
    const bool intact = !work.is_donwload_test_failed &&
                        work.is_intact_download(zip, work.persistent_path(key), upload_bytes,
                                                kPackageFiles, download_bytes);
    // Needed when the download failed: && then skips is_intact_download, which would otherwise
    // have deleted the zip itself.
    remove_file(zip);
    if (!intact) {
        say("컨텐츠 다운로드 테스트에 실패");
        co_return;
    }
    say("컨텐츠 다운로드 테스트에 성공");
    co_await engine::wait_seconds(kAfterStepSeconds);

    // (4/5) the thumbnails, when chosen.
    say("(4/5)", "");
    // A missing toggle counts as unticked. Skipping the thumbnails is still a success, so
    // registration goes ahead.
    if (!checkBox_upload_thumb || !checkBox_upload_thumb->value()) {
        say("썸네일 업로드를 생략합니다.");
        co_await engine::wait_seconds(kAfterSkipSeconds);
        *succeeded = true;
        co_return;
    }
    co_await IEnum_thumbnails(succeeded);
}

engine::Routine upload_manager::IEnum_thumbnails(bool* succeeded) {
    upload_detailFuncs& work = *detailFuncs;
    // Counted before zipping, as the number of entries the fetched archive must unpack to: 40
    // pictures in the folder require 40 entries.
    thumb_file_count = upload_detailFuncs::get_fileCountof_folder(Pelto_Statics::pc_thumb_path);
    say("썸네일들을 압축하고 있습니다.");
    const std::string archive = work.compress_thumbnails();
    co_await engine::wait_seconds(kAfterPackSeconds);
    if (archive.empty()) {
        say(kNoThumbs);
        co_return;
    }
    upload_bytes = size_of(archive);
    // This overload sends the file's own name, `thumbs.zip`, which is the name the download test
    // below asks for.
    co_await work.Upload_file(Pelto_Statics::url_upload(), label_state_msg, archive,
                              "썸네일 압축 파일", std::string(kMime));
    if (work.is_upload_failed) {
        remove_file(archive);
        say("썸네일 업로드에 실패");
        co_return;
    }
    say("썸네일 업로드에 성공.");
    co_await engine::wait_seconds(kAfterStepSeconds);
    // The fetched copy goes to this same path, so the original is deleted first; otherwise the
    // check could be reading the local archive instead of the server's.
    remove_file(archive);
    co_await work.downloadTest(label_state_msg, std::string(upload_detailFuncs::kThumbsArchiveName),
                               "썸네일");
    const bool intact = !work.is_donwload_test_failed &&
                        work.is_intact_download(
                            archive, work.persistent_path(upload_detailFuncs::kThumbsFolderName),
                            upload_bytes, thumb_file_count, download_bytes);
    remove_file(archive);
    if (!intact) {
        say("썸네일 다운로드 테스트에 실패.");
        co_return;
    }
    say("썸네일 다운로드 테스트에 성공");
    co_await engine::wait_seconds(kAfterStepSeconds);
    co_await engine::next_frame();
    *succeeded = true;
}
