/*
 * Builds the popup's two rows of clip tiles and hands a tapped tile's clip over to the study
 * scene. show_related_vod rebuilds both rows from scratch each time, through create_list_items and
 * then finish_tiles; a keyword tap only changes target_keyword_index and runs it again. A
 * thumbnail tap starts a routine that checks the study file, downloads it if needed, and either
 * opens the scene or restarts itself until the failure count ends the tries. The rows share
 * studied_tile_, and is_handing_off_ spans all retries of one tap.
 */
#include "clips/Show_relateVDO_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "clips/Relate_oneItem_manager.h"
#include "clips/Subfunc_show_relateVDO.h"
#include "clips/vesk_ContentManager.h"
#include "clips/vesk_ListDataSet.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "core/ObjectHelper.h"
#include "core/OneBtn_popupManager.h"
#include "core/Scroll_OnOff_manager.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/MessageTarget.h"
#include "platform/widgets/Widget.h"

namespace {

using Record = Show_relateVDO_manager::Record;

// Every mode other than ENG gets the Korean texts.
bool english() {
    return vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
}

// Blanks are drawn as two underscores on a tile.
std::string doubled_blanks(const std::string& text) {
    // "a_b" becomes "a__b", and a run of two underscores becomes four. Going byte by byte leaves
    // Chinese text in UTF-8 whole, because no byte of a multi-byte character equals '_'. The
    // reserve covers eight blanks before the string has to grow.
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        out.push_back(c);
        if (c == '_') out.push_back('_');
    }
    return out;
}

// The widget's colour is what marks the chosen keyword here, so the test needs exact equality with
// kKeywordBtnSelectedColor. A button without a widget counts as not selected.
bool is_selected(const engine::GameObject& button) {
    const auto* widget = button.get<widgets::Widget>();
    return widget != nullptr &&
           widget->color() == Related_vdo_manager::kKeywordBtnSelectedColor.to_color();
}

}  // namespace

Show_relateVDO_manager::Show_relateVDO_manager() {
    expose("onClick_keyword", &Show_relateVDO_manager::onClick_keyword);
    expose("onClick_thumb", &Show_relateVDO_manager::onClick_thumb);
    expose("onClick_unshow", &Show_relateVDO_manager::onClick_unshow);
}

// Static, with its own short-lived Related_vdo_manager, so a caller can ask before any popup
// exists. The series list counts the clip itself, which is why one entry is not enough.
bool Show_relateVDO_manager::can_show_related_vdos(const Record& target_listDataset) {
    if (Related_vdo_manager().get_vdo_sameSeriez(target_listDataset).size() > 1) return true;
    base::log_debug("no related vdo case 1");
    return false;
}

// May run more than once: the companion is looked up again, while an existing rvm is kept. A
// missing companion is only logged here; the rows can still be built, and a tap on a tile looks
// for it once more.
void Show_relateVDO_manager::initialize() {
    subfuncs = object().get<Subfunc_show_relateVDO>();
    if (subfuncs == nullptr) base::log_error("related clips: the popup has no companion");
    if (!rvm) rvm = std::make_unique<Related_vdo_manager>();
}

