#pragma once
// The one way the clip study reads and sets the play position (seconds), and reaches the player
// that plays the clip: the fallback file player while vesk_Statics::is_backupVDOs_onOurServer_mode
// is set (its positions are whole milliseconds: seconds x 1000 when seeking, milliseconds / 1000
// when reading), else the stream player. A missing player reads 0 and ignores seeks. No state.
#include "platform/video/VideoPlayer.h"

class vesk_ContentManager;

class universe_vdo_time_manager {
  public:
    static double get_vdo_time(const vesk_ContentManager& cm);
    static void set_vdo_time(const vesk_ContentManager& cm, double seconds);
    // The player in use, or null when the scene has none.
    static video::VideoPlayer* player(const vesk_ContentManager& cm);
};
