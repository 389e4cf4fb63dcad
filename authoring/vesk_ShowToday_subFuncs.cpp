/*
 * Fetches the clip list, works out dates for it and posts them back as form fields.
 * IEnum_get_contentsList fills listDataSets or list_error; the list functions then select from
 * such a list, and the form builders turn a selection into the pairs that IEnum_post_dates sends,
 * leaving write_error empty on success. Records are handles, so a date given by
 * set_showToday_randomly shows in each list that holds the record. The posts do not refresh
 * listDataSets; the caller has to load again to see the server's state.
 */
#include "authoring/vesk_ShowToday_subFuncs.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "authoring/ToolAdminToken.h"
#include "clips/vesk_CatalogueError.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_ListDataSet.h"
#include "core/JRandom.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/base/TextFile.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"

namespace {

namespace fs = std::filesystem;
using S = vesk_Statics;

constexpr std::chrono::hours kOneDay{24};

std::string trimmed(std::string_view text) {
    return std::string(base::trim(text));
}

void add_pair(std::vector<http::FormField>& form, const std::string& code, std::string date) {
    // A name and its date are linked only by their position in the two arrays, so both fields must
    // be added together, even when the date is empty.
    form.push_back({"filenames[]", code});
    form.push_back({"show_todays[]", std::move(date)});
}

std::string failure_of(const http::Pending& reply) {
    // Status 0 means there was no HTTP answer, so there is no body to quote and the transport's
    // error text is used.
    if (reply.status() == 0) return reply.error();
    return fmt::format("HTTP {} {}", reply.status(), std::string(base::trim(reply.body())));
}

// Its yyyyMMdd as a number (days order as their numbers do).
std::int64_t day_number(const base::DateTime& day) {
    // 7 March 2025 becomes 20250000 + 300 + 7 = 20250307. Such numbers compare in calendar order
    // but must not be added to: 20250331 + 1 is no day.
    return static_cast<std::int64_t>(day.year()) * 10000 + day.month() * 100 + day.day();
}

}  // namespace

vesk_ShowToday_subFuncs::vesk_ShowToday_subFuncs()
    : draw_order([](int count) { return JRandom::getRandoms(count, count); }) {}

// ---- the list ---------------------------------------------------------------------------------

engine::Routine vesk_ShowToday_subFuncs::IEnum_get_contentsList(bool is_testServer) {
    // Emptied before the request, so after any failure below the caller finds no list rather than
    // the one from the previous load.
    listDataSets.reset();
    list_error.clear();
    http::Pending reply =
        http::client(engine()).post_form(list_url(is_testServer), {{"pw", S::url_pw()}});
    co_await http::wait(reply);
    if (reply.is_error()) {
        list_error = fmt::format(
            "목록을 받지 못했습니다 ({}).\r\n서버 주소와 연결을 확인한 뒤 다시 불러오세요.",
            failure_of(reply));
        base::log_warning(fmt::format("the scheduler's list did not come: {}", failure_of(reply)));
        co_return;
    }
    Records records;
    try {
        // Read before the copy is written, so a reply that cannot be read does not replace the
        // last good copy on disk.
        records = vesk_DownloadDB_process::jsonTxt_to_listDataSet(reply.body());
    } catch (const vesk_CatalogueError& error) {
        list_error = fmt::format("서버가 보낸 목록을 읽을 수 없습니다.\r\n({})", error.what());
        base::log_warning(fmt::format("the scheduler's list does not read: {}", error.what()));
        co_return;
    }
    // The tools' own copy: the clip main scene's cache stays as that scene wrote it.
    try {
        std::error_code ec;
        fs::create_directories(S::local_download_path, ec);
        // Keeping the copy is optional: a file error is logged and the load goes on with the
        // records in memory.
        base::write_file_atomically(tools_list_path(), reply.body());
    } catch (const base::FileError& error) {
        base::log_warning(fmt::format("the tools' list copy was not kept: {}", error.what()));
    }
    vesk_DownloadDB_process::split_raw_subtitles(records);
    // Records marked as faulty leave the list here, so they are neither shown nor included in a
    // later write built from it.
    std::erase_if(records, [](const Record& r) { return r->is_having_error; });
    listDataSets = std::move(records);
}

