/*
 * Picks one of the controller's two players by the mode flag, afresh on each call, so a change of
 * mode takes effect at the next read or seek.
 */
#include "clips/universe_vdo_time_manager.h"

#include "clips/SubFuncs_veskContentManager.h"
#include "clips/vesk_ContentManager.h"
#include "core/vesk_Statics.h"

double universe_vdo_time_manager::get_vdo_time(const vesk_ContentManager& cm) {
    if (vesk_Statics::is_backupVDOs_onOurServer_mode) {
        // No fallback to the stream player here: the mode alone decides.
        if (!cm.backup_player) return 0.0;
        return SubFuncs_veskContentManager::millSec_to_sec(cm.backup_player->position_ms());
    }
    return cm.utube_player ? cm.utube_player->position() : 0.0;
}

void universe_vdo_time_manager::set_vdo_time(const vesk_ContentManager& cm, double seconds) {
    if (vesk_Statics::is_backupVDOs_onOurServer_mode) {
        if (cm.backup_player)
            cm.backup_player->seek_ms(SubFuncs_veskContentManager::sec_to_millSec(seconds));
        // Leaves even when the file player is missing, so the stream player is not moved instead.
        return;
    }
    if (cm.utube_player) cm.utube_player->seek(seconds);
}

video::VideoPlayer* universe_vdo_time_manager::player(const vesk_ContentManager& cm) {
    if (vesk_Statics::is_backupVDOs_onOurServer_mode) return cm.backup_player.get();
    return cm.utube_player.get();
}
