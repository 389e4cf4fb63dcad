/*
 * Walks the content list and uploads a scrambled copy of each study file that the server does not
 * have yet. IEnum_batch awaits one sub-routine at a time, and these hand their results back
 * through members: is_error, is_having__thisFile_onServer, raw_data with is_decrypted_, and
 * is_suceed. The scrambled bytes pass from the batch to IEnum_upload through one temporary file.
 * Because of these shared members and that file, only one batch may run at a time, which running_
 * enforces.
 */
#include "authoring/SceneManager_upload_flutter.h"

#include <fmt/format.h>

#include "authoring/SubFuncs_vesk_uploader.h"
#include "authoring/ToolAdminToken.h"
#include "clips/vesk_CatalogueError.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_ListDataSet.h"
#include "core/AntiCache.h"
#include "core/JCrypto.h"
#include "core/studyfile/Crypto_manager.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/PathSegment.h"
#include "platform/base/TextFile.h"
#include "platform/engine/Engine.h"
#include "platform/http/Client.h"

SceneManager_upload_flutter::SceneManager_upload_flutter() {
    expose("onClick_fast_korean", &SceneManager_upload_flutter::onClick_fast_korean);
    expose("onClick_x", &SceneManager_upload_flutter::onClick_x);
}

void SceneManager_upload_flutter::on_start() {
    // One fixed path serves the whole batch, and each clip overwrites the file of the one before.
    // It has to be set before a batch writes to it.
    temp_file_path = engine().folders().persistent_data() + std::string(kTempName);
    set_status("");
}

void SceneManager_upload_flutter::on_frame() {
    if (engine().input().take_back_key()) onClick_x();
}

void SceneManager_upload_flutter::set_status(std::string text) {
    if (label_status) label_status->set_text(std::move(text));
}

std::string SceneManager_upload_flutter::flutter_file_url(std::string_view code) {
    return vesk_Statics::main_host() + std::string(kFlutterFolder) + base::url_segment(code) +
           vesk_Statics::contentFile_extension_forFlutter;
}

void SceneManager_upload_flutter::onClick_fast_korean() {
    // A second batch would overwrite the flags, raw_data and temporary file that the first is
    // still using across its waits.
    if (running_) return;
    start_routine(IEnum_batch());
}

engine::Routine SceneManager_upload_flutter::IEnum_batch() {
    running_ = true;
    counts_ = {};
    if (label_summary) label_summary->set_text("");
    is_error = false;
    set_status(std::string(kDownloading));
    co_await IEnum_download_list();
    // Both ways out of this routine reset running_. A new early exit that left it true would make
    // the button do nothing from then on.
    if (is_error) {
        set_status(std::string(kDownloadError));
        running_ = false;
        co_return;
    }
    set_status(std::string(kChecking));
    // Copies the vector of shared pointers, so the records stay alive and the indexes stay valid
    // even if the public member changes during a wait.
    const auto records = downloaded_listDataSets;
    const std::size_t total = records.size();
    // i is the 1-based position shown in the status, so the record is at i - 1. With 3 records it
    // reads indexes 2, 1, 0. Stopping at 1 matters because an unsigned i >= 0 would never be
    // false; an empty list skips the loop and gives a summary of zeros.
    for (std::size_t i = total; i >= 1; --i) {
        const vesk_ListDataSet& record = *records[i - 1];
        const std::string code = record.common_fileName;
        // The code becomes part of two download addresses and of the uploaded file's name, so it
        // is checked before any of them is built.
        if (record.is_having_error || !base::is_safe_path_segment(code)) {
            base::log_warning(
                fmt::format("skipped {} {}/{}: an error record of the list", code, i, total));
            ++counts_.skipped;
            continue;
        }
        co_await IEnum_check_present(flutter_file_url(code));
        set_status(fmt::format("{}   {}  {}/{}", kChecking, code, i, total));
        if (is_having__thisFile_onServer) {
            ++counts_.present;
            continue;
        }
        co_await IEnum_download_and_decrypt(code);
        // A file that did not download or decrypt counts as skipped; failed is kept for the
        // temporary file write and the upload.
        if (!is_decrypted_) {
            ++counts_.skipped;
            continue;
        }
        // After a failed write the temporary file may still hold the previous clip, so the loop
        // must go on without uploading, or those bytes would be sent under this code.
        try {
            base::write_file_atomically(temp_file_path,
                                        JCrypto::apply_crypto_and_save_it(raw_data));
        } catch (const base::FileError& error) {
            base::log_warning(fmt::format("{} was not scrambled: {}", code, error.what()));
            ++counts_.failed;
            continue;
        }
        set_status(fmt::format("{}   {}  {}/{}", kUploading, code, i, total));
        co_await IEnum_upload(code);
        // Both operands are int members, so the conditional yields the counter itself and the
        // increment lands on it. Each record ends in exactly one counter, so the four add up to
        // total: 10 records could give 6 present, 2 uploaded, 1 skipped and 1 failed.
        ++(is_suceed ? counts_.uploaded : counts_.failed);
    }
    if (label_summary)
        label_summary->set_text(
            fmt::format("끝: {}개 중 이미 있음 {} · 올림 {} · 건너뜀 {} · 실패 {}", total,
                        counts_.present, counts_.uploaded, counts_.skipped, counts_.failed));
    running_ = false;
}

