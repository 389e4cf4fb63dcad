/*
 * Runs a thumbnail fetch and a repeating check side by side for one record, plus a study file
 * prefetch that works independently of them. The fetch shows the cached file or downloads one; the
 * check waits, ends once a picture was had, and otherwise stops the fetch and starts another.
 * Successful decodes end in show(), whose picture_ready_ flag ends the checks and lets
 * restore_picture() work after a release. start_getThumb() has to come first, because the restore
 * reads the record it saves.
 */
#include "clips/vesk__OneThumb_downloadManager.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "clips/ContentFile_chekcer.h"
#include "clips/StudyFileDownload.h"
#include "clips/vesk_ListDataSet.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/PathSegment.h"
#include "platform/base/TextFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/http/Client.h"
#include "platform/widgets/ImageDecoder.h"

namespace {

constexpr int kFramesBeforeRefetch = 2;

std::vector<std::uint8_t> bytes_of(const std::string& body) {
    return {body.begin(), body.end()};
}

}  // namespace

std::filesystem::path vesk__OneThumb_downloadManager::thumb_path(const std::string& cache_folder,
                                                                 const vesk_ListDataSet& record) {
    // The file code becomes part of a path, so one that is no plain name yields an empty path,
    // which has_cached_thumb() counts as absent.
    if (!base::is_safe_path_segment(record.common_fileName)) return {};
    return std::filesystem::path(cache_folder) / (record.common_fileName + kThumbExtension);
}

bool vesk__OneThumb_downloadManager::has_cached_thumb(const std::filesystem::path& path) {
    // With an error code these calls report failure instead of throwing; a file that vanishes
    // between the two sets ec and counts as absent.
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    return !ec && bytes > kThumbMinBytes;
}

void vesk__OneThumb_downloadManager::start_getThumb(std::shared_ptr<vesk_ListDataSet> record,
                                                    widgets::Texture* texture) {
    // A second call, even with another record, leaves the first record and its routines in place.
    if (is_operated || record == nullptr) return;
    saved_this_listDataset = record;
    is_operated = true;
    texture_ = engine::Ref<widgets::Texture>(texture);
    start_fetch(record);
    start_routine(IEnum_timeCheck(record));
    start_routine(IEnum_get_script(kPrefetchOffset, record));
}

// Counts the fetch and keeps its id: IEnum_timeCheck() gives up by the count and stops a fetch by
// the id.
void vesk__OneThumb_downloadManager::start_fetch(const std::shared_ptr<vesk_ListDataSet>& record) {
    ++fetches_;
    fetch_ = start_routine(IEnum_get_thumb(record));
}

