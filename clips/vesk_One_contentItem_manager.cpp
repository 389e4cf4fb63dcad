/*
 * Lays out a card's key sentence as a grid of cells copied from a template, and passes the card's
 * record and texture to the thumbnail loader on the same object. The template's own position is
 * the origin of the grid. start_getThumb reads this_listDataset when it is called, so the record
 * has to be assigned first.
 */
#include "clips/vesk_One_contentItem_manager.h"

#include <fmt/format.h>

#include "clips/vesk_ListDataSet.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "core/ObjectHelper.h"
#include "platform/base/Utf8.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Sprite.h"

vesk_One_contentItem_manager::vesk_One_contentItem_manager() {
    expose("start_getThumb", &vesk_One_contentItem_manager::start_getThumb);
}

void vesk_One_contentItem_manager::set_chineses(std::string_view text) {
    engine::GameObject* cell_template = oneChinese_obj_prefab.get();
    if (cell_template == nullptr) return;
    const engine::Vec3 origin = cell_template->local_position();
    const std::vector<std::string> characters = base::utf8_characters(base::trim(text));
    for (std::size_t i = 0; i < characters.size(); ++i) {
        engine::GameObject& cell =
            ObjectHelper::copy_obj(*cell_template, fmt::format("chin_{}", i + 1));
        const auto column = static_cast<float>(i % kCharsPerLine);
        const auto line = static_cast<float>(i / kCharsPerLine);
        cell.set_local_position(
            {origin.x + oneChinese_xGap * column, origin.y - oneChinese_yGap * line, origin.z});
        auto* label = cell.get<widgets::Label>();
        if (label != nullptr) label->set_text(characters[i]);
        if (characters[i] != kBlank) continue;
        // This replaces the y that the grid gave the cell, so it must come after
        // set_local_position; the x of the column is kept.
        ObjectHelper::set_local_y(cell, i >= kCharsPerLine ? kBlankLaterLineY : kBlankY);
        ObjectHelper::set_localScale_x(cell, kBlankScaleX);
        ObjectHelper::set_localScale_y(cell, kBlankScaleY);
        if (label != nullptr) label->set_enabled(false);
        if (auto* bar = cell.get<widgets::Sprite>()) bar->set_enabled(true);
    }
    cell_template->set_active(false);
}

void vesk_One_contentItem_manager::start_getThumb() {
    if (auto* loader = object().get<vesk__OneThumb_downloadManager>())
        loader->start_getThumb(this_listDataset, uiTex.get());
}
