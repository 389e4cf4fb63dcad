#include "clips/vesk_DownloadDB_process.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>
#include <simdjson.h>

#include "clips/OrderingScore.h"
#include "clips/StableOrder.h"
#include "clips/vesk_CatalogueError.h"
#include "core/DateTime_control.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/base/PathSegment.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Random.h"

namespace {

using Records = vesk_DownloadDB_process::Records;
using OptionalRecords = vesk_DownloadDB_process::OptionalRecords;
using CATEGORY = vesk_ListDataSet::CATEGORY;

// The value's text form (not null).
std::string text_form(simdjson::dom::element value) {
    using T = simdjson::dom::element_type;
    switch (value.type()) {
        case T::STRING:
            return std::string(std::string_view(value));
        case T::INT64:
            return fmt::format("{}", std::int64_t(value));
        case T::UINT64:
            return fmt::format("{}", std::uint64_t(value));
        case T::DOUBLE:
            return fmt::format("{}", double(value));
        case T::BOOL:
            return bool(value) ? "true" : "false";
        default:
            return simdjson::minify(value);
    }
}

// The keys of an element, in the order they are read.
constexpr std::string_view element_keys[] = {"filename",      "level",       "sentence_count",
                                             "raw_subtitles", "upload_date", "update_date",
                                             "transform",     "etc",         "show_today"};
constexpr std::size_t kKeyCount = std::size(element_keys);

// Whether `key` is element key `k` (false past the last): each comparison has its length known
// at compile time, so it is made in place rather than by a library call.
template <std::size_t... K>
bool is_key_of(std::string_view key, std::size_t k, std::index_sequence<K...>) {
    return ((k == K && key == element_keys[K]) || ...);
}
bool is_key(std::string_view key, std::size_t k) {
    return is_key_of(key, k, std::make_index_sequence<kKeyCount>{});
}

// An element's values by key, the first occurrence of a key winning. One is reused from element
// to element: a value is read only when seen, so values need no clearing.
struct ElementValues {
    std::array<simdjson::dom::element, kKeyCount> values;
    std::array<bool, kKeyCount> seen{};

    void read(simdjson::dom::object element) {
        seen = {};
        // Servers write the keys in reading order, so the next key is tried first. The iterator
        // is read directly: a key/value pair copied out of it is written to the stack in halves
        // and read back whole, which stalls every field.
        std::size_t next = 0;
        for (auto field = element.begin(); field != element.end(); ++field) {
            const std::string_view key = field.key();
            std::size_t k = is_key(key, next) ? next : kKeyCount;
            for (std::size_t i = 0; k == kKeyCount && i < kKeyCount; ++i)
                if (is_key(key, i)) k = i;
            if (k == kKeyCount) continue;
            if (!seen[k]) values[k] = field.value();
            seen[k] = true;
            next = k + 1;
        }
    }
    // Present and not null.
    bool readable(std::size_t k) const { return seen[k] && !values[k].is_null(); }
    bool complete() const {
        for (std::size_t k = 0; k < kKeyCount; ++k)
            if (!readable(k)) return false;
        return true;
    }
    // The value's text form: the parsed string itself, or for another value `scratch` holding
    // its text, so the usual string values are copied once, into the record.
    std::string_view text(std::size_t k, std::string& scratch) const {
        std::string_view view;
        if (values[k].get_string().get(view) == simdjson::SUCCESS) return view;
        scratch = text_form(values[k]);
        return scratch;
    }
};

void fill(const ElementValues& element, vesk_ListDataSet& record) {
    std::string scratch;
    record.level = vesk_ListDataSet::str_to_level(element.text(1, scratch));
    record.sentence_count = element.text(2, scratch);
    record.raw_subtitle = element.text(3, scratch);
    std::string update_scratch;
    const std::string_view upload = element.text(4, scratch);
    const std::string_view update = element.text(5, update_scratch);
    record.uploadTime = vesk_ListDataSet::str_date_to_dateTime(upload);
    // A clip is mostly updated the day it was uploaded: the date is then read once.
    record.updateTime =
        update == upload ? record.uploadTime : vesk_ListDataSet::str_date_to_dateTime(update);
    record.transform = element.text(6, scratch);
    record.etc = element.text(7, scratch);
    record.show_today = element.text(8, scratch);
}

// The record of an element that has a "filename".
void read_record(const ElementValues& element, vesk_ListDataSet& record) {
    std::string scratch;
    record.common_fileName = element.text(0, scratch);
    if (!base::is_safe_path_segment(record.common_fileName)) {
        base::log_warning(
            fmt::format("clip record with an unusable file code {:?}", record.common_fileName));
        record.is_having_error = true;
    } else if (!element.complete()) {
        record.is_having_error = true;
    } else {
        fill(element, record);
    }
}

// Parser and padded input buffer, reused so a list allocates (and faults in) them once.
struct ListParser {
    simdjson::dom::parser parser;
    std::vector<char> padded;