void Show_relateVDO_manager::show_related_vod(const Record& target_listDataset) {
    if (!rvm) initialize();
    if (rootObj) rootObj->set_active(true);
    for (const auto& button : down_sharp_btns)
        if (button) button->set_active(false);

    // The query leaves its lists in rvm, so it has to run before the copy on the next line is
    // taken.
    rvm->get_related_vdo_byKeywords(target_listDataset, true);
    expression_related_list = rvm->expression_related_result;
    const Records series = rvm->get_vdo_sameSeriez(target_listDataset);

    // All three rows go, because the lower one may have been built from keywords or from the
    // latest uploads last time. Assets are released after that, when the old tiles no longer hold
    // them.
    destory_if_exist(seriesRelate_items);
    destory_if_exist(keywordRelate_items);
    destory_if_exist(latest_items);
    engine().release_unreferenced_assets();
    // The loops over the tiles just destroyed end with them.
    if (auto* culler = object().get<Scroll_OnOff_manager>()) culler->stop_all_routines();

    if (seriesRelate_oneItem_prefab) {
        seriesRelate_items =
            create_list_items(series, *seriesRelate_oneItem_prefab, target_listDataset);
        // Must be worked out before the lower row is built, since create_list_items overwrites
        // studied_tile_. Tile 3 of 12 gives 0.25. An index of 0 or more means the row has at least
        // one tile, so the divisor is not zero.
        current_index_ratio = studied_tile_ < 0
                                  ? 0.0f
                                  : static_cast<float>(studied_tile_) /
                                        static_cast<float>(seriesRelate_items->size());
        finish_tiles(*seriesRelate_items, series_extent.get(), scrollBar_seriesItems.get());
    }
    if (label_sharp_up && target_listDataset)
        label_sharp_up->set_text(kSeriesTitlePrefix + target_listDataset->zhongwen_mingzi);

    if (doWeHave_keyword_relatedList(expression_related_list)) {
        const int count = static_cast<int>(expression_related_list->size());
        // At least one list exists in this branch, so the clamp has a valid range. The index is
        // kept from the last keyword tap and may lie beyond the lists found now.
        target_keyword_index = std::clamp(target_keyword_index, 0, count - 1);
        if (keywordRelate_oneItem_prefab) {
            keywordRelate_items =
                create_list_items(get_listDataset_from_related_vdo_arraylist(
                                      expression_related_list, target_keyword_index),
                                  *keywordRelate_oneItem_prefab, target_listDataset);
            finish_tiles(*keywordRelate_items, keyword_extent.get(), scrollBar_keywordItems.get());
        }
        if (label_title_down)
            label_title_down->set_text(english() ? kKeywordTitle_eng : kKeywordTitle);
        Related_vdo_manager::set_intial_keywordBtns(down_sharp_btns, expression_related_list,
                                                    target_keyword_index);
    } else {
        if (keywordRelate_oneItem_prefab) {
            latest_items = create_list_items(rvm->get_latest_lists(kLatestCount),
                                             *keywordRelate_oneItem_prefab, target_listDataset);
            finish_tiles(*latest_items, keyword_extent.get(), scrollBar_keywordItems.get());
        }
        if (label_title_down)
            label_title_down->set_text(english() ? kLatestTitle_eng : kLatestTitle);
        for (const auto& button : down_sharp_btns)
            if (button) button->set_active(false);
        Related_vdo_manager::set_btn_latest_sharp(down_sharp_btns);
    }

    // Comes after finish_tiles, which puts the bar back to 0. A row of one or two tiles stays at
    // its start; a longer one opens near the studied clip.
    if (seriesRelate_items && seriesRelate_items->size() > 2 && scrollBar_seriesItems)
        scrollBar_seriesItems->set_value(current_index_ratio);
    if (scrollBar_keywordItems) scrollBar_keywordItems->set_value(0.0f);
    if (rootObj) rootObj->set_active(true);
}

// Sizes the scroll extent by the tiles really built: ten tiles at a gap of 465 give 4650. The
// culler loop is started for this row alone, so show_related_vod must have stopped the old loops
// before the first call.
void Show_relateVDO_manager::finish_tiles(Tiles& tiles, widgets::Sprite* extent,
                                          widgets::ScrollBar* bar) {
    if (extent != nullptr)
        extent->set_width(static_cast<int>(x_Gap * static_cast<float>(tiles.size())));
    if (bar != nullptr) bar->set_value(0.0f);
    if (auto* culler = object().get<Scroll_OnOff_manager>())
        culler->start_OnOff(tiles, false, Scroll_OnOff_manager::kRelatedRowsMinX,
                            Scroll_OnOff_manager::kRelatedRowsMaxX);
}

