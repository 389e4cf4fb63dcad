/*
 * Drives the search bar with two routines that share one busy flag. One button opens a closed bar
 * and searches from an open one, with mode choosing between the two. operate_serach leaves its
 * results in a static because the scene is loaded again afterwards.
 */
#include "adverts/SearchObj_manager.h"

#include <string>

#include <fmt/format.h>

#include "core/ListDataSet.h"
#include "core/OneBtn_popupManager.h"
#include "core/Pelto_Statics.h"
#include "core/TweenShortcuts.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"

namespace {

constexpr auto kEase = TweenShortcuts::EaseKind::ease_in_out_sine;

}  // namespace

SearchObj_manager::SearchObj_manager() {
    expose_routine("IEnum_onclick_show", &SearchObj_manager::IEnum_onclick_show);
    expose_routine("IEnum_onclick_unshow", &SearchObj_manager::IEnum_onclick_unshow);
}

engine::Routine SearchObj_manager::IEnum_onclick_show() {
    if (is_operating) co_return;
    is_operating = true;
    if (mode == MODE::READY) {
        mode = MODE::SHOWING;
        slide(kOpenX, kCloseOpenX, kCloseOpenY);
    } else if (operate_serach()) {
        Pelto_Statics::is_restart_scene_by_searching = true;
        engine().release_unreferenced_assets();
        engine().load_scene(engine().active_scene_name());
        // The scene goes; taps stay ignored until it does.
        co_return;
    }
    // The 0.61 s pause outlasts the 0.6 s slide, so the flag drops only when the movement is over.
    // A search that found nothing waits here as well.
    co_await engine::wait_seconds(kBusySeconds);
    is_operating = false;
}

engine::Routine SearchObj_manager::IEnum_onclick_unshow() {
    if (is_operating) co_return;
    mode = MODE::READY;
    is_operating = true;
    slide(kClosedX, kCloseClosedX, kCloseClosedY);
    co_await engine::wait_seconds(kBusySeconds);
    // Cleared after the slide, so the typed text does not vanish while the bar is still moving.
    if (input_index) input_index->set_value("");
    is_operating = false;
}

bool SearchObj_manager::operate_serach() {
    const std::string query =
        base::lower_latin(base::trim(input_index ? input_index->value() : std::string()));
    std::vector<Pelto_Statics::Record> found;
    // The empty query is kept out because find("") matches every subtitle. Otherwise both sides
    // are lowered alike: a typed " Milk " becomes "milk" and matches a subtitle holding "MILK".
    if (!query.empty() && Pelto_Statics::listDataSet_raw)
        for (const Pelto_Statics::Record& record : *Pelto_Statics::listDataSet_raw)
            if (record &&
                base::lower_latin(record->content_subtitle).find(query) != std::string::npos)
                found.push_back(record);
    base::log_debug(fmt::format("search found {}", found.size()));
    if (found.empty()) {
        base::log_debug("cant find anything !");
        engine::GameObject* popup = engine().find(kPopupName);
        if (auto* manager = popup ? popup->get<OneBtn_popupManager>() : nullptr)
            manager->show(kNotFound, kNotFoundFontSize, kNotFoundScale);
        else
            base::log_warning("the list has no one-button popup");
        return false;
    }
    // Reached only on a find, so a failed search leaves earlier results untouched.
    Pelto_Statics::searched_listDataset = std::move(found);
    return true;
}

void SearchObj_manager::slide(float bar_x, float close_x, float close_y) {
    TweenShortcuts::Move_local_x(object(), bar_x, kSlideSeconds, kEase);
    if (!btnClose) return;
    TweenShortcuts::Move_local_x(*btnClose, close_x, kSlideSeconds, kEase);
    TweenShortcuts::Move_local_y(*btnClose, close_y, kSlideSeconds, kEase);
}
