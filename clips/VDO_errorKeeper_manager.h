#pragma once
// The player watchdog of the clip study scene, bound to the stream player's events: once the
// player reports its first pictures decoded (case1_call_initial_buffering_100) it sums the frames'
// real durations until playback begins (case1_called_prepared); past kWatchSeconds without it, the
// scene is loaded again. A clip is reloaded so at most kMaxReloads times in a row; the next time
// "oneBtn_popup" says the video could not be played, and its button leads out of the study. A
// reload it makes is marked, so the new scene neither records the clip in the history again nor
// counts its reloads from zero (take_reload_mark). Each entry acts once per scene load.
//
// Operations the player's events name: "case1_call_initial_buffering_100",
// "case1_called_prepared", "restart_studyScene".
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class VDO_errorKeeper_manager : public engine::Component {
  public:
    static constexpr double kWatchSeconds = 0.7;
    static constexpr int kMaxReloads = 2;

    bool is_called_play = false;
    bool is_checked_a = false;
    bool is_checked_b = false;

    VDO_errorKeeper_manager();

    void case1_call_initial_buffering_100();
    void case1_called_prepared();
    void restart_studyScene();

    // Called when a study scene is set up: whether the watchdog made this load (the mark is
    // cleared); a load it did not make starts the clip's reload count afresh.
    static bool take_reload_mark();

  private:
    engine::Routine IEnum_watch();
};
