/*
 * Builds the row from a single template cell: its two labels are made and stored in the cell
 * component, then the row manager copies the cell. The template has to be complete before the
 * copying, and the hiding comes last so that it covers the new cells.
 */
#include "authoring/scenes/PronunciationRow.h"

#include <string>

#include "authoring/One_youtube_fayin_manager.h"
#include "authoring/Subfuncs_txtMaker.h"
#include "authoring/Youtube_fayin_manager.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"

namespace authoring_scenes {
namespace {

// Wide enough for any one character or syllable; the text is centred in it.
constexpr int kLabelWidth = 120;

widgets::Label& cell_label(engine::GameObject& cell, const std::string& name, int font, int depth,
                           float y) {
    // The text starts empty because the cell is only a template here.
    widgets::Label& label = popup_look::add_label(cell, name, "", kLabelWidth, font,
                                                  widgets::Color::white(), depth, 0, y);
    label.set_overflow(widgets::Overflow::resize_freely);
    return label;
}

}  // namespace

Youtube_fayin_manager& add_pronunciation_row(engine::GameObject& parent, const std::string& name,
                                             const RowLook& look, float x, float y) {
    engine::Engine& engine = parent.engine();
    engine::GameObject& row_object = popup_look::add_child(parent, name, x, y);
    auto& row = row_object.add<Youtube_fayin_manager>();
    // The name comes from the manager's own constant, so the two cannot drift apart.
    engine::GameObject& root =
        popup_look::add_child(row_object, std::string(Youtube_fayin_manager::kRootName));
    engine::GameObject& prefab = engine.create_object("one_youtube_fayin_preafab", &root);
    auto& cell = prefab.add<One_youtube_fayin_manager>();
    // Both heights are constants of the authoring classes, so RowLook can change fonts, depth and
    // gap but not the vertical spacing.
    cell.label_hanzi = cell_label(prefab, "label_hanzi", look.hanzi_font, look.depth,
                                  Youtube_fayin_manager::kHanziY);
    cell.label_fayin = cell_label(prefab, "label_fayin", look.pinyin_font, look.depth,
                                  Subfuncs_txtMaker::kPinyinY);
    row.one_youtube_fayin_preafab = prefab.ref();
    // With a gap of 46, fifteen cells start at x 0, 46, 92 and so on up to 14 * 46 = 644.
    row.create_obj_by_prefab(prefab, look.gap, Youtube_fayin_manager::kCellCount);
    row.set_all_off();
    return row;
}

}  // namespace authoring_scenes
