/*
 * Reloads the study scene when playback does not follow the first buffering in time, and gives up
 * with a popup after repeated tries. The two event handlers and IEnum_watch meet in
 * is_called_play, which the watch polls each frame. The reload count and mark are kept in
 * vesk_Statics so that they outlast the scene, where take_reload_mark picks them up.
 */
#include "clips/VDO_errorKeeper_manager.h"

#include <utility>

#include "clips/vesk_ContentManager.h"
#include "core/OneBtn_popupManager.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

VDO_errorKeeper_manager::VDO_errorKeeper_manager() {
    expose("case1_call_initial_buffering_100",
           &VDO_errorKeeper_manager::case1_call_initial_buffering_100);
    expose("case1_called_prepared", &VDO_errorKeeper_manager::case1_called_prepared);
    expose("restart_studyScene", &VDO_errorKeeper_manager::restart_studyScene);
}

void VDO_errorKeeper_manager::case1_call_initial_buffering_100() {
    // A repeated event would otherwise start a second watch beside the first.
    if (is_checked_a) return;
    is_checked_a = true;
    start_routine(IEnum_watch());
}

void VDO_errorKeeper_manager::case1_called_prepared() {
    if (is_checked_b) return;
    // If this event comes first, a watch started later ends on its first check.
    is_called_play = true;
    is_checked_b = true;
}

engine::Routine VDO_errorKeeper_manager::IEnum_watch() {
    double watched = 0.0;
    for (;;) {
        co_await engine::next_frame();
        // Tested before the time is added, so playback that has begun wins over the limit. With
        // frames of 0.25 s the sum passes 0.7 on the third, at 0.75.
        if (is_called_play) co_return;
        watched += engine().time().unscaled_delta();
        if (watched > kWatchSeconds) break;
    }
    base::log_warning("100% error, restart!---------------------");
    restart_studyScene();
}

void VDO_errorKeeper_manager::restart_studyScene() {
    // Counts 0 and 1 reload and become 1 and 2; at 2 the popup comes instead and the count stays.
    if (vesk_Statics::vdo_watchdog_reload_count >= kMaxReloads) {
        base::log_warning("the video does not play: no more reloads");
        auto* popup = OneBtn_popupManager::find_in(engine());
        const bool english = vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
        if (popup != nullptr)
            popup->show_and_restart(english ? vesk_ContentManager::kNotStartedText_eng
                                            : vesk_ContentManager::kNotStartedText,
                                    vesk_ContentManager::kPopupFontSize,
                                    vesk_ContentManager::kPopupScale);
        else
            base::log_error("the video does not play and there is no popup to say so");
        return;
    }
    ++vesk_Statics::vdo_watchdog_reload_count;
    vesk_Statics::is_reloaded_by_vdo_watchdog = true;
    base::log_warning("restart!!!-------------------------------------------");
    engine().release_unreferenced_assets();
    engine().load_scene(engine().active_scene_name());
}

bool VDO_errorKeeper_manager::take_reload_mark() {
    // Reading also clears the mark, so call this once per load: a second call would find no mark
    // and reset the count.
    const bool marked = std::exchange(vesk_Statics::is_reloaded_by_vdo_watchdog, false);
    if (!marked) vesk_Statics::vdo_watchdog_reload_count = 0;
    return marked;
}
