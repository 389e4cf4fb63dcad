#pragma once
// Today's clip card at the top of the clip catalogue: the thumbnail, the headline in double
// quotes, the clip length and today's sentence as a grid of character cells with their pinyin
// under them, 10 cells a line. The same object carries the thumbnail loader.
//
// The sentence and pinyin come from the record's today line, "sentence/blanked characters/pinyin"
// with one pinyin syllable (separated by blanks) per character. A line with fewer pieces gives
// empty pieces (a line without "/" is all sentence), and a character without its syllable gets
// an empty pinyin, so no line can make the card read past what it holds.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Texture.h"

class vesk_ListDataSet;

class vesk_Showing_today_content_manager : public engine::Component {
  public:
    static constexpr int kCellsPerLine = 10;
    static constexpr const char* kBlank = "_";
    static constexpr const char* kBlankPinyin = "_______";

    // Set in the template.
    engine::Ref<widgets::Texture> uiTex;
    engine::Ref<widgets::Label> label_meaning;
    engine::Ref<widgets::Label> label_vdo_length;
    // A cell: an object with a vesk_oneFayin_manager.
    engine::ObjectRef one_fayinObj_prfeab;
    int fayin_x_gap = 50;
    int fayin_y_gap = -75;

    // Fills the card ("one_fayin_1", ... beside the cell template, which is then hidden), starts
    // the thumbnail and returns the sentence (the main scene places the rows by its length). A
    // null record fills nothing and returns the empty text.
    std::string show_todayContents(const std::shared_ptr<vesk_ListDataSet>& record);

    // A today line read: its sentence and the syllables of its pinyin (double blanks halved
    // twice, then split at blanks; a pinyin without a blank is one syllable).
    struct TodayLine {
        std::string sentence;
        std::vector<std::string> syllables;
    };
    static TodayLine read_today_line(const std::string& line);
    // The line's sentence as copies of `cell_template` beside it ("one_fayin_1", ...),
    // kCellsPerLine a line, `x_gap` apart and lines `y_gap` apart, each cell's character over its
    // syllable (a blank shows no character over kBlankPinyin); the template is then hidden.
    // Shared with the clip list's rows.
    static void lay_out_cells(engine::GameObject& cell_template, const TodayLine& line, float x_gap,
                              float y_gap);
};
