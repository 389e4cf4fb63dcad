/*
 * Looks up the pushed content key in the catalogue one record at a time and starts the study
 * routine on the scene manager, not on this component.
 */
#include "clips/PushBridge_manager.h"

#include <fmt/format.h>

#include "clips/SceneManager_vesk_main.h"
#include "clips/vesk_ListDataSet.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"

bool PushBridge_manager::go_study(const std::string& content_key, engine::GameObject& card) {
    const auto& records = vesk_Statics::total_listDataSet;
    if (!records || !sceneManager) return false;
    for (const auto& record : *records) {
        // Null records are skipped before their key is read; a later duplicate key is never
        // reached.
        if (!record || record->common_fileName != content_key) continue;
        base::log_info(fmt::format("pushed card {}: to the study of {}", card.name(), content_key));
        sceneManager->start_routine(sceneManager->IEnum_gotoStudy(record, false));
        return true;
    }
    base::log_warning(fmt::format("pushed card: the clip catalogue has no {}", content_key));
    return false;
}
