/*
 * Names the cache file of a record and tests study files by actually reading them. The path is
 * built from the file code and update date; the checks on a cached file go through reads, which
 * turns exceptions into false, while downloaded text is decrypted and read straight from memory.
 */
#include "clips/ContentFile_chekcer.h"

#include <filesystem>

#include <fmt/format.h>

#include "clips/vesk_ListDataSet.h"
#include "clips/vesk_wuxFile_manager.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/PathSegment.h"
#include "platform/engine/Engine.h"

namespace {

// 1601-01-01 to 1970-01-01, in seconds, and file-time units per microsecond.
constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
constexpr std::int64_t kFileTimeUnitsPerMicrosecond = 10;

}  // namespace

ContentFile_chekcer::ContentFile_chekcer()
    : cache_folder_(engine::Engine::current().folders().temporary_cache()) {}

// Moves the date to the 1601 epoch in microseconds, then scales to 100 ns units: Unix time 0 gives
// 116444736000000000, and one second later is 10000000 more.
std::int64_t ContentFile_chekcer::file_time_of(const base::DateTime& date) {
    return (date.unix_microseconds() + kSecondsFrom1601To1970 * 1000000LL) *
           kFileTimeUnitsPerMicrosecond;
}

std::string ContentFile_chekcer::get_conthen_targetPath(const vesk_ListDataSet& record) const {
    // The code becomes part of a path, so one that could name another folder must not get through.
    if (!base::is_safe_path_segment(record.common_fileName)) {
        base::log_warning("clip file code refused: it is not a plain file name");
        return "";
    }
    return fmt::format("{}/{}{}{}", cache_folder_, record.common_fileName,
                       file_time_of(record.updateTime), vesk_Statics::contentFile_extension);
}

bool ContentFile_chekcer::did_download_this_contentFile(const vesk_ListDataSet& record) const {
    const std::string path = get_conthen_targetPath(record);
    std::error_code ec;
    // An empty path means a refused code and counts as not downloaded; with the error code, a
    // failed file query gives false instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool ContentFile_chekcer::is_wuxFile_noProblem(const vesk_ListDataSet& record) const {
    return reads(record, true);
}

bool ContentFile_chekcer::is_wuxFile_usable(const vesk_ListDataSet& record) const {
    const int studied = vesk_Statics::section_count;
    const bool usable = reads(record, false);
    // Reached after a failed read as well, because reads lets no exception out.
    vesk_Statics::section_count = studied;
    return usable;
}

bool ContentFile_chekcer::is_cipher_text_usable(std::string_view cipher_text) {
    const int studied = vesk_Statics::section_count;
    bool usable = false;
    try {
        vesk_wuxFile_manager::read_cipher_text(cipher_text, vesk_Statics::crypto_pw(),
                                               vesk_wuxFile_manager::Mode::sorted);
        usable = true;
    } catch (const std::exception& e) {
        base::log_debug(e.what());
    }
    // Placed after the try block so that a read ending in a caught exception also gets the count
    // put back.
    vesk_Statics::section_count = studied;
    return usable;
}

bool ContentFile_chekcer::reads(const vesk_ListDataSet& record, bool is_fast_mode) const {
    try {
        vesk_wuxFile_manager(cache_folder_).read_local_wuxfile(record, is_fast_mode);
        return true;
    } catch (const std::exception& e) {
        base::log_debug(e.what());
    } catch (...) {
        base::log_debug("study file check failed");
    }
    return false;
}