    // `room` bytes after the text may be read (spare capacity of the string that holds it):
    // enough for the parser's read-ahead, and the text is parsed where it lies.
    simdjson::simdjson_result<simdjson::dom::element> parse(std::string_view text,
                                                            std::size_t room) {
        if (room >= simdjson::SIMDJSON_PADDING)
            return parser.parse(text.data(), text.size(), false);
        padded.resize(text.size() + simdjson::SIMDJSON_PADDING);
        std::copy(text.begin(), text.end(), padded.begin());
        return parser.parse(padded.data(), text.size(), false);
    }
};

// One per thread, so a list read on another thread (a tool's, a test's) never shares it.
ListParser& list_parser() {
    thread_local ListParser parser;
    return parser;
}

// Position of a category among drama, entertain, interview and etc (every other category).
std::size_t sorted_index(CATEGORY category) {
    switch (category) {
        case CATEGORY::DRAMA:
            return 0;
        case CATEGORY::ENTERTAIN:
            return 1;
        case CATEGORY::INTERVIEW:
            return 2;
        default:
            return 3;
    }
}

const Records& none() {
    static const Records empty;
    return empty;
}

bool has_error(const vesk_DownloadDB_process::Record& record) {
    return record == nullptr || record->is_having_error;
}

Records usable(const OptionalRecords& all) {
    Records result;
    if (!all) return result;
    result.reserve(all->size());
    for (const auto& r : *all)
        if (!has_error(r)) result.push_back(r);
    return result;
}

void log_count(std::string_view label, const OptionalRecords& records) {
    base::log_debug(
        fmt::format("{}:  {}", label, vesk_DownloadDB_process::get_listDataSet_count(records)));
}

OptionalRecords reordered(const OptionalRecords& records) {
    if (!records) return std::nullopt;
    return vesk_DownloadDB_process::reorder_for_list(*records);
}

void append_hex_escape(std::string& out, char32_t unit, char32_t& pending_high) {
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (pending_high != 0) {
        if (low) {
            base::utf8_append(out, 0x10000 + ((pending_high - 0xD800) << 10) + (unit - 0xDC00));
            pending_high = 0;
            return;
        }
        base::utf8_append(out, base::kReplacementCharacter);
        pending_high = 0;
    }
    if (high)
        pending_high = unit;
    else
        base::utf8_append(out, unit);  // a lone low surrogate becomes U+FFFD here
}

bool is_ascii_alnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

Records vesk_DownloadDB_process::jsonTxt_to_listDataSet(std::string_view text) {
    return parse_list(text, 0);
}

Records vesk_DownloadDB_process::parse_list(std::string_view text, std::size_t room) {
    simdjson::dom::element root;
    if (auto error = list_parser().parse(text, room).get(root))
        throw vesk_CatalogueError(
            fmt::format("content list is not valid JSON: {}", simdjson::error_message(error)));
    simdjson::dom::array elements;
    if (root.get_array().get(elements) != simdjson::SUCCESS)
        throw vesk_CatalogueError("content list is not a JSON array");

    // The records of one list share one contiguous block (each pointer shares the block's
    // ownership), so passes over a large catalogue walk memory in order.
    auto block = std::make_shared<std::vector<vesk_ListDataSet>>();
    block->reserve(elements.size());  // never grows past this, so record addresses stay put
    ElementValues element;
    for (simdjson::dom::element value : elements) {
        simdjson::dom::object object;
        if (value.get_object().get(object) != simdjson::SUCCESS)
            throw vesk_CatalogueError(
                fmt::format("content list element {} is not an object", block->size()));
        element.read(object);
        if (!element.readable(0))
            throw vesk_CatalogueError(
                fmt::format("content list element {} has no \"filename\"", block->size()));
        read_record(element, block->emplace_back());
    }
    // The pointers come last: sharing the block takes an atomic count, which amid the records'
    // writes would wait for each record's stores to finish.
    Records records;
    records.reserve(block->size());
    for (vesk_ListDataSet& record : *block)
        records.emplace_back(block, &record);
    return records;
}

void vesk_DownloadDB_process::split_raw_subtitles(const Records& records) {
    for (const Record& record : records) {
        if (has_error(record)) continue;
        try {
            record->make_db_from_rawSubtitle();
        } catch (const vesk_CatalogueError&) {
            record->is_having_error = true;
        }
    }
}

std::string vesk_DownloadDB_process::DecodeEncodedNonAsciiCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char32_t pending_high = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const bool escape = text[i] == '\\' && i + 6 <= text.size() && text[i + 1] == 'u' &&
                            std::all_of(text.begin() + i + 2, text.begin() + i + 6, is_ascii_alnum);
        if (!escape) {
            if (pending_high != 0) {
                base::utf8_append(out, base::kReplacementCharacter);
                pending_high = 0;
            }
            out.push_back(text[i++]);
            continue;
        }
        unsigned value = 0;
        for (std::size_t k = i + 2; k < i + 6; ++k) {
            const char c = text[k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                throw vesk_CatalogueError(
                    fmt::format("\"\\u{}\" is no hexadecimal escape", text.substr(i + 2, 4)));
            value = value * 16 + static_cast<unsigned>(digit);
        }
        append_hex_escape(out, value, pending_high);
        i += 6;
    }
    if (pending_high != 0) base::utf8_append(out, base::kReplacementCharacter);
    return out;
}

