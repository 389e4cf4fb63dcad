#pragma once
// One advert of the advert catalogue: what a list row shows, the content key that names its
// package folder, thumbnail and preference entries, and its ordering key. Made by the content-list
// parser (AdvertContentList) or, on the makers' PC, from a local study file. Records are shared
// (held by shared_ptr) between the catalogue in Pelto_Statics and the arrays built from it.
// Texts that no source fills stay empty; dates that no source fills stay the minimum date.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ContentFileControls.h"
#include "platform/base/DateTime.h"

class ListDataSet {
  public:
    enum class Level { LEVEL1 = 0, LEVEL2 = 1, LEVEL3 = 2, ERROR = 3 };

    // What unreadable dates and sizes become.
    static constexpr int kFallbackYear = 1988;
    static constexpr std::string_view kFallbackFileSize = "10 MB";

    ListDataSet() = default;

    std::string raw_title;
    std::string raw_subtitle;
    std::string content_title;
    std::string content_subtitle;
    base::DateTime uploadTime;
    base::DateTime updateTime;
    Level level = Level::LEVEL1;
    std::string wuxFile_name;
    std::string common_fileName;
    std::string sentence_count;
    std::int32_t score_by_tavi = 0;
    std::int64_t ordering_score = 0;
    std::string fileSize;
    std::string transform;
    bool ios_check = false;
    std::string etc;
    std::string download_site;

    // With `dont_care_time` the key is the score alone. Otherwise it orders exactly as (level:
    // LEVEL1 highest, ERROR lowest; upload day; score) for every 32-bit score, the most
    // significant first, so a score outside 0..999 never reaches into the day.
    void get_ordering_score(bool dont_care_time);
    // 1, 2, 3, or -1 for ERROR.
    int level_to_int() const;
    // Exactly "1", "2", "3"; anything else (blanks, a leading zero) is ERROR.
    static Level str_to_level(std::string_view text);
    // "yyyyMMdd" (later characters ignored) at midnight; 1988-01-01 when unreadable.
    static base::DateTime str_date_to_dateTime(std::string_view text);
    // Decimal bytes as whole megabytes of 10^6 bytes ("34 MB"), 64-bit; "10 MB" when the text is
    // no whole number or is negative.
    static std::string byte_to_fileSize(std::string_view text);
    // The study file of the record chosen for study, by Pelto_Statics::operateMode: the package's
    // (encrypted on first use; empty when there is none), the PC script folder's, or empty.
    std::string get_full_wuxFile_path() const;
    // The video's address for the video player: "file://" and the package's video (just
    // "file://" when there is none), "file://" and the PC video folder's file, or empty.
    std::string get_full_movie_path() const;
    // year * 10000 + month * 100 + day.
    static int dateTime_to_integer(const base::DateTime& date);
    // A diagnostic hook the parsers call after each record; it does nothing.
    void check_print() const {}

  private:
    ContentFileControls contentFileControl;
};
