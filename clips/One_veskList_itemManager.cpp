/*
 * Fills a list row from one record: `initialize_item` keeps the record, writes the labels, has the
 * today manager lay out the character cells and builds the tag line. The thumbnail is not loaded
 * there but by `start_getThumb`, exposed by name, which passes on the record kept by
 * `initialize_item` and so belongs after it.
 */
#include "clips/One_veskList_itemManager.h"

#include "clips/vesk_ListDataSet.h"
#include "clips/vesk_Showing_today_content_manager.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "core/Scroll_OnOff_component.h"
#include "core/vesk_Statics.h"
#include "platform/base/Utf8.h"
#include "platform/engine/GameObject.h"

namespace {

// An unset label is skipped; a label switched off is hidden and keeps its old text.
void show_label(const engine::Ref<widgets::Label>& label, bool on, const std::string& text) {
    if (!label) return;
    if (on) label->set_text(text);
    label->object().set_active(on);
}

}  // namespace

One_veskList_itemManager::One_veskList_itemManager() {
    expose("start_getThumb", &One_veskList_itemManager::start_getThumb);
}

std::size_t One_veskList_itemManager::initialize_item(
    std::shared_ptr<vesk_ListDataSet> this_listDataset) {
    if (this_listDataset == nullptr) return 0;
    // This reference stays valid after the pointer is moved below, since `listDataset` then owns
    // the same record.
    const vesk_ListDataSet& record = *this_listDataset;
    show_label(label_filename, vesk_Statics::is_test_content_version, record.common_fileName);
    listDataset = std::move(this_listDataset);
    if (label_meaning) label_meaning->set_text(record.subtitle);
    if (label_time) label_time->set_text(record.vdo_length);

    using Today = vesk_Showing_today_content_manager;
    const Today::TodayLine line = Today::read_today_line(record.showToday_infos);
    if (engine::GameObject* cell_template = oneFayint_prefab.get())
        Today::lay_out_cells(*cell_template, line, fayin_x_gap, fayin_y_gap);
    if (vesk_Statics::is_printing_fileName)
        show_label(label_nameTest, true, record.common_fileName);
    set_keywords(record);
    // The row's content starts hidden; the mark's `root` is what gets switched off.
    if (auto* mark = object().get<Scroll_OnOff_component>())
        if (mark->root) mark->root->set_active(false);
    return line.syllables.size();
}

std::string One_veskList_itemManager::tag_line(const vesk_ListDataSet& listDataSet) {
    std::string line = "#";
    switch (listDataSet.level) {
        case vesk_ListDataSet::Level::LEVEL1:
            line += "Elementary";
            break;
        case vesk_ListDataSet::Level::LEVEL2:
            line += "Intermediate";
            break;
        default:
            line += "Advanced";
            break;
    }
    line += "   #" + listDataSet.zhongwen_mingzi;
    if (!listDataSet.keywords) return line;
    const std::string_view blanked = base::trim(listDataSet.blank_chinese);
    const std::vector<std::string>& keywords = *listDataSet.keywords;
    // The limit counts positions, not tags shown, so a skipped keyword is not replaced by a later
    // one: for LEVEL1, series "A", keywords x, y, z and blanked text y, the line is "#Elementary
    // #A   #x".
    for (std::size_t i = 0; i < keywords.size() && i < kMaxKeywords; ++i) {
        const std::string& keyword = keywords[i];
        // Skips a keyword of ten or more characters, and one equal to the blanked Chinese once
        // both are trimmed, which would otherwise show the answer in the tag line.
        if (base::utf8_length(keyword) > kMaxKeywordChars || base::trim(keyword) == blanked)
            continue;
        line += "   #" + keyword;
    }
    return line;
}

void One_veskList_itemManager::set_keywords(const vesk_ListDataSet& listDataSet) {
    if (label_sharp) label_sharp->set_text(tag_line(listDataSet));
}

void One_veskList_itemManager::start_getThumb() {
    if (auto* loader = object().get<vesk__OneThumb_downloadManager>())
        loader->start_getThumb(listDataset, ui_texThumb.get());
}