void vesk_DownloadDB_process::sorting_category(const OptionalRecords& all) {
    std::array<Records, 4> sorted;
    for (const Record& record : all ? *all : none())
        if (!has_error(record)) sorted[sorted_index(record->category)].push_back(record);
    auto& [drama, entertain, interview, etc] = sorted;
    listDataSets_drama = arraylist_to_array(std::move(drama));
    listDataSets_entertain = arraylist_to_array(std::move(entertain));
    listDataSet_interview = arraylist_to_array(std::move(interview));
    listDataSet_etc = arraylist_to_array(std::move(etc));
    log_count("drama", listDataSets_drama);
    log_count("entertain", listDataSets_entertain);
    log_count("interview", listDataSet_interview);
    log_count("etc", listDataSet_etc);
}

void vesk_DownloadDB_process::reorder_for_horizontal() {
    reorder_categories({&listDataSets_drama_horizon, &listDataSets_entertain_horizon,
                        &listDataSet_interview_horizon, &listDataSet_etc_horizon});
}

void vesk_DownloadDB_process::reorder_for_verticalList() {
    reorder_categories({&listDataSets_drama_vert, &listDataSets_entertain_vert,
                        &listDataSet_interview_vert, &listDataSet_etc_vert});
}

void vesk_DownloadDB_process::reorder_categories(const std::array<OptionalRecords*, 4>& into) {
    *into[0] = reordered(listDataSets_drama);
    *into[1] = reordered(listDataSets_entertain);
    *into[2] = reordered(listDataSet_interview);
    *into[3] = reordered(listDataSet_etc);
}

Records vesk_DownloadDB_process::reorder_for_list(const Records& records) {
    // The score weighs the series-name length and index once more (the name counted once for
    // both) and is stored as it is; the order follows the fields it encodes, which as one
    // number spill into one another from a name of 50 characters or an index of 199 on.
    return stable_order_descending(records, [](vesk_ListDataSet& r) {
        const auto date = r.uploadTime.calendar_date();
        const auto length = static_cast<std::int64_t>(base::utf8_length(r.zhongwen_mingzi));
        r.ordering_score = ordering_score_of(date, length, r.zhongwen_mingzi_index) +
                           length * 10000 + r.zhongwen_mingzi_index;
        return TupleKey{date.year * 10000 + date.month * 100 + date.day, length,
                        r.zhongwen_mingzi_index};
    });
}

Records vesk_DownloadDB_process::reorder_by_score(const Records& records) {
    return stable_order_descending(records,
                                   [](const vesk_ListDataSet& r) { return r.ordering_score; });
}

const Records& vesk_DownloadDB_process::initialize_orderingScore_toZero(const Records& records) {
    for (const auto& record : records)
        record->ordering_score = -1;
    return records;
}

OptionalRecords vesk_DownloadDB_process::get_listDataset(CATEGORY category, bool horizontal) const {
    switch (category) {
        case CATEGORY::DRAMA:
            return horizontal ? listDataSets_drama_horizon : listDataSets_drama_vert;
        case CATEGORY::INTERVIEW:
            return horizontal ? listDataSet_interview_horizon : listDataSet_interview_vert;
        case CATEGORY::ENTERTAIN:
            return horizontal ? listDataSets_entertain_horizon : listDataSets_entertain_vert;
        default:
            return horizontal ? listDataSet_etc_horizon : listDataSet_etc_vert;
    }
}

std::string vesk_DownloadDB_process::category_to_str(CATEGORY category) {
    switch (category) {
        case CATEGORY::DRAMA:
            return "드라마/시트콤";
        case CATEGORY::ENTERTAIN:
            return "예능/오락";
        case CATEGORY::INTERVIEW:
            return "연설/인터뷰";
        default:
            return "기타";
    }
}