engine::Routine SceneManager_upload_flutter::IEnum_download_list() {
    // Emptied first, so a failed download leaves no records of an earlier batch. is_error is only
    // ever set here; the batch clears it beforehand.
    downloaded_listDataSets.clear();
    http::Pending reply = http::client(engine()).post_form(
        AntiCache::URLAntiCacheRandomizer(vesk_Statics::url_download_contentList_bluehost()),
        {{"pw", vesk_Statics::url_pw()}});
    co_await http::wait(reply);
    if (!reply.is_success()) {
        is_error = true;
        base::log_warning(
            fmt::format("the content list did not download: {} {}", reply.status(), reply.error()));
        co_return;
    }
    try {
        downloaded_listDataSets = vesk_DownloadDB_process::jsonTxt_to_listDataSet(reply.body());
    } catch (const vesk_CatalogueError& error) {
        is_error = true;
        base::log_warning(fmt::format("the content list does not read: {}", error.what()));
    }
}

engine::Routine SceneManager_upload_flutter::IEnum_check_present(std::string url) {
    // Cleared before the request so that the previous clip's answer cannot be taken for this one.
    // HEAD brings the headers without the body, and is_present judges by the status and
    // Content-Length.
    is_having__thisFile_onServer = false;
    http::Pending reply = http::client(engine()).head(std::move(url));
    co_await http::wait(reply);
    is_having__thisFile_onServer =
        SubFuncs_vesk_uploader::is_present(reply.status(), reply.header("Content-Length"));
}

engine::Routine SceneManager_upload_flutter::IEnum_download_and_decrypt(std::string code) {
    // Reset for each clip. The flag turns true only after Decrypt has returned, so when it throws,
    // raw_data stays empty and the flag false.
    is_decrypted_ = false;
    raw_data.clear();
    http::Pending reply =
        http::client(engine()).get(vesk_Statics::url_content_filePath_bluehost() +
                                   base::url_segment(code) + vesk_Statics::contentFile_extension);
    co_await http::wait(reply);
    if (!reply.is_success()) {
        base::log_warning(fmt::format("the study file of {} did not download: {} {}", code,
                                      reply.status(), reply.error()));
        co_return;
    }
    try {
        raw_data = Crypto_manager::Decrypt(reply.body(), vesk_Statics::crypto_pw());
        // Set last, since the batch reads raw_data only when this is true.
        is_decrypted_ = true;
    } catch (const std::exception& error) {
        base::log_warning(
            fmt::format("the study file of {} does not decrypt: {}", code, error.what()));
    }
}

// Takes the code by value because it is still needed while the routine is suspended and resumed.
engine::Routine SceneManager_upload_flutter::IEnum_upload(std::string code) {
    // False until the reply is judged, so the early return on an unreadable temporary file is
    // counted as a failed upload.
    is_suceed = false;
    std::string bytes;
    try {
        bytes = base::read_text_file(temp_file_path);
    } catch (const base::FileError& error) {
        base::log_warning(fmt::format("Error during upload: {}", error.what()));
        co_return;
    }
    const std::vector<http::Part> parts{
        http::Part::text(std::string(ToolAdminToken::kField), ToolAdminToken::read(engine())),
        http::Part::file(std::string(kUploadField),
                         code + vesk_Statics::contentFile_extension_forFlutter,
                         std::string(kContentType), std::move(bytes)),
    };
    http::Pending reply =
        http::client(engine()).post_multipart(vesk_Statics::url_upload_file_bluehost(), parts);
    co_await http::wait(reply);
    is_suceed =
        SubFuncs_vesk_uploader::is_success_reply(reply, SubFuncs_vesk_uploader::kUploadSuccess);
    if (is_suceed)
        base::log_info(fmt::format("upload done :{}", reply.body()));
    else
        base::log_warning(fmt::format("Error during upload: {} {}", reply.status(),
                                      reply.status() == 0 ? reply.error() : reply.body()));
}

void SceneManager_upload_flutter::onClick_x() {
    ToolScenes::open(engine(), kHubScene);
}