vesk_ShowToday_subFuncs::Records vesk_ShowToday_subFuncs::remove_testContent(
    const Records& records) {
    Records kept;
    // The mark is compared exactly, without trimming; a record whose etc merely contains it is
    // kept.
    for (const Record& r : records)
        if (r->etc != kTestMark) kept.push_back(r);
    return kept;
}

std::string vesk_ShowToday_subFuncs::list_text(const Records& records) {
    std::string text;
    for (std::size_t n = 0; n < records.size(); ++n) {
        const vesk_ListDataSet& r = *records[n];
        // A line reads like "1. 20250110.  name.  subtitle", numbered from 1; an undated record
        // leaves its date place blank.
        text +=
            fmt::format("{}. {}.  {}.  {}\r\n", n + 1, r.show_today, r.common_fileName, r.subtitle);
    }
    return text;
}

void vesk_ShowToday_subFuncs::make_list_text(const Records& records, widgets::Label& label) {
    label.set_text(list_text(records));
    if (auto* drag = label.object().get<widgets::BoxCollider>()) {
        // Measured after set_text, since the size depends on the new text. For a text of 300 by 80
        // the centre is (150, -40), so the box reaches from the label's origin to x 300 and y -80.
        const float width = std::round(static_cast<float>(label.width()));
        const float height = std::round(static_cast<float>(label.height()));
        drag->size = {width, height, 1.0f};
        drag->center = {std::round(width / 2.0f), std::round(-height / 2.0f), 0.0f};
    }
}

std::set<std::string> vesk_ShowToday_subFuncs::get_date_hash(const Records& records) {
    std::set<std::string> dates;
    for (const Record& r : records) {
        // Trimmed, because the lookups use plain eight-digit text and a date with a blank beside
        // it would not match. Undated records add nothing.
        std::string date = trimmed(r->show_today);
        if (!date.empty()) dates.insert(std::move(date));
    }
    return dates;
}

vesk_ShowToday_subFuncs::Records vesk_ShowToday_subFuncs::get_list_with_no_showToday(
    const Records& records) {
    Records undated;
    for (const Record& r : records)
        if (base::trim(r->show_today).empty()) undated.push_back(r);
    return undated;
}

// ---- the writes -------------------------------------------------------------------------------

std::optional<vesk_ShowToday_subFuncs::Records> vesk_ShowToday_subFuncs::set_showToday_randomly(
    const Records& undated, std::set<std::string>& dates) const {
    // No value tells the caller that there is nothing to write, and it then skips the request.
    if (undated.empty()) return std::nullopt;
    const int count = static_cast<int>(undated.size());
    const std::vector<int> order = draw_order(count);
    std::vector<bool> drawn(undated.size(), false);
    for (int at : order) {
        // Checks the whole order before any record is touched. With no index out of range and none
        // repeated, the size test after the loop is enough to prove that each record is drawn
        // once.
        if (at < 0 || at >= count || drawn[static_cast<std::size_t>(at)]) {
            base::log_error("the random order is not a permutation; no date was given");
            return std::nullopt;
        }
        drawn[static_cast<std::size_t>(at)] = true;
    }
    if (order.size() != undated.size()) {
        base::log_error("the random order misses records; no date was given");
        return std::nullopt;
    }
    const base::DateTime first = today().date();
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The search for the i-th record starts i days from today and moves past held days. With
        // today 20250301, 20250302 held and order {2, 0, 1}, record 2 gets 20250301, record 0 gets
        // 20250303 and record 1 gets 20250304.
        std::optional<base::DateTime> day = first.plus(kOneDay * static_cast<int>(i));
        while (day && dates.contains(dateTime_to_yyyymmdd(*day)))
            day = day->plus(kOneDay);
        if (!day) {
            base::log_error("no day is left in the calendar for the random dates");
            // Records handled earlier in the loop already carry new dates in memory, but the
            // missing result stops the write, and the caller's reload brings fresh records.
            return std::nullopt;
        }
        std::string date = dateTime_to_yyyymmdd(*day);
        undated[static_cast<std::size_t>(order[i])]->show_today = date;
        // Adding the day to the set keeps the next records off it; dates is the caller's own set
        // and comes back enlarged.
        dates.insert(std::move(date));
    }
    return undated;
}