// Copies the template once for each usable record and leaves the template hidden. Null and faulty
// records are skipped without using up a position, so `a` is both the tile's index in the result
// and its place in the row: with a gap of 465 the third tile stands 930 to the right of the
// template.
Show_relateVDO_manager::Tiles Show_relateVDO_manager::create_list_items(
    const Records& in_listdatasets, engine::GameObject& template_obj,
    const Record& target_listDataset) {
    template_obj.set_active(true);
    const float origin = template_obj.local_position().x;
    const std::string studied = target_listDataset ? target_listDataset->common_fileName : "";
    Tiles tiles;
    int studied_at = -1;
    int a = 0;
    for (const auto& record : in_listdatasets) {
        if (record == nullptr || record->is_having_error) continue;
        engine::GameObject& tile =
            ObjectHelper::copy_obj(template_obj, fmt::format("item_{}", a + 1));
        ObjectHelper::set_local_x(tile, origin + x_Gap * static_cast<float>(a));
        tiles.push_back(tile.ref());
        auto* item = tile.get<Relate_oneItem_manager>();
        // A copy without an item component still keeps its place, so the count must go up here too
        // or later tiles would overlap it and studied_at would point at the wrong one.
        if (item == nullptr) {
            ++a;
            continue;
        }
        if (item->label_subtitle)
            item->label_subtitle->set_text(doubled_blanks(record->subtitle_chinese_withBlank));
        item->this_listDataset = record;
        const bool is_studied = record->common_fileName == studied;
        if (item->this_content_mark) item->this_content_mark->set_active(is_studied);
        if (is_studied) studied_at = a;
        if (a <= kEagerTiles) item->start_getThumb();
        ++a;
    }
    studied_tile_ = studied_at;
    if (studied_at >= 0) {
        // With the studied clip at 20 of 30 tiles this covers 17 to 23; at 1 of 3 the ends cut it
        // to 0 to 2. It needs the finished row, as the tiles after the studied one do not exist
        // while the loop above meets it.
        const int from = std::max(studied_at - kTilesAroundStudied, 0);
        const int to =
            std::min(studied_at + kTilesAroundStudied, static_cast<int>(tiles.size()) - 1);
        for (int i = from; i <= to; ++i)
            if (auto* item = tiles[static_cast<std::size_t>(i)]->get<Relate_oneItem_manager>())
                item->start_getThumb();
    }
    template_obj.set_active(false);
    return tiles;
}

// Leaves the optional empty, so a row that is not rebuilt afterwards reads as absent rather than
// as a list of dead tiles.
void Show_relateVDO_manager::destory_if_exist(std::optional<Tiles>& objs) {
    if (!objs) return;
    for (const auto& tile : *objs)
        if (tile) engine().destroy_immediate(*tile);
    objs.reset();
}

Show_relateVDO_manager::Records Show_relateVDO_manager::get_listDataset_from_related_vdo_arraylist(
    const std::optional<Results>& related_vdo_arraylist, int index) {
    if (!related_vdo_arraylist || related_vdo_arraylist->empty()) return {};
    // An index of 5 with three lists gives the last one, 2. The empty case has to return first,
    // because the clamp would otherwise get an upper bound of -1.
    const int last = static_cast<int>(related_vdo_arraylist->size()) - 1;
    return (*related_vdo_arraylist)[static_cast<std::size_t>(std::clamp(index, 0, last))]
        .result_arraylist;
}

bool Show_relateVDO_manager::doWeHave_keyword_relatedList(
    const std::optional<Results>& expression_related_list) {
    if (!expression_related_list) return false;
    return std::any_of(expression_related_list->begin(), expression_related_list->end(),
                       [](const auto& result) { return result.result_arraylist.size() > 1; });
}

// The button's position in down_sharp_btns is used as the index of the keyword list, so both must
// keep the same order. A tap on the selected button returns early and spares a full rebuild. The
// rebuild takes its clip from vesk_Statics::toStudy_listDataSet, not from the record first passed
// to show_related_vod.
void Show_relateVDO_manager::onClick_keyword() {
    engine::GameObject* tapped = widgets::message_sender();
    if (tapped == nullptr) return;
    const auto found = std::find_if(down_sharp_btns.begin(), down_sharp_btns.end(),
                                    [tapped](const auto& b) { return b.get() == tapped; });
    if (found == down_sharp_btns.end()) {
        base::log_warning(fmt::format("related clips: {} is no keyword button", tapped->name()));
        return;
    }
    if (is_selected(*tapped)) return;
    const int index = static_cast<int>(found - down_sharp_btns.begin());
    base::log_debug(fmt::format("target index: {}", index));
    target_keyword_index = index;
    show_related_vod(vesk_Statics::toStudy_listDataSet);
    if (scrollBar_keywordItems) scrollBar_keywordItems->set_value(0.0f);
}

