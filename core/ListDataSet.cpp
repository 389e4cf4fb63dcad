/*
 * Turns catalogue text into typed fields, with a fallback instead of an error for unreadable
 * input, and packs level, day and score into one 64-bit sorting key. The key is computed from the
 * fields as they stand, so get_ordering_score must run after level, uploadTime and score_by_tavi
 * are filled, and again if they change. File paths follow the global operate mode, which picks the
 * downloaded package or the PC folders.
 */
#include "core/ListDataSet.h"

#include <filesystem>
#include <limits>

#include <fmt/format.h>

#include "core/Pelto_Statics.h"
#include "platform/base/Numbers.h"

namespace {

constexpr std::int64_t kBytesPerMegabyte = 1000000;
constexpr const char* kFileScheme = "file://";

// Rank of a level in the key: LEVEL1 highest, ERROR lowest.
std::int64_t level_rank(ListDataSet::Level level) {
    switch (level) {
        case ListDataSet::Level::LEVEL1:
            return 3;
        case ListDataSet::Level::LEVEL2:
            return 2;
        case ListDataSet::Level::LEVEL3:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

void ListDataSet::get_ordering_score(bool dont_care_time) {
    if (dont_care_time) {
        ordering_score = score_by_tavi;
        return;
    }
    // Level and day in the high bits (rank * 10^8 + yyyyMMdd stays below 2^29), the score made
    // unsigned in the low 32 bits: every field orders whole, whatever its value.
    constexpr std::int64_t kScoreOffset =
        -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min());
    // For LEVEL1, 2024-01-15 and score 5, high is 320240115 and the low part is 5 + 2^31 =
    // 2147483653. The low part runs from 0 to 2^32 - 1, so it never carries into high.
    const std::int64_t high = level_rank(level) * 100000000LL + dateTime_to_integer(uploadTime);
    ordering_score = high * (std::int64_t{1} << 32) + (score_by_tavi + kScoreOffset);
}

// Follows the numbering that str_to_level reads, not the enum's own values, which start at 0.
int ListDataSet::level_to_int() const {
    switch (level) {
        case Level::LEVEL1:
            return 1;
        case Level::LEVEL2:
            return 2;
        case Level::LEVEL3:
            return 3;
        default:
            return -1;
    }
}

ListDataSet::Level ListDataSet::str_to_level(std::string_view text) {
    if (text == "1") return Level::LEVEL1;
    if (text == "2") return Level::LEVEL2;
    if (text == "3") return Level::LEVEL3;
    return Level::ERROR;
}

base::DateTime ListDataSet::str_date_to_dateTime(std::string_view text) {
    // Built once, on first use; the dereference relies on 1 January of the fallback year being a
    // valid date.
    static const base::DateTime fallback = *base::DateTime::from_fields(kFallbackYear, 1, 1);
    return base::DateTime::from_yyyymmdd_prefix(text).value_or(fallback);
}

std::string ListDataSet::byte_to_fileSize(std::string_view text) {
    const auto bytes = base::parse_int64(text);
    if (!bytes) return std::string(kFallbackFileSize);
    // Integer division drops the remainder: 34999999 gives "34 MB" and 999999 gives "0 MB".
    return fmt::format("{} MB", *bytes / kBytesPerMegabyte);
}

std::string ListDataSet::get_full_wuxFile_path() const {
    switch (Pelto_Statics::operateMode) {
        case Pelto_Statics::OPERATE_MODE::RELEASE:
            return contentFileControl.get_contentFile_path_via_downloadedFolder(common_fileName);
        case Pelto_Statics::OPERATE_MODE::TEST_AND_UPLOAD_IN_PC:
            return (std::filesystem::path(Pelto_Statics::pc_wux_path) / wuxFile_name).string();
        default:
            return "";
    }
}

std::string ListDataSet::get_full_movie_path() const {
    switch (Pelto_Statics::operateMode) {
        case Pelto_Statics::OPERATE_MODE::RELEASE:
            return kFileScheme +
                   contentFileControl.get_movieFile_path_via_downloadedFolder(common_fileName);
        case Pelto_Statics::OPERATE_MODE::TEST_AND_UPLOAD_IN_PC:
            return kFileScheme + (std::filesystem::path(Pelto_Statics::pc_movie_path) /
                                  (common_fileName + Pelto_Statics::movie_extension))
                                     .string();
        default:
            return "";
    }
}

// 2024-01-15 becomes 20240115; month and day each fill two digits, so integer order matches date
// order.
int ListDataSet::dateTime_to_integer(const base::DateTime& date) {
    const auto d = date.calendar_date();
    return d.year * 10000 + d.month * 100 + d.day;
}
