#pragma once
// The clip catalogue processor: parses the clip content list into records, splits them into the
// four categories, orders each category for its row and its full list, orders the rows in Korean
// mode, picks today's clip and lists the latest uploads. Every order is a stable sort (equal keys
// keep list order), so it ends for every input. Records with is_having_error never reach a
// category array, today's pick or the latest list.
#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clips/vesk_ListDataSet.h"
#include "platform/base/DateTime.h"

class vesk_DownloadDB_process {
  public:
    enum class ORDERED { DRAMA = 0, ENTERTAIN = 1, INTERVIEW = 2, ETC = 3 };

    using Record = std::shared_ptr<vesk_ListDataSet>;
    using Records = std::vector<Record>;
    // Absent (nullopt) is distinct from empty.
    using OptionalRecords = std::optional<Records>;

    OptionalRecords listDataSets_drama;
    OptionalRecords listDataSets_entertain;
    OptionalRecords listDataSet_interview;
    OptionalRecords listDataSet_etc;
    OptionalRecords listDataSets_drama_horizon;
    OptionalRecords listDataSets_entertain_horizon;
    OptionalRecords listDataSet_interview_horizon;
    OptionalRecords listDataSet_etc_horizon;
    OptionalRecords listDataSets_drama_vert;
    OptionalRecords listDataSets_entertain_vert;
    OptionalRecords listDataSet_interview_vert;
    OptionalRecords listDataSet_etc_vert;
    std::optional<std::array<ORDERED, 4>> ordered;
    std::int32_t drama_index = 0;
    std::int32_t entertain_index = 0;
    std::int32_t interview_index = 0;
    std::int32_t etc_index = 0;
    std::vector<std::int64_t> orderd_latest_time;

    // The content list (a JSON array of objects) as records, raw subtitles unsplit. An element
    // missing a key or holding a null value, or whose file code is unusable as a file name,
    // becomes an error record with its file code. vesk_CatalogueError when the text is not a JSON
    // array, or an element is not an object or has no "filename" (the first such element is
    // named).
    static Records jsonTxt_to_listDataSet(std::string_view text);
    // The same for a list held in a string (a downloaded reply): parsed where it lies when the
    // string's spare capacity covers the parser's read-ahead, so a large list is not copied.
    template <class Text>
    requires std::same_as<Text, std::string>
    static Records jsonTxt_to_listDataSet(const Text& text) {
        return parse_list(text, text.capacity() - text.size());
    }
    // Splits the raw subtitle of every record without is_having_error; a record whose raw
    // subtitle fails gets is_having_error.
    static void split_raw_subtitles(const Records& records);
    // Every "\u" + four letters or digits replaced by its character (a surrogate pair by one
    // character, a lone surrogate by U+FFFD); vesk_CatalogueError when the four are not hex.
    static std::string DecodeEncodedNonAsciiCharacters(std::string_view text);

    void sorting_category(const OptionalRecords& all);
    void reorder_for_horizontal();
    void reorder_for_verticalList();
    // Scores one category and orders it highest first: by upload date, then series-name length,
    // then series index, equal ones in list order.
    static Records reorder_for_list(const Records& records);
    // Highest ordering_score first; equal scores in list order.
    static Records reorder_by_score(const Records& records);
    static const Records& initialize_orderingScore_toZero(const Records& records);
    // The row (horizontal) or full-list order of DRAMA, INTERVIEW or ENTERTAIN; every other
    // category gives the etc array.
    OptionalRecords get_listDataset(vesk_ListDataSet::CATEGORY category, bool horizontal) const;
    static std::string category_to_str(vesk_ListDataSet::CATEGORY category);
    // Korean-mode row order from the four rows' latest uploads; vesk_CatalogueError when a
    // category has no records.
    void get_ordered_index_high_to_low();
    // The latest upload time as whole Unix seconds; -1 for no records.
    static std::int64_t get_latest_date(const OptionalRecords& records);
    static std::vector<std::int64_t> make_order_high_to_low(
        const std::vector<std::int64_t>& values);
    // First position of orderd_latest_time holding `value`, which is then overwritten with -1.
    std::int32_t get_each_index(std::int64_t value);
    // The first record dated today (trimmed "show_today"), unless `random`; otherwise, or when
    // none matches, a record drawn at random. Null when there is no record without an error.
    static Record get_today_to_show(const OptionalRecords& all, bool random);
    // Latest uploads first (equal dates in list order), at most `max` (negative = no limit).
    static Records get_latest_list(const OptionalRecords& all, int max);
    // Records whose file code contains `code`, error records included.
    static int get_contentCount_byName(const OptionalRecords& records, std::string_view code);
    static OptionalRecords arraylist_to_array(Records list);
    static Records array_to_arraylist(const OptionalRecords& array);
    static std::string get_listDataSet_count(const OptionalRecords& array);
    static std::string dateTime_to_yyyymmdd(const base::DateTime& date);
    // Exactly eight digits "yyyyMMdd"; vesk_CatalogueError otherwise.
    static base::DateTime yyyymmdd_to_dateTime(std::string_view text);

  private:
    // The four categories' orders into `into` (drama, entertain, interview, etc).
    void reorder_categories(const std::array<OptionalRecords*, 4>& into);
    // `room`: bytes after the text that may be read.
    static Records parse_list(std::string_view text, std::size_t room);
};