// The tile is expected exactly two levels above the button; a template with another depth makes
// this return null or search the wrong object.
Record Show_relateVDO_manager::record_of_tapped(engine::GameObject& button) {
    engine::GameObject* parent = button.parent();
    engine::GameObject* tile = parent != nullptr ? parent->parent() : nullptr;
    if (tile == nullptr) return nullptr;
    if (const auto* loader = tile->get<vesk__OneThumb_downloadManager>())
        if (loader->saved_this_listDataset) return loader->saved_this_listDataset;
    const auto* item = tile->get<Relate_oneItem_manager>();
    return item != nullptr ? item->this_listDataset : nullptr;
}

void Show_relateVDO_manager::onClick_thumb() {
    engine::GameObject* tapped = widgets::message_sender();
    if (tapped == nullptr) return;
    if (is_handing_off_) {
        base::log_info("related clips: a clip is being opened; the tap waits for nothing");
        return;
    }
    Record record = record_of_tapped(*tapped);
    if (record == nullptr) {
        base::log_warning(fmt::format("related clips: {} belongs to no tile", tapped->name()));
        return;
    }
    // Set only once a record is found, so a stray tap does not block later ones, and before the
    // routine starts, because the routine clears it through give_up.
    is_handing_off_ = true;
    start_routine(IEnum_onClick_thumb(std::move(record)));
}

// Takes the record by value so that the coroutine owns it across its waits. On success the flag
// and the loading cover stay on while the scene changes; otherwise give_up resets both.
engine::Routine Show_relateVDO_manager::IEnum_onClick_thumb(Record record) {
    if (loadingObj) loadingObj->set_active(true);
    if (subfuncs == nullptr) initialize();
    if (subfuncs == nullptr) {
        give_up();
        co_return;
    }
    bool usable = subfuncs->is_wuxFile_noProblem(*record);
    if (!usable) {
        // Cleared before each download so that a success left from an earlier one cannot count for
        // this record. A finished download is not enough either: the file must also pass the same
        // check as a cached one.
        subfuncs->is_success_download_contentFile = false;
        co_await subfuncs->IEnum_download_contentFile(record);
        usable =
            subfuncs->is_success_download_contentFile && subfuncs->is_wuxFile_noProblem(*record);
    }
    if (usable) {
        subfuncs->goto_studyScene(record);
        co_return;
    }
    co_await engine::next_frame();
    // `before` is the count without this failure: the tenth failure sees 9, which meets 10 - 1 and
    // ends the tries. Nothing here sets the count back, so it adds up over different clips.
    const int before = download_failed_count++;
    base::log_warning(fmt::format("related clips: {} could not be opened ({} failures)",
                                  record->common_fileName, download_failed_count));
    if (before >= kMaxDownloadFailures - 1) {
        give_up();
        co_return;
    }
    co_await engine::next_frame();
    // A fresh routine takes over the record and this one ends. The frame waits before it keep
    // repeated failures from running within a single frame, and is_handing_off_ stays set in
    // between.
    start_routine(IEnum_onClick_thumb(std::move(record)));
}

// The cover and the flag are reset before the popup is looked up, so tiles can be tapped again
// even when there is no popup. The popup's button sends "unshow" to the popup itself, so the
// related clips stay open behind it.
void Show_relateVDO_manager::give_up() {
    if (loadingObj) loadingObj->set_active(false);
    is_handing_off_ = false;
    auto* popup = OneBtn_popupManager::find_in(engine());
    if (popup == nullptr) {
        base::log_warning("related clips: no popup to say that the clip could not be opened");
        return;
    }
    popup->show(english() ? kGaveUpText_eng : kGaveUpText, &popup->object(), "unshow",
                vesk_ContentManager::kPopupFontSize, vesk_ContentManager::kPopupScale);
}

// Destroying its own object must stay the last step, as this component goes with it.
void Show_relateVDO_manager::onClick_unshow() {
    engine().release_unreferenced_assets();
    engine().destroy_immediate(object());
}
