/*
 * Fetches the clip content list, asks the backup host for a copy of each clip's video, then posts
 * the copies it found and reads the served list back. The routines report through fields instead
 * of return values: a load fills downloaded_listDataSets, a build fills result_Str, and failure
 * explains an early stop. A build awaits one HEAD probe per id and reads the probe's two result
 * fields straight after it, so probes on one object must not overlap.
 */
#include "authoring/RestorSystem_subfuncs.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "authoring/SubFunc_check_playWell.h"
#include "authoring/SubFuncs_vesk_uploader.h"
#include "authoring/ToolAdminToken.h"
#include "clips/BackupVDO_infos.h"
#include "clips/YoutubeURL_to_symbol.h"
#include "clips/vesk_CatalogueError.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_ListDataSet.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/base/TextFile.h"
#include "platform/base/Utf8.h"
#include "platform/codec/PercentEncoding.h"
#include "platform/engine/Engine.h"
#include "platform/http/Client.h"

namespace {

// From 500 up the server itself failed, which says nothing about the file. A 404 lies below this
// and still counts as an answer.
constexpr long kFirstServerError = 500;

// Status 0 means that no HTTP answer came, so only the transport's error text exists. Otherwise
// the body is trimmed and added, as in "HTTP 503 busy".
std::string failure_of(const http::Pending& reply) {
    if (reply.status() == 0) return reply.error();
    return fmt::format("HTTP {} {}", reply.status(), std::string(base::trim(reply.body())));
}

}  // namespace

std::string RestorSystem_subfuncs::writer_url() {
    return vesk_Statics::main_host() + std::string(kWriterPath);
}

// Keeps the first occurrence of each id: links that give A, B, A yield A, B. The search is linear
// per record, so the cost grows with the square of the list length.
std::vector<std::string> RestorSystem_subfuncs::video_ids(const Records& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) {
        if (record->is_having_error) continue;
        const std::string_view link = base::trim(record->youtbe_url);
        if (link.empty()) continue;
        std::string id(base::trim(YoutubeURL_to_symbol::URL_to_symbol(link)));
        if (id.empty() || std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        ids.push_back(std::move(id));
    }
    return ids;
}

std::string RestorSystem_subfuncs::backup_address(std::string_view id) {
    std::string host = base::settings().get_string(std::string(kBackupHostSetting));
    // kBackupFolder brings its own leading slash, so "host//" with id "abc" becomes
    // "host/backup_movie/abc.mp4". A setting made of slashes alone ends up empty and counts as no
    // host.
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    if (host.empty()) return {};
    // Appended in place: g++ 12 at -O3 misreads a chain of operator+ here as an overlapping copy.
    std::string address = std::move(host);
    address += kBackupFolder;
    address += codec::percent_encode(base::trim(id));
    address += kBackupExtension;
    return address;
}

std::string RestorSystem_subfuncs::list_text(const std::vector<Entry>& entries) {
    std::string text;
    for (const auto& [id, address] : entries) {
        // The separator goes in front of every record but the first, so (a, x) and (b, y) give
        // "a☣x☠b☣y".
        if (!text.empty()) text += BackupVDO_infos::kRecordSeparator;
        text += id;
        text += BackupVDO_infos::kFieldSeparator;
        text += address;
    }
    return text;
}

engine::Routine RestorSystem_subfuncs::IEnum_load_contentsList() {
    base::log_debug(fmt::format("cache: {} data: {}", engine().folders().temporary_cache(),
                                engine().folders().persistent_data()));
    // Cleared before the first wait, so that every early exit leaves the optional empty. A caller
    // can thus tell a failed load from a list that loaded with no records.
    downloaded_listDataSets.reset();
    failure.clear();
    const std::string url =
        vesk_Statics::test_server_url(vesk_Statics::url_download_contentList(),
                                      vesk_Statics::url_download_contentList_bluehost());
    http::Pending reply = http::client(engine()).post_form(url, {{"pw", vesk_Statics::url_pw()}});
    co_await http::wait(reply);
    if (!reply.is_success()) {
        ++vesk_Statics::download_error_count;
        failure = fmt::format("컨텐츠 리스트를 받지 못했습니다 ({}). 다시 불러오세요.",
                              failure_of(reply));
        base::log_warning(failure);
        co_return;
    }
    Records records;
    // Parsing has to come before the cache write: a body that throws here ends the routine before
    // the stored file is touched.
    try {
        records = vesk_DownloadDB_process::jsonTxt_to_listDataSet(reply.body());
    } catch (const vesk_CatalogueError& error) {
        ++vesk_Statics::download_error_count;
        failure = fmt::format("받은 컨텐츠 리스트를 읽을 수 없습니다: {}", error.what());
        base::log_warning(failure);
        co_return;
    }
    // Failed loads add up, whether the transfer or the parsing failed, until one list reads well.
    vesk_Statics::download_error_count = 0;
    const std::string data = engine().folders().persistent_data();
    SubFunc_check_playWell::set_local_paths(data);
    vesk_Statics::local_contents_path = data + "/download/contents";
    vesk_Statics::local_thumbs_path = data + "/download/thumbs";
    // A failed cache write is only logged, because the records are already in memory and the load
    // can still succeed.
    try {
        std::filesystem::create_directories(vesk_Statics::local_download_path);
        base::write_file_atomically(vesk_Statics::local_contentList_fullPath, reply.body());
    } catch (const std::exception& error) {
        base::log_warning(fmt::format("the content list was not cached: {}", error.what()));
    }
    // Splitting follows the write, so the cache holds the server's text as it came. Error records
    // stay in the list; video_ids passes over them later.
    vesk_DownloadDB_process::split_raw_subtitles(records);
    for (const auto& record : records)
        if (record->is_having_error) base::log_debug("we have error data");
    downloaded_listDataSets = std::move(records);
}

