/*
 * Converts the text of a clip record into typed fields and splits its raw subtitle. The subtitle
 * is cut at the part separator first, then single parts are cut again at ":", "/", "_" and ",",
 * all as views kept in per-thread buffers. A missing separator or a bad number throws
 * vesk_CatalogueError, whereas the level, date and size conversions fall back to a fixed result.
 * The ordering score reads the series name and index, so the subtitle has to be split before it is
 * computed.
 */
#include "clips/vesk_ListDataSet.h"

#include <fmt/format.h>

#include "clips/OrderingScore.h"
#include "clips/vesk_CatalogueError.h"
#include "core/String_works.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/base/Utf8.h"

namespace {

// Parts of the raw subtitle: headline, category/series/keywords, link, key section, today line,
// clip length; later parts are marks.
constexpr std::size_t kRequiredParts = 6;
constexpr std::size_t kRequiredCategoryPieces = 3;

using Views = std::vector<std::string_view>;

// Split buffers reused from record to record, so a large list allocates them once.
struct SplitScratch {
    // One buffer for each split: `parts` is still being read while the others are filled, so a
    // shared vector would overwrite views in use.
    Views parts, category, series, keywords, section, today;
};

// One set of buffers per thread. A new split overwrites the previous record's views, so nothing
// may hold on to them after the record is read.
SplitScratch& scratch() {
    thread_local SplitScratch buffers;
    return buffers;
}

// Success means the separator was found, which is why callers read pieces 0 and 1 without a size
// check.
const Views& divide_or_fail(std::string_view text, std::string_view separator,
                            std::string_view what, Views& pieces) {
    if (!String_works::get_divided_views(text, separator, pieces))
        throw vesk_CatalogueError(fmt::format("{} holds no \"{}\"", what, separator));
    return pieces;
}

std::int32_t integer_or_fail(std::string_view text, std::string_view what) {
    auto value = base::parse_int32(base::trim(text));
    if (!value) throw vesk_CatalogueError(fmt::format("{} is not an integer", what));
    return *value;
}

// An unknown word gives ETC instead of an error, so one unfamiliar category does not reject the
// record.
vesk_ListDataSet::CATEGORY category_of(std::string_view word) {
    using C = vesk_ListDataSet::CATEGORY;
    if (word == "드라마" || word == "시트콤") return C::DRAMA;
    if (word == "예능" || word == "오락") return C::ENTERTAIN;
    if (word == "연설" || word == "인터뷰") return C::INTERVIEW;
    return C::ETC;
}

}  // namespace

vesk_ListDataSet::Level vesk_ListDataSet::str_to_level(std::string_view text) {
    if (text == "1") return Level::LEVEL1;
    if (text == "2") return Level::LEVEL2;
    if (text == "3") return Level::LEVEL3;
    return Level::ERROR;
}