void vesk_DownloadDB_process::get_ordered_index_high_to_low() {
    const struct {
        const OptionalRecords& row;
        ORDERED value;
        std::int32_t& index;
        const char* name;
    } rows[] = {
        {listDataSets_drama_horizon, ORDERED::DRAMA, drama_index, "drama"},
        {listDataSets_entertain_horizon, ORDERED::ENTERTAIN, entertain_index, "entertain"},
        {listDataSet_interview_horizon, ORDERED::INTERVIEW, interview_index, "interview"},
        {listDataSet_etc_horizon, ORDERED::ETC, etc_index, "etc"},
    };
    std::vector<std::int64_t> latest;
    for (const auto& row : rows) {
        if (!row.row || row.row->empty())
            throw vesk_CatalogueError(fmt::format("the {} category has no records", row.name));
        latest.push_back(get_latest_date(row.row));
    }
    orderd_latest_time = make_order_high_to_low(latest);
    std::array<ORDERED, 4> order{};
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        const std::int32_t position = get_each_index(latest[k]);
        rows[k].index = position;
        order[static_cast<std::size_t>(position)] = rows[k].value;
    }
    ordered = order;
}

std::int64_t vesk_DownloadDB_process::get_latest_date(const OptionalRecords& records) {
    std::optional<std::int64_t> latest;
    for (const auto& record : usable(records)) {
        const std::int64_t t = DateTime_control::dateTime_to_timeStamp(record->uploadTime);
        if (!latest || t > *latest) latest = t;
    }
    return latest.value_or(-1);
}

std::vector<std::int64_t> vesk_DownloadDB_process::make_order_high_to_low(
    const std::vector<std::int64_t>& values) {
    std::vector<std::int64_t> result = values;
    std::stable_sort(result.begin(), result.end(), std::greater<>());
    for (std::int64_t v : result)
        base::log_debug(fmt::format("{} !!!!!!!!!!!!!!!!!!!!!!!!!!!!!", v));
    return result;
}

std::int32_t vesk_DownloadDB_process::get_each_index(std::int64_t value) {
    for (std::size_t i = 0; i < orderd_latest_time.size(); ++i) {
        if (orderd_latest_time[i] == value) {
            orderd_latest_time[i] = -1;
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

vesk_DownloadDB_process::Record vesk_DownloadDB_process::get_today_to_show(
    const OptionalRecords& all, bool random) {
    const Records candidates = usable(all);
    if (candidates.empty()) return nullptr;
    if (!random) {
        const std::string today = dateTime_to_yyyymmdd(base::DateTime::now_local());
        for (const auto& record : candidates)
            if (base::trim(record->show_today) == today) return record;
    }
    const int pick = engine::random_int(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<std::size_t>(pick)];
}

Records vesk_DownloadDB_process::get_latest_list(const OptionalRecords& all, int max) {
    Records result = stable_order_descending(
        usable(all), [](const vesk_ListDataSet& r) { return r.uploadTime.unix_microseconds(); });
    if (max >= 0 && result.size() > static_cast<std::size_t>(max))
        result.resize(static_cast<std::size_t>(max));
    return result;
}

int vesk_DownloadDB_process::get_contentCount_byName(const OptionalRecords& records,
                                                     std::string_view code) {
    // Error records still carry their file code, and count too.
    int count = 0;
    for (const Record& record : records ? *records : none())
        if (record != nullptr && record->common_fileName.find(code) != std::string::npos) ++count;
    return count;
}

OptionalRecords vesk_DownloadDB_process::arraylist_to_array(Records list) {
    if (list.empty()) return std::nullopt;
    return list;
}

Records vesk_DownloadDB_process::array_to_arraylist(const OptionalRecords& array) {
    return array ? *array : Records{};
}

std::string vesk_DownloadDB_process::get_listDataSet_count(const OptionalRecords& array) {
    return fmt::format("{}", array ? array->size() : 0);
}

std::string vesk_DownloadDB_process::dateTime_to_yyyymmdd(const base::DateTime& date) {
    return fmt::format("{}{:02}{:02}", date.year(), date.month(), date.day());
}

base::DateTime vesk_DownloadDB_process::yyyymmdd_to_dateTime(std::string_view text) {
    const bool digits = text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) {
                            return c >= '0' && c <= '9';
                        });
    std::optional<base::DateTime> date;
    if (digits)
        date = base::DateTime::from_fields(*base::parse_int32(text.substr(0, 4)),
                                           *base::parse_int32(text.substr(4, 2)),
                                           *base::parse_int32(text.substr(6, 2)));
    if (!date) throw vesk_CatalogueError(fmt::format("{:?} is no date yyyyMMdd", text));
    return *date;
}
