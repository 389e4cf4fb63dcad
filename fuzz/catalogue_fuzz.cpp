// Clip content lists and raw subtitles from outside: parsing and everything built from the parsed
// records must end with records or a vesk_CatalogueError, never a crash or another exception.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "clips/Related_vdo_manager.h"
#include "clips/vesk_CatalogueError.h"
#include "clips/vesk_DownloadDB_process.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"

namespace {

constexpr int kLatestShown = 50;
constexpr int kRelatedLatest = 10;

void build_catalogue(vesk_DownloadDB_process::Records records) {
    vesk_DownloadDB_process::split_raw_subtitles(records);
    vesk_Statics::total_listDataSet = records;
    vesk_DownloadDB_process p;
    p.sorting_category(records);
    p.reorder_for_horizontal();
    p.reorder_for_verticalList();
    // Caught here rather than by the caller, so that a refused ordering still lets the steps below
    // run on the same records.
    try {
        p.get_ordered_index_high_to_low();
    } catch (const vesk_CatalogueError&) {
    }
    vesk_DownloadDB_process::get_today_to_show(records, false);
    vesk_DownloadDB_process::get_latest_list(records, kLatestShown);
    Related_vdo_manager rvm;
    for (const auto& r : records) {
        rvm.get_vdo_sameSeriez(r);
        rvm.get_related_vdo_byKeywords(r, true);
    }
    rvm.get_latest_lists(kRelatedLatest);
    // The list is static and outlives this call; clearing it keeps these records from lingering
    // into the next input.
    vesk_Statics::total_listDataSet.reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static local is initialised once per process, so the log level is set on the first input
    // only.
    static const bool quiet = [] {
        base::set_log_min_level(base::LogLevel::error);
        return true;
    }();
    (void)quiet;
    // The bytes carry no terminating null, so the view needs the explicit size.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        build_catalogue(vesk_DownloadDB_process::jsonTxt_to_listDataSet(text));
    } catch (const vesk_CatalogueError&) {
    }
    // The same bytes now serve as a raw subtitle. Each use has its own try block, so text refused
    // as a content list still reaches the later ones, while any other exception type escapes and
    // stops the run.
    vesk_ListDataSet record;
    record.raw_subtitle = std::string(text);
    try {
        record.make_db_from_rawSubtitle();
    } catch (const vesk_CatalogueError&) {
    }
    try {
        vesk_DownloadDB_process::DecodeEncodedNonAsciiCharacters(text);
    } catch (const vesk_CatalogueError&) {
    }
    return 0;
}