int vesk_ListDataSet::level_to_int() const {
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

void vesk_ListDataSet::set_level_to_levelSTR() {
    // The mode is read on each call, so level_str reflects the language at the last call and has
    // to be set again after a change of language.
    const bool english = vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
    switch (level) {
        case Level::LEVEL1:
            level_str = english ? "elementary" : "기초/초급";
            break;
        case Level::LEVEL2:
            level_str = english ? "intermediate" : "초급/중급";
            break;
        default:
            level_str = english ? "advanced" : "중급/고급";
            break;
    }
}

base::DateTime vesk_ListDataSet::str_date_to_dateTime(std::string_view text) {
    static const base::DateTime fallback = *base::DateTime::from_fields(kFallbackYear, 1, 1);
    // Any character but a digit among the first eight makes a piece no integer, or (a minus) an
    // impossible date.
    if (text.size() < 8) return fallback;
    int digits[8];
    for (std::size_t i = 0; i < 8; ++i) {
        if (text[i] < '0' || text[i] > '9') return fallback;
        digits[i] = text[i] - '0';
    }
    // "20240315" gives 2024, 3 and 15. Eight digits that form no date, such as "20241340", pass
    // the loop above and end as the fallback through value_or.
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const int month = digits[4] * 10 + digits[5];
    const int day = digits[6] * 10 + digits[7];
    return base::DateTime::from_fields(year, month, day).value_or(fallback);
}

int vesk_ListDataSet::dateTime_to_integer(const base::DateTime& date) {
    const auto d = date.calendar_date();
    // Year, month and day keep their weight, so the integers compare in date order: 15 March 2024
    // gives 20240315, below 20240401.
    return d.year * 10000 + d.month * 100 + d.day;
}

void vesk_ListDataSet::make_db_from_rawSubtitle() {
    SplitScratch& buffers = scratch();
    const Views& parts =
        divide_or_fail(raw_subtitle, kPartSeparator, "raw subtitle", buffers.parts);
    // This check covers the fixed indexes 0 to 5 used below.
    if (parts.size() < kRequiredParts)
        throw vesk_CatalogueError(
            fmt::format("raw subtitle has {} parts, {} needed", parts.size(), kRequiredParts));
    // The views point into raw_subtitle, which must stay unchanged until the last part is read;
    // the string fields take their own copies.
    subtitle = parts[0];
    read_category_series_keywords(parts[1]);
    youtbe_url = parts[2];

    const Views& section = divide_or_fail(parts[3], ":", "key section part", buffers.section);
    zhongyao_section_index = integer_or_fail(section[0], "key section number");
    zhongyao_section_keyword = base::trim(section[1]);

    showToday_infos = parts[4];
    const Views& today = divide_or_fail(parts[4], "/", "today line", buffers.today);
    subtitle_chinese_withBlank = base::trim(today[0]);
    blank_chinese = base::trim(today[1]);

    vdo_length = parts[5];
}

void vesk_ListDataSet::read_category_series_keywords(std::string_view part) {
    SplitScratch& buffers = scratch();
    const Views& pieces = divide_or_fail(part, "/", "category part", buffers.category);
    if (pieces.size() < kRequiredCategoryPieces)
        throw vesk_CatalogueError("category part does not hold category, series and keywords");
    category = category_of(base::trim(pieces[0]));

    const Views& series = divide_or_fail(pieces[1], "_", "series", buffers.series);
    // "Name_3" gives the name and index 3; "Name_" leaves the second piece empty and gets index 0,
    // with no number to parse.
    if (series[1].empty()) {
        // A name followed by "_" is the series' only clip.
        std::string name;
        for (char c : pieces[1])
            if (c != '_') name.push_back(c);
        zhongwen_mingzi = base::trim(name);
        zhongwen_mingzi_index = 0;
    } else {
        zhongwen_mingzi = base::trim(series[0]);
        zhongwen_mingzi_index = integer_or_fail(series[1], "series index");
    }

    // One keyword needs no comma; an empty keyword between commas stays as a keyword that
    // matches nothing, while the empty one after a trailing comma is dropped.
    std::vector<std::string> found;
    if (Views& words = buffers.keywords; String_works::get_divided_views(pieces[2], ",", words)) {
        found.reserve(words.size());
        // "a, ,b," splits into "a", " ", "b" and "": the blank second piece becomes kEmptyKeyword,
        // the last one is dropped, and three keywords remain.
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string_view word = base::trim(words[i]);
            if (!word.empty())
                found.emplace_back(word);
            else if (i + 1 < words.size())
                found.emplace_back(kEmptyKeyword);
        }
    } else if (const std::string_view word = base::trim(pieces[2]); !word.empty()) {
        found.emplace_back(word);
    }
    // No keywords is stored as an absent optional, not as an empty vector; the reset also clears
    // what an earlier read left.
    if (found.empty())
        keywords.reset();
    else
        keywords = std::move(found);
}

void vesk_ListDataSet::get_ordering_score() {
    // uploadTime, zhongwen_mingzi and its index must be set by now. The name length is counted in
    // characters, so a name of three Chinese characters counts 3, not its 9 bytes.
    ordering_score = ordering_score_of(
        uploadTime.calendar_date(), static_cast<std::int64_t>(base::utf8_length(zhongwen_mingzi)),
        zhongwen_mingzi_index);
}

std::string vesk_ListDataSet::byte_to_fileSize(std::string_view text) {
    const auto bytes = base::parse_int64(text);
    if (!bytes) return "10 MB";
    // A megabyte is 1,000,000 bytes here and the division drops the rest: 12,999,999 gives "12 MB"
    // and 999,999 gives "0 MB".
    return fmt::format("{} MB", *bytes / 1000000);
}

void vesk_ListDataSet::print_keywords_forTest() const {
    if (!keywords) return;
    for (std::size_t i = 0; i < keywords->size(); ++i)
        base::log_debug(fmt::format("keywords {} : {}", i + 1, (*keywords)[i]));
}
