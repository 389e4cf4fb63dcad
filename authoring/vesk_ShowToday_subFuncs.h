#pragma once
// The today's-clip scheduler's companion: it fetches the clip list ordered by date, lists it,
// and builds and posts the forms that write the "show_today" dates (set after a random pass,
// clear all, clear duplicates, change one), and writes the report of the days without a clip.
// Today's date and the random order of the random pass come from `today` and `draw_order`, so
// a test can fix both.
//
// The list it fetches is kept in the tools' own cache file beside the clip main scene's, which
// it never touches. Every write carries the admin token; the n-th "filenames[]" of a form
// belongs to its n-th "show_todays[]". Dates are compared as trimmed texts. Requests are
// routine locals, so they end with their routine (and with this component).
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/http/Client.h"
#include "platform/widgets/Label.h"

class vesk_ListDataSet;

class vesk_ShowToday_subFuncs : public engine::Component {
  public:
    using Record = std::shared_ptr<vesk_ListDataSet>;
    using Records = std::vector<Record>;

    // In the local download folder, beside the clip main scene's "contentList.wux".
    static constexpr std::string_view kToolsListFile = "contentList_forTools.wux";
    static constexpr std::string_view kTestMark = "test";
    // A changed date is taken only this many years either side of today.
    static constexpr int kDateWindowYears = 10;
    static constexpr int kMonthsPerYear = 12;
    static constexpr std::size_t kDateDigits = 8;

    static constexpr std::string_view kNoDatesReport =
        "<오늘의 컨텐츠> 시간을 설정한 데이터가 하나도 없습니다";
    static constexpr std::string_view kLastDateLine = "마지막 설정 날짜: ";
    static constexpr std::string_view kEmptyDaysLine = "데이터가 빈 곳: \r\n";
    static constexpr std::string_view kNoProblem = "아무 문제가 없음!!!";
    static constexpr std::string_view kLineBreak = "\r\n";

    // Today's local date (tests fix it).
    std::function<base::DateTime()> today = [] { return base::DateTime::now_local(); };
    // A random order of 0..count-1, every position once (tests fix it).
    std::function<std::vector<int>(int count)> draw_order;

    // Every record of the last load, test records included, records that failed to read or
    // whose raw subtitle failed to split left out; nothing when the load failed.
    std::optional<Records> listDataSets;
    // The last change named no listed clip.
    bool cant_find_fileName = false;
    // Why the last load has no list (empty after a good load).
    std::string list_error;
    // Why the last date write failed (empty when the server took it).
    std::string write_error;

    vesk_ShowToday_subFuncs();

    // ---- the list ----
    engine::Routine IEnum_get_contentsList(bool is_testServer);
    // The records whose "etc" is not "test".
    static Records remove_testContent(const Records& records);
    // "n. date.  code.  title" a line; the label gets the text and its drag box the label's
    // size, its top-left corner at the label's.
    static void make_list_text(const Records& records, widgets::Label& label);
    static std::string list_text(const Records& records);
    // Every non-empty trimmed date.
    static std::set<std::string> get_date_hash(const Records& records);
    // The records whose trimmed date is empty, in list order.
    static Records get_list_with_no_showToday(const Records& records);

    // ---- the writes ----
    // Dates the undated records in a random order: the i-th drawn takes the first day from
    // today + i days on that `dates` does not hold, which it then holds. Nothing when there was
    // no record (or no day left in the calendar).
    std::optional<Records> set_showToday_randomly(const Records& undated,
                                                  std::set<std::string>& dates) const;
    // Posts every record with its date, or with "" when `is_clear`.
    engine::Routine IEnum_update_showTodays(Records records, bool is_testServer, bool is_clear);
    // Posts the change of `target` to `new_date`, clearing that date from every record that
    // holds it; sets cant_find_fileName (and posts nothing) when no record has that code.
    engine::Routine IEnum_change_showToday(Records records, std::string new_date,
                                           std::string target, bool is_testServer);
    // Every record whose trimmed date an earlier record holds (undated ones after the first
    // undated one too).
    static Records get_listDataset_to_beRemoved(const Records& records);
    engine::Routine IEnum_update_remove(Records duplicates, bool is_testServer);

    // ---- the report ----
    // The last date and every day from today to it that no record holds.
    std::string check_show_today(const Records& records) const;
    // Exactly eight digits "yyyyMMdd" of a real day; vesk_CatalogueError otherwise.
    static base::DateTime yyyymmdd_to_dateTime(std::string_view text);
    static std::string dateTime_to_yyyymmdd(const base::DateTime& date);
    // A real day "yyyyMMdd" no further than kDateWindowYears from `today` either way.
    static bool is_acceptable_date(std::string_view text, const base::DateTime& today);

    // ---- the requests' parts, as sent ----
    // The language mode first (English, Japanese), then the toggle between the two Korean ones.
    static std::string list_url(bool is_testServer);
    static std::string set_url(bool is_testServer);
    // "pw", then each record's code with its date ("" when `is_clear`), then the token.
    static std::vector<http::FormField> set_all_form(const Records& records, bool is_clear,
                                                     const std::string& admin_token);
    // "pw", then each duplicate's code with "", then the token.
    static std::vector<http::FormField> remove_form(const Records& duplicates,
                                                    const std::string& admin_token);
    // Every record holding `new_date` with "", then `target` with it, then "pw" and the token.
    static std::vector<http::FormField> change_form(const Records& records,
                                                    const std::string& new_date,
                                                    const std::string& target,
                                                    const std::string& admin_token);
    std::string tools_list_path() const;

  private:
    engine::Routine IEnum_post_dates(std::string address, std::vector<http::FormField> form);
};