// The record is taken by value so that the coroutine's own copy keeps it alive across the waits; a
// reference could dangle once the caller has returned.
engine::Routine vesk__OneThumb_downloadManager::IEnum_get_thumb(
    std::shared_ptr<vesk_ListDataSet> record) {
    const std::filesystem::path path = thumb_path(engine().folders().temporary_cache(), *record);
    if (path.empty()) {
        base::log_warning("clip thumbnail not fetched: the file code is no plain file name");
        co_return;
    }
    if (has_cached_thumb(path)) {
        bool decoded = false;
        co_await IEnum_show_saved_thumb(path, &decoded);
        if (decoded) {
            is_showing_thumb = true;
            co_return;
        }
        // A cached copy that does not decode would be read again on every try: fetch it anew.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    const std::string url = vesk_Statics::clip_thumb_url() +
                            base::url_segment(record->common_fileName) + kThumbExtension;
    http::Pending reply = http::client(engine()).get(url);
    co_await http::wait(reply);
    // A failed request simply ends here. The next try comes from IEnum_timeCheck(), which finds no
    // picture and starts a new fetch.
    if (!reply.is_success()) {
        base::log_debug(fmt::format("clip thumbnail {} not fetched (status {}): {}",
                                    record->common_fileName, reply.status(), reply.error()));
        co_return;
    }
    // Decoded, and kept in the cache only when it decodes, on the decoder's thread.
    widgets::DecodeTicket decoding =
        engine().local<widgets::ImageDecoder>().decode(bytes_of(reply.body()), url, path);
    // bytes_of() has already copied the body, so the reply need not be held through the decode.
    reply.reset();
    co_await engine::wait_done(decoding);
    if (!decoding.result().image) {
        base::log_warning(
            fmt::format("clip thumbnail does not decode: {}", decoding.result().error));
        co_return;
    }
    show(decoding.result().image);
    co_await engine::next_frame();
}

engine::Routine vesk__OneThumb_downloadManager::IEnum_timeCheck(
    std::shared_ptr<vesk_ListDataSet> record) {
    // A draw of 300 gives a first wait of 3 s, then 6, 12, 24 and 48, and 60 instead of 96. The
    // check after that last wait sees six fetches and gives up.
    double wait = engine::random_int(kRecheckMinCentis, kRecheckMaxCentisExcluded) / 100.0;
    for (;;) {
        co_await engine::wait_seconds(wait);
        // show() sets picture_ready_ even when the texture is hidden, so an item off screen also
        // stops fetching once its picture was decoded.
        if (is_showing_thumb || picture_ready_) co_return;
        const std::filesystem::path path =
            thumb_path(engine().folders().temporary_cache(), *record);
        // The file may have arrived meanwhile, for instance through another item's loader for the
        // same clip, which uses the same path. If it decodes, no further request is made.
        if (has_cached_thumb(path)) {
            bool decoded = false;
            co_await IEnum_show_saved_thumb(path, &decoded);
            if (decoded) co_return;
        }
        // Stopped before the count is tested, so giving up leaves no fetch running and a new fetch
        // never overlaps the last.
        stop_routine(fetch_);
        if (fetches_ >= kMaxThumbFetches) {
            base::log_warning(fmt::format("clip thumbnail {} given up after {} tries",
                                          record->common_fileName, fetches_));
            co_return;
        }
        for (int i = 0; i < kFramesBeforeRefetch; ++i)
            co_await engine::next_frame();
        start_fetch(record);
        wait = std::min(wait * 2.0, kMaxRecheckSeconds);
    }
}

// Only success writes `decoded`, so callers start it at false. It points at the caller's local, so
// the caller must await this routine rather than start it on its own.
engine::Routine vesk__OneThumb_downloadManager::IEnum_show_saved_thumb(std::filesystem::path path,
                                                                       bool* decoded) {
    widgets::DecodeTicket decoding = engine().local<widgets::ImageDecoder>().decode_file(path);
    co_await engine::wait_done(decoding);
    if (decoding.result().image) {
        show(decoding.result().image);
        *decoded = true;
    } else {
        base::log_warning(
            fmt::format("cached clip thumbnail does not decode: {}", decoding.result().error));
    }
}

// `offset` is both the delay and the mark of which try this is: 3.0 lies below
// kPrefetchRetryOffset and allows one more run, while that run's 4.0 does not and ends the chain.
// A first offset of 4.0 or more would switch the retry off.
engine::Routine vesk__OneThumb_downloadManager::IEnum_get_script(
    double offset, std::shared_ptr<vesk_ListDataSet> record) {
    // The random spread makes items started together ask at different moments, 2.5 to 3.5 s after
    // the start on the first try.
    co_await engine::wait_seconds(
        engine::random_float(static_cast<float>(offset - kPrefetchSpread),
                             static_cast<float>(offset + kPrefetchSpread)));
    co_await engine::next_frame();
    if (ContentFile_chekcer(engine().folders().temporary_cache()).is_wuxFile_usable(*record)) {
        co_await engine::next_frame();
        co_return;
    }
    is_success_download_contentFile = false;
    co_await IEnum_download_contentFile(record);
    // One more try after a failure, and no more: nothing is stored for a failed download.
    if (!is_success_download_contentFile && offset < kPrefetchRetryOffset)
        start_routine(IEnum_get_script(kPrefetchRetryOffset, record));
}

engine::Routine vesk__OneThumb_downloadManager::IEnum_download_contentFile(
    std::shared_ptr<vesk_ListDataSet> record) {
    is_success_download_contentFile = false;
    http::Pending reply = http::client(engine()).get(StudyFileDownload::url_of(*record));
    co_await http::wait(reply);
    // IEnum_get_script() reads this flag once the await returns. The reply is reset only
    // afterwards, since storing needs it.
    is_success_download_contentFile =
        StudyFileDownload::store_reply(reply, *record, engine().folders().temporary_cache());
    reply.reset();
    co_await engine::next_frame();
}

void vesk__OneThumb_downloadManager::show(std::shared_ptr<const widgets::Image> image) {
    picture_ready_ = true;
    if (texture_shown()) {
        texture_->set_image(std::move(image));
        has_picture_ = true;
    } else {
        has_picture_ = false;
    }
}

bool vesk__OneThumb_downloadManager::texture_shown() const {
    return texture_ && texture_->object().active_in_hierarchy();
}

void vesk__OneThumb_downloadManager::release_picture() {
    // A restore still decoding would otherwise put the picture back after the release.
    stop_routine(restore_);
    if (has_picture_ && texture_) texture_->set_image(nullptr);
    has_picture_ = false;
}

void vesk__OneThumb_downloadManager::restore_picture() {
    // Repeated calls are harmless: a picture on show or a restore under way makes them return.
    if (!picture_ready_ || has_picture_ || routine_running(restore_)) return;
    restore_ = start_routine(IEnum_restore());
}

engine::Routine vesk__OneThumb_downloadManager::IEnum_restore() {
    // The record is set here, because picture_ready_ becomes true only through routines that
    // start_getThumb() started.
    const std::filesystem::path path =
        thumb_path(engine().folders().temporary_cache(), *saved_this_listDataset);
    // Nothing is downloaded here. If the file is gone the texture stays empty, and a later
    // restore_picture() looks again.
    if (!has_cached_thumb(path)) co_return;
    bool decoded = false;
    co_await IEnum_show_saved_thumb(path, &decoded);
}