engine::Routine vesk_ShowToday_subFuncs::IEnum_update_showTodays(Records records,
                                                                 bool is_testServer,
                                                                 bool is_clear) {
    // The routine takes its records by value, so they stay alive in it across the waits whatever
    // the caller does with its list.
    co_await IEnum_post_dates(set_url(is_testServer),
                              set_all_form(records, is_clear, ToolAdminToken::read(engine())));
}

engine::Routine vesk_ShowToday_subFuncs::IEnum_change_showToday(Records records,
                                                                std::string new_date,
                                                                std::string target,
                                                                bool is_testServer) {
    cant_find_fileName = false;
    // The stored name is trimmed but target is not, so the caller must pass it trimmed. An unknown
    // name ends here without a request.
    const bool listed = std::any_of(records.begin(), records.end(), [&](const Record& r) {
        return base::trim(r->common_fileName) == target;
    });
    if (!listed) {
        cant_find_fileName = true;
        co_return;
    }
    std::vector<http::FormField> form =
        change_form(records, new_date, target, ToolAdminToken::read(engine()));
    co_await engine::next_frame();
    co_await IEnum_post_dates(set_url(is_testServer), std::move(form));
}

vesk_ShowToday_subFuncs::Records vesk_ShowToday_subFuncs::get_listDataset_to_beRemoved(
    const Records& records) {
    // Trimmed: a date with blanks around it is the same day to every reader.
    std::set<std::string> seen;
    Records duplicates;
    for (const Record& r : records)
        if (!seen.insert(trimmed(r->show_today)).second) duplicates.push_back(r);
    return duplicates;
}

engine::Routine vesk_ShowToday_subFuncs::IEnum_update_remove(Records duplicates,
                                                             bool is_testServer) {
    co_await IEnum_post_dates(set_url(is_testServer),
                              remove_form(duplicates, ToolAdminToken::read(engine())));
}

engine::Routine vesk_ShowToday_subFuncs::IEnum_post_dates(std::string address,
                                                          std::vector<http::FormField> form) {
    // Cleared at the start, so after the wait an empty write_error means that this very request
    // succeeded.
    write_error.clear();
    http::Pending reply = http::client(engine()).post_form(std::move(address), form);
    co_await http::wait(reply);
    base::log_info(fmt::format("show_today write: {} {}", reply.status(),
                               reply.is_error() ? failure_of(reply) : reply.body()));
    if (reply.is_error())
        write_error =
            fmt::format("서버에 날짜를 쓰지 못했습니다 ({}).\r\n목록은 서버에 있는 그대로입니다.",
                        failure_of(reply));
}

// ---- the report -------------------------------------------------------------------------------

std::string vesk_ShowToday_subFuncs::check_show_today(const Records& records) const {
    std::optional<std::int64_t> last;
    for (const Record& r : records) {
        const std::string_view date = base::trim(r->show_today);
        if (date.empty()) continue;
        // Dates are compared as numbers to find the latest one; text that is no number is logged
        // and left out, so it cannot set the end of the report.
        const std::optional<std::int64_t> number = base::parse_int64(date);
        if (!number) {
            base::log_warning(fmt::format("{}: the date \"{}\" is no number; the report skips it",
                                          r->common_fileName, date));
            continue;
        }
        if (!last || *number > *last) last = number;
    }
    if (!last) return std::string(kNoDatesReport);
    const std::set<std::string> held = get_date_hash(records);
    std::string empty_days;
    std::optional<base::DateTime> day = today().date();
    // The body runs at least once, so today is checked even if the last date is past. With today
    // 20250301 and days 20250301 and 20250303 held, the walk ends at 20250303 and lists 20250302.
    do {
        const std::string text = dateTime_to_yyyymmdd(*day);
        if (!held.contains(text)) empty_days += text + std::string(kLineBreak);
        day = day->plus(kOneDay);
    } while (day && day_number(*day) <= *last);
    std::string report = std::string(kLastDateLine) + std::to_string(*last) +
                         std::string(kLineBreak) + std::string(kLineBreak) +
                         std::string(kEmptyDaysLine);
    return report + (empty_days.empty() ? std::string(kNoProblem) : empty_days);
}

