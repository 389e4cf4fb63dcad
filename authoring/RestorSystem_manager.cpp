/*
 * Drives the two steps of the list builder: load the content list, then build the backup list from
 * it. The companion component does the work and leaves a result or a failure text, which this
 * class shows. `busy_` keeps the two routines from overlapping, and `has_loaded_` keeps the second
 * step shut until a load has succeeded.
 */
#include "authoring/RestorSystem_manager.h"

#include <fmt/format.h>

#include "clips/vesk_ListDataSet.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Sprite.h"

namespace {

constexpr float kOffAlpha = 0.4f;

}  // namespace

RestorSystem_manager::RestorSystem_manager() {
    expose_routine("IEnum_onClick_load_contentsList",
                   &RestorSystem_manager::IEnum_onClick_load_contentsList);
    expose_routine("IEnum_onClick_make_backup_list",
                   &RestorSystem_manager::IEnum_onClick_make_backup_list);
    expose("onClick_x", &RestorSystem_manager::onClick_x);
}

// The build button starts disabled, since there is no list to build from yet.
void RestorSystem_manager::on_start() {
    subFuncs = object().get<RestorSystem_subfuncs>();
    if (!subFuncs) base::log_error("the list builder has no RestorSystem_subfuncs beside it");
    set_build_enabled(false);
    show("먼저 컨텐츠 리스트를 불러오세요.");
}

void RestorSystem_manager::on_frame() {
    if (engine().input().take_back_key()) onClick_x();
}

// Sets the guard and the loading overlay together. Each routine must reach set_busy(false) once it
// has set it, or both buttons stay dead.
void RestorSystem_manager::set_busy(bool busy) {
    busy_ = busy;
    if (engine::GameObject* o = loadingObj.get()) o->set_active(busy);
}

// The collider and the look are changed separately, and a button lacking either part still gets
// the other.
void RestorSystem_manager::set_build_enabled(bool on) {
    engine::GameObject* button = btn_make_backup_list.get();
    if (button == nullptr) return;
    if (auto* collider = button->get<widgets::BoxCollider>()) collider->set_enabled(on);
    if (auto* sprite = button->get<widgets::Sprite>()) sprite->set_alpha(on ? 1.0f : kOffAlpha);
}

void RestorSystem_manager::show(const std::string& text) {
    if (label_result) label_result->set_text(text);
}

engine::Routine RestorSystem_manager::IEnum_onClick_load_contentsList() {
    if (busy_ || !subFuncs) co_return;
    set_busy(true);
    co_await subFuncs->IEnum_load_contentsList();
    std::string text;
    if (subFuncs->downloaded_listDataSets) {
        // Kept as this class's own list, so a later load that fails leaves it usable. An empty
        // list also counts as loaded.
        listDataset = *subFuncs->downloaded_listDataSets;
        has_loaded_ = true;
        base::log_info(fmt::format("records: {}", listDataset.size()));
        std::size_t errors = 0;
        for (const auto& record : listDataset)
            if (record->is_having_error) ++errors;
        // The count includes unreadable records: ten records with two errors show 10, then a note
        // about the 2.
        text = fmt::format("{}{}", kLoaded, listDataset.size());
        if (errors > 0) text += fmt::format(" (읽을 수 없는 {}개는 빼고 만듭니다)", errors);
    } else {
        text = subFuncs->failure;
        if (has_loaded_)
            text += fmt::format("\n지난번에 불러온 {}개로 만들 수 있습니다.", listDataset.size());
    }
    // Follows `has_loaded_`, not the outcome of this load, so after a failed reload the button
    // stays on with the earlier list.
    set_build_enabled(has_loaded_);
    co_await engine::next_frame();
    set_busy(false);
    show(text);
}

engine::Routine RestorSystem_manager::IEnum_onClick_make_backup_list() {
    if (busy_ || !subFuncs) co_return;
    // Guards the routine itself, as it can be started by name without the button.
    if (!has_loaded_) {
        show("먼저 컨텐츠 리스트를 불러오세요.");
        co_return;
    }
    set_busy(true);
    co_await subFuncs->IEnum_make_backup_movie_list(listDataset);
    // An empty failure text is the sign of success, so a failure takes precedence over any result
    // text.
    show(subFuncs->failure.empty() ? subFuncs->result_Str : subFuncs->failure);
    co_await engine::next_frame();
    set_busy(false);
}

void RestorSystem_manager::onClick_x() {
    ToolScenes::open(engine(), kHubScene);
}
