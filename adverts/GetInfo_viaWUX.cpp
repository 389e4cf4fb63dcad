/*
 * Cuts an advert's fields out of raw title and subtitle texts by looking for separators: the first
 * and last "_" in a title, the first "]" in a subtitle. Every method that reads a text takes the
 * whole of it, not another method's result, so they can be called in any order. Two further
 * methods supply a randomly chosen date and the stars for a level.
 */
#include "adverts/GetInfo_viaWUX.h"

#include "platform/base/Utf8.h"
#include "platform/engine/Random.h"

ListDataSet::Level GetInfo_viaWUX::getLevel(std::string_view raw_title) const {
    const std::string_view title = base::trim(raw_title);
    if (title.empty()) return ListDataSet::Level::ERROR;
    // Just one character is judged, so a title such as "12_a_3" is read by its "1".
    return ListDataSet::str_to_level(title.substr(0, 1));
}

std::string GetInfo_viaWUX::get_sentenceCount(std::string_view raw_title) const {
    const std::size_t last = raw_title.rfind('_');
    if (last == std::string_view::npos) return std::string(kNoSentenceCount);
    return std::string(base::trim(raw_title.substr(last + 1)));
}

std::string GetInfo_viaWUX::get_fileName(std::string_view raw_title) const {
    const std::size_t first = raw_title.find('_');
    const std::size_t last = raw_title.rfind('_');
    // A single "_" is found by both searches at the same place, so "1_5" has no name between
    // separators.
    if (first == std::string_view::npos || first == last) return std::string(kNoFileName);
    // For "1_my_ad_5" first is 1 and last is 7, so 5 characters from position 2 give "my_ad".
    return std::string(raw_title.substr(first + 1, last - first - 1));
}

std::string GetInfo_viaWUX::get_contentTitle(std::string_view raw_subtitle) const {
    const std::size_t end = raw_subtitle.find(']');
    if (end == std::string_view::npos) return "";
    return std::string(base::trim(raw_subtitle.substr(0, end + 1)));
}

std::string GetInfo_viaWUX::get_contentSubTitle(std::string_view raw_subtitle) const {
    const std::size_t end = raw_subtitle.find(']');
    if (end == std::string_view::npos) return std::string(base::trim(raw_subtitle));
    return std::string(base::trim(raw_subtitle.substr(end + 1)));
}

base::DateTime GetInfo_viaWUX::get_dateTime_Random() const {
    const base::DateTime now = base::DateTime::now_local();
    if (engine::random_int(0, 100) < kNowShare) return now;
    return now.plus_months(-kMonthsBack).value_or(now);
}

std::string GetInfo_viaWUX::get_level_to_STR(ListDataSet::Level level) const {
    switch (level) {
        case ListDataSet::Level::LEVEL1:
            return "★";
        case ListDataSet::Level::LEVEL2:
            return "★★";
        case ListDataSet::Level::LEVEL3:
            return "★★★";
        default:
            return "";
    }
}
