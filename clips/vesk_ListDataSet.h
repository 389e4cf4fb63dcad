#pragma once
// One clip record of the clip content list. The list parser fills the element's fields;
// make_db_from_rawSubtitle fills the parts of the raw subtitle. A record with is_having_error
// carries only its file code and is kept out of every list and pick built from the catalogue.
// Records are shared (held by shared_ptr) between the catalogue and the arrays built from it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/DateTime.h"

class alignas(64) vesk_ListDataSet {
  public:
    enum class Level { LEVEL1 = 0, LEVEL2 = 1, LEVEL3 = 2, ERROR = 3 };
    enum class CATEGORY {
        NOTHING = 0,
        ETC = 1,
        DRAMA = 2,
        INTERVIEW = 3,
        ENTERTAIN = 4,
        BY_CONTENT_NAME = 5
    };

    // Separators of the raw subtitle and of its parts.
    static constexpr std::string_view kPartSeparator = "♨";
    // The keyword that replaces an empty one: it matches no search.
    static constexpr std::string_view kEmptyKeyword = "♨";
    // The date that unreadable dates become.
    static constexpr int kFallbackYear = 1988;

    // Every field has its initial value below; a user-provided constructor spares the list
    // parser zero-filling each whole record before that.
    vesk_ListDataSet() noexcept {}

    // The fields that categories and orders read come first, so they share one cache line.
    bool is_having_error = false;
    CATEGORY category = CATEGORY::NOTHING;
    std::int32_t zhongwen_mingzi_index = 0;
    base::DateTime uploadTime;
    std::string zhongwen_mingzi;
    std::int64_t ordering_score = -1;

    std::string common_fileName;
    Level level = Level::LEVEL1;
    std::string sentence_count;
    std::string raw_subtitle;
    base::DateTime updateTime;
    std::string transform;
    std::string etc;
    std::string show_today;
    std::string level_str;
    std::string subtitle;
    std::optional<std::vector<std::string>> keywords;
    std::string youtbe_url;
    std::int32_t zhongyao_section_index = 0;
    std::string zhongyao_section_keyword;
    std::string vdo_length;
    std::string showToday_infos;
    std::string subtitle_chinese_withBlank;
    std::string blank_chinese;
    std::int64_t ordering_score_for_serize = -1;

    // "1", "2", "3" are the three levels; any other text is ERROR.
    static Level str_to_level(std::string_view text);
    // 1, 2, 3, or -1 for ERROR.
    int level_to_int() const;
    // The level as shown, in the language mode of vesk_Statics.
    void set_level_to_levelSTR();
    // "yyyyMMdd" (characters after the eighth ignored) at midnight; 1988-01-01 when unreadable.
    static base::DateTime str_date_to_dateTime(std::string_view text);
    // year * 10000 + month * 100 + day.
    static int dateTime_to_integer(const base::DateTime& date);
    // Splits raw_subtitle into its parts; vesk_CatalogueError on any failure, with the fields
    // read before it left set.
    void make_db_from_rawSubtitle();
    // Upload date, series-name length and series index as one ordering key.
    void get_ordering_score();
    // Bytes as whole megabytes ("12 MB"); "10 MB" when the text is no integer.
    static std::string byte_to_fileSize(std::string_view text);
    void print_keywords_forTest() const;

  private:
    void read_category_series_keywords(std::string_view part);
};
