/*
 * Turns one clip record into the card in two steps: the record's today line is split into a
 * sentence and pinyin syllables, then the sentence becomes one copied cell per character.
 * show_todayContents() drives both and hands the record to the thumbnail loader on the same
 * object. The two steps are static and share no state, so other callers can use them with their
 * own template and gaps. Characters and syllables are paired by index alone.
 */
#include "clips/vesk_Showing_today_content_manager.h"

#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "clips/vesk_ListDataSet.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "clips/vesk_oneFayin_manager.h"
#include "core/ObjectHelper.h"
#include "core/String_works.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/GameObject.h"

namespace {

constexpr std::size_t kSentencePiece = 0;
// Piece 1 is never read here: blanks are found in the sentence itself, where a character equals
// kBlank.
constexpr std::size_t kPinyinPiece = 2;

// The pieces of the today line; a line without "/" is one piece.
std::vector<std::string> pieces_of(const std::string& line) {
    if (auto pieces = String_works::get_divided_strs(line, "/")) return *pieces;
    return {std::string(base::trim_start(line))};
}

std::string piece(const std::vector<std::string>& pieces, std::size_t index) {
    // A line such as "a/b" has no index 2, so its pinyin reads as empty and yields no syllables.
    return index < pieces.size() ? std::string(base::trim(pieces[index])) : std::string();
}

std::vector<std::string> syllables_of(std::string pinyin) {
    // Each pass turns two blanks into one, so a run of four becomes two and then one before the
    // split.
    for (int pass = 0; pass < 2; ++pass)
        pinyin = String_works::halve_double_blanks(pinyin);
    if (pinyin.empty()) return {};
    if (auto parts = String_works::get_divided_strs(pinyin, " ")) return *parts;
    return {pinyin};
}

}  // namespace

vesk_Showing_today_content_manager::TodayLine vesk_Showing_today_content_manager::read_today_line(
    const std::string& line) {
    const std::vector<std::string> pieces = pieces_of(line);
    return {piece(pieces, kSentencePiece), syllables_of(piece(pieces, kPinyinPiece))};
}

void vesk_Showing_today_content_manager::lay_out_cells(engine::GameObject& cell_template,
                                                       const TodayLine& line, float x_gap,
                                                       float y_gap) {
    const engine::Vec3 origin = cell_template.local_position();
    // Split by character, not byte: a hanzi usually takes three bytes in UTF-8.
    const std::vector<std::string> characters = base::utf8_characters(line.sentence);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        engine::GameObject& cell =
            ObjectHelper::copy_obj(cell_template, fmt::format("one_fayin_{}", i + 1));
        // With ten cells a line, the twelfth character (i = 11) gets column 1, row 1; gaps of 50
        // and -75 put it 50 right of and 75 below the template.
        const auto column = static_cast<float>(i % kCellsPerLine);
        const auto row = static_cast<float>(i / kCellsPerLine);
        cell.set_local_position({origin.x + column * x_gap, origin.y + row * y_gap, origin.z});
        auto* fayin = cell.get<vesk_oneFayin_manager>();
        if (fayin == nullptr) continue;
        const bool blank = characters[i] == kBlank;
        // Looked up by character index even for a blank, so a blank uses up its own syllable and
        // the characters after it keep theirs.
        const std::string syllable =
            i < line.syllables.size() ? std::string(base::trim(line.syllables[i])) : std::string();
        if (fayin->label_hanzi)
            fayin->label_hanzi->set_text(blank ? "" : std::string(base::trim(characters[i])));
        if (fayin->label_pinyin) fayin->label_pinyin->set_text(blank ? kBlankPinyin : syllable);
    }
    // The first copy lies exactly on the template, so both would be drawn there if the template
    // stayed active.
    cell_template.set_active(false);
}

std::string vesk_Showing_today_content_manager::show_todayContents(
    const std::shared_ptr<vesk_ListDataSet>& record) {
    if (record == nullptr) {
        base::log_warning("today's card has no clip to show");
        return {};
    }
    const TodayLine line = read_today_line(record->showToday_infos);
    if (label_meaning) label_meaning->set_text("\"" + record->subtitle + "\"");
    if (label_vdo_length) label_vdo_length->set_text(record->vdo_length);
    if (engine::GameObject* cell_template = one_fayinObj_prfeab.get())
        lay_out_cells(*cell_template, line, static_cast<float>(fayin_x_gap),
                      static_cast<float>(fayin_y_gap));
    // Without a texture the loader still fills the cache; it just has nothing to draw on.
    if (auto* loader = object().get<vesk__OneThumb_downloadManager>())
        loader->start_getThumb(record, uiTex.get());
    return line.sentence;
}
