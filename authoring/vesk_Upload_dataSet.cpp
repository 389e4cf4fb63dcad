/*
 * Splits a clip's title and subtitle into the record's text fields with nested separators: "♨"
 * between parts, then "/" and "_" inside part [1] and ":" inside part [3]. Piece counts are
 * checked before indexing, and the first shortfall returns false. The two parsers write different
 * fields, so they can run in either order.
 */
#include "authoring/vesk_Upload_dataSet.h"

#include "core/String_works.h"
#include "platform/base/Utf8.h"

namespace {

constexpr std::size_t kTitlePieces = 3;
constexpr std::size_t kCategoryPieces = 3;
constexpr std::size_t kSeriesPieces = 2;
constexpr std::size_t kKeySectionPieces = 2;

std::string trimmed(std::string_view text) {
    return std::string(base::trim(text));
}

}  // namespace

bool vesk_Upload_dataSet::operate_title(std::string_view title) {
    const auto pieces = String_works::get_divided_views(title, kTitleSeparator);
    if (!pieces || pieces->size() < kTitlePieces) return false;
    level = (*pieces)[0];
    fileName = (*pieces)[1];
    section_count_forShowing = (*pieces)[2];
    return true;
}

bool vesk_Upload_dataSet::operate_subtitle(std::string_view subtitle) {
    raw_subTitles = subtitle;
    const auto parts = String_works::get_divided_views(subtitle, kPartSeparator);
    subtitle_part_count = parts ? parts->size() : 0;
    // Only a lower bound, so a registered subtitle with the clip length as a sixth part passes
    // too; that part is counted but not read.
    if (!parts || parts->size() < kAuthoredParts) return false;
    intro_title = trimmed((*parts)[0]);

    const auto pieces = String_works::get_divided_views((*parts)[1], "/");
    if (!pieces || pieces->size() < kCategoryPieces) return false;
    category = (*pieces)[0];
    // For part [1] "드라마/家人_12/今天", this splits "家人_12" into the name "家人" and the index "12".
    const auto series = String_works::get_divided_views((*pieces)[1], "_");
    if (!series || series->size() < kSeriesPieces) return false;
    content_name = trimmed((*series)[0]);
    content_index = trimmed((*series)[1]);
    content_keywords = (*pieces)[2];

    url = (*parts)[2];
    const auto key_section = String_works::get_divided_views((*parts)[3], ":");
    if (!key_section || key_section->size() < kKeySectionPieces) return false;
    zhongyao_section = trimmed((*key_section)[0]);
    zhongyao_section_keyword = trimmed((*key_section)[1]);

    subtitle_chinese = trimmed((*parts)[4]);
    return true;
}
