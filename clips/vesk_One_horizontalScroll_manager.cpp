/*
 * Builds a row of clip cards from a record list, and on the show-more button works out the full
 * list and its title for the scene's ListSceneOpener. initialize filters the records, settles the
 * row's category, fills the cards and then starts the culling. That category later decides where
 * the full list comes from: the shared processor for a catalogue category, or a lookup by content
 * code for a BY_CONTENT_NAME row.
 */
#include "clips/vesk_One_horizontalScroll_manager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "clips/ListSceneOpener.h"
#include "clips/Related_vdo_manager.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_One_contentItem_manager.h"
#include "core/ObjectHelper.h"
#include "core/Scroll_OnOff_manager.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"

vesk_One_horizontalScroll_manager::vesk_One_horizontalScroll_manager() {
    expose("onClick_show_more", &vesk_One_horizontalScroll_manager::onClick_show_more);
}

void vesk_One_horizontalScroll_manager::initialize(const Records& records, int maxCount, float xGap,
                                                   const std::string& title,
                                                   const std::string& content_code) {
    Records shown;
    // Unusable records go before the count is taken, so they use up none of the maxCount cards.
    for (const auto& record : records)
        if (record != nullptr && !record->is_having_error) shown.push_back(record);
    // The first usable record speaks for the whole row, so a catalogue row should hold a single
    // category. An empty row keeps the category it had.
    if (!shown.empty()) category = shown.front()->category;
    if (!content_code.empty()) {
        category = vesk_ListDataSet::CATEGORY::BY_CONTENT_NAME;
        by_contentName = content_code;
    }
    if (label_title) label_title->set_text(kTitlePrefix + title + kTitleSuffix);

    engine::GameObject* card_template = one_item_prefab.get();
    // The category and title are already set at this point, so a row without a template still has
    // its title and a working choice of list for show-more.
    if (card_template == nullptr) {
        base::log_error("a category row has no card template");
        return;
    }
    // A negative maxCount would turn into a huge number in the cast, so it is raised to 0 first:
    // 20 records give 10 cards for a maxCount of 10 and none for -1.
    const std::size_t count =
        std::min(shown.size(), static_cast<std::size_t>(std::max(maxCount, 0)));
    const engine::Vec3 origin = card_template->local_position();
    cards_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject& card =
            ObjectHelper::copy_obj(*card_template, fmt::format("item_{}", i + 1));
        ObjectHelper::set_local_x(card, origin.x + static_cast<float>(i) * xGap);
        cards_.push_back(card.ref());
        auto* item = card.get<vesk_One_contentItem_manager>();
        if (item == nullptr) continue;
        const vesk_ListDataSet& record = *shown[i];
        if (item->uiLabel_yisi) item->uiLabel_yisi->set_text(record.subtitle);
        if (item->uiLabel_time)
            item->uiLabel_time->set_text(std::string(base::trim(record.vdo_length)));
        item->set_chineses(record.subtitle_chinese_withBlank);
        // The record goes in before start_getThumb, which hands this_listDataset to the loader.
        item->this_listDataset = shown[i];
        if (i <= kLastEagerThumb) item->start_getThumb();
    }
    // The width counts one step per card, the last included: 10 cards with an xGap of 300 give
    // 3000.
    if (row_extent)
        row_extent->set_width(static_cast<int>(std::lround(xGap * static_cast<float>(count))));
    if (auto* culler = object().get<Scroll_OnOff_manager>())
        culler->start_OnOff(cards_, false, Scroll_OnOff_manager::kMainRowsMinX,
                            Scroll_OnOff_manager::kMainRowsMaxX);
    // The template goes last, because the origin and each card are taken from it.
    engine().destroy_immediate(*card_template);
}

vesk_One_horizontalScroll_manager::Records vesk_One_horizontalScroll_manager::show_more_records()
    const {
    if (category != vesk_ListDataSet::CATEGORY::BY_CONTENT_NAME) {
        const auto& processor = vesk_Statics::vesk_dp;
        if (processor == nullptr) return {};
        auto records = processor->get_listDataset(category, false);
        // An absent list makes the processor reorder and is asked for once more; if it is still
        // absent, the caller gets an empty list.
        if (!records) {
            processor->reorder_for_verticalList();
            records = processor->get_listDataset(category, false);
        }
        return records.value_or(Records{});
    }
    // Two different fields are used here: by_contentName_showing tells whether this is the
    // latest-clips row and serves as the title, while by_contentName is the code looked up.
    // initialize sets only the second.
    if (by_contentName_showing == vesk_Statics::latest_clip_code)
        return vesk_DownloadDB_process::get_latest_list(vesk_Statics::total_listDataSet,
                                                        kLatestListCount);
    return Related_vdo_manager().get_vdo_sameSeriez(by_contentName, true);
}

std::string vesk_One_horizontalScroll_manager::show_more_title() const {
    if (category != vesk_ListDataSet::CATEGORY::BY_CONTENT_NAME)
        return vesk_DownloadDB_process::category_to_str(category);
    if (by_contentName_showing == vesk_Statics::latest_clip_code)
        return vesk_Statics::latest_clip_code;
    return by_contentName_showing;
}

void vesk_One_horizontalScroll_manager::onClick_show_more() {
    engine::GameObject* manager = engine().find(kSceneManagerName);
    auto* opener = manager != nullptr ? manager->get<ListSceneOpener>() : nullptr;
    // One check covers both a missing manager object and a manager without the component.
    if (opener == nullptr) {
        base::log_warning("show more: the scene has no controller that opens the clip list");
        return;
    }
    opener->goto_ListScene(show_more_records(), show_more_title());
}