base::DateTime vesk_ShowToday_subFuncs::yyyymmdd_to_dateTime(std::string_view text) {
    return vesk_DownloadDB_process::yyyymmdd_to_dateTime(text);
}

std::string vesk_ShowToday_subFuncs::dateTime_to_yyyymmdd(const base::DateTime& date) {
    return vesk_DownloadDB_process::dateTime_to_yyyymmdd(date);
}

bool vesk_ShowToday_subFuncs::is_acceptable_date(std::string_view text,
                                                 const base::DateTime& today) {
    // The parser looks at a prefix, so without this test extra characters after a good date would
    // be accepted.
    if (text.size() != kDateDigits) return false;
    const std::optional<base::DateTime> day = base::DateTime::from_yyyymmdd_prefix(text);
    if (!day) return false;
    const int window = kDateWindowYears * kMonthsPerYear;
    const std::optional<base::DateTime> earliest = today.date().plus_months(-window);
    const std::optional<base::DateTime> latest = today.date().plus_months(window);
    // Both ends are included: with today 20250301, 20150301 and 20350301 still pass. If a limit
    // falls outside the calendar it has no value, and that side is left open.
    return (!earliest || *day >= *earliest) && (!latest || *day <= *latest);
}

// ---- the requests' parts ----------------------------------------------------------------------

std::string vesk_ShowToday_subFuncs::list_url(bool is_testServer) {
    return S::language_then_toggle_url(is_testServer, S::url_download_contentList_byOrder(),
                                       S::url_download_contentList_byOrder_bluehost(),
                                       S::url_download_contentList_byOrder_eng(),
                                       S::url_download_contentList_byOrder_jp());
}

std::string vesk_ShowToday_subFuncs::set_url(bool is_testServer) {
    // The four addresses stand in the same order as in list_url, so the same toggle value picks
    // matching addresses for reading and writing.
    return S::language_then_toggle_url(is_testServer, S::url_set_todays(),
                                       S::url_set_todays_bluehost(), S::url_set_todays_eng(),
                                       S::url_set_todays_jp());
}

std::vector<http::FormField> vesk_ShowToday_subFuncs::set_all_form(const Records& records,
                                                                   bool is_clear,
                                                                   const std::string& admin_token) {
    std::vector<http::FormField> form{{"pw", S::url_pw()}};
    for (const Record& r : records)
        add_pair(form, r->common_fileName, is_clear ? std::string() : r->show_today);
    form.push_back({std::string(ToolAdminToken::kField), admin_token});
    return form;
}

std::vector<http::FormField> vesk_ShowToday_subFuncs::remove_form(const Records& duplicates,
                                                                  const std::string& admin_token) {
    return set_all_form(duplicates, true, admin_token);
}

std::vector<http::FormField> vesk_ShowToday_subFuncs::change_form(const Records& records,
                                                                  const std::string& new_date,
                                                                  const std::string& target,
                                                                  const std::string& admin_token) {
    std::vector<http::FormField> form;
    for (const Record& r : records)
        if (base::trim(r->show_today) == new_date) add_pair(form, r->common_fileName, "");
    add_pair(form, target, new_date);
    form.push_back({"pw", S::url_pw()});
    form.push_back({std::string(ToolAdminToken::kField), admin_token});
    return form;
}

std::string vesk_ShowToday_subFuncs::tools_list_path() const {
    // Built on each call from the shared download path, which has to be set before the first load.
    return S::local_download_path + "/" + std::string(kToolsListFile);
}