// The url is taken by value because the coroutine keeps its own copy across the waits, whatever
// becomes of the caller's string.
engine::Routine RestorSystem_subfuncs::IEnum_checkFile_on_server(std::string url, int index) {
    // Both results are cleared first, or the answer for the previous id could be taken for this
    // one.
    is_having__thisFile_onServer = false;
    head_failure_.reset();
    base::log_debug(fmt::format("{} here: {}", index, url));
    http::Pending reply = http::client(engine()).head(url);
    co_await http::wait(reply);
    const std::optional<std::string> length = reply.header("Content-Length");
    base::log_debug(fmt::format("File size: {}", length.value_or("")));
    // No answer, or a status such as 503, sets head_failure_ and leaves the presence flag false. A
    // 404 passes on to is_present, so it can count as a plain "no copy".
    if ((reply.is_error() && reply.status() == 0) || reply.status() >= kFirstServerError) {
        head_failure_ = failure_of(reply);
        co_return;
    }
    is_having__thisFile_onServer = SubFuncs_vesk_uploader::is_present(reply.status(), length);
    co_await engine::next_frame();
}

engine::Routine RestorSystem_subfuncs::IEnum_make_backup_movie_list(Records in_listDataSets) {
    result_Str.clear();
    failure.clear();
    const std::vector<std::string> ids = video_ids(in_listDataSets);
    base::log_debug(fmt::format("ids: {}", ids.size()));
    // A dummy id tests the host setting before any request goes out, even when the records gave no
    // ids.
    if (backup_address("x").empty()) {
        failure = "설정 \"backup_host\"에 백업 호스트가 없습니다. 서버 목록은 그대로입니다.";
        co_return;
    }
    std::vector<Entry> found;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::string address = backup_address(ids[i]);
        co_await IEnum_checkFile_on_server(address, static_cast<int>(i));
        // One unproven answer ends the whole build: going on would drop this id from the posted
        // list although its copy may exist.
        if (head_failure_) {
            failure = fmt::format(
                "백업 호스트에 물어볼 수 없습니다 ({}: {}). 아무것도 올리지 않았고 서버 목록은 "
                "그대로입니다.",
                ids[i], *head_failure_);
            base::log_warning(failure);
            co_return;
        }
        if (is_having__thisFile_onServer) found.emplace_back(ids[i], std::move(address));
    }
    base::log_debug(fmt::format("found: {}", found.size()));
    // This also catches records without a single usable link; the message then reports 0 videos
    // checked.
    if (found.empty()) {
        failure = fmt::format(
            "백업 영상이 있는 클립이 없습니다 (영상 {}개 확인). 서버 목록은 그대로입니다.",
            ids.size());
        co_return;
    }
    const std::string text = list_text(found);
    base::log_debug(text);
    http::Pending written = http::client(engine()).post_form(
        writer_url(), {{"strs", text},
                       {"pw", vesk_Statics::url_pw()},
                       {std::string(ToolAdminToken::kField), ToolAdminToken::read(engine())}});
    co_await http::wait(written);
    if (!written.is_success()) {
        failure = fmt::format("서버가 목록을 받지 않았습니다 ({}).", failure_of(written));
        base::log_warning(failure);
        co_return;
    }
    http::Pending read = http::client(engine()).get(vesk_Statics::url_get_vdo_list_on_ourServer());
    co_await http::wait(read);
    // By now the server has accepted the new list, so this failure does not mean that the old one
    // is still in place. result_Str stays empty.
    if (!read.is_success()) {
        failure = fmt::format("목록을 올렸지만 다시 읽지 못했습니다 ({}).", failure_of(read));
        co_return;
    }
    result_Str = read.body();
    co_await engine::next_frame();
}
