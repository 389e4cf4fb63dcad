#pragma once
// The controller of the playability check "check_playwell": one clip per scene load. A run (test
// clips that should play, or published clips that may have stopped playing) takes the record at
// vesk_Statics::checking_index, gives its link to the stream player and reloads the scene for the
// next record; everything that outlives a load is in vesk_Statics. A single link can be played
// by hand. The range is inclusive and clamped: the start is at least 0 and may not pass the end.
//
// A try fails on the player's error event or when the link has not started within
// kStartWatchdogSeconds of real time; a failed try plays the link again after
// kRetryPauseSeconds, and more than kMaxFailedTries failed tries record the clip as failing and
// move on. A record that cannot be played at all (error record, raw subtitle that does not split,
// no link) is recorded as failing at once. Each new link starts with no failed tries. Leaving
// (close button, Back) ends a run and returns to the clip main scene.
#include <string>
#include <string_view>

#include "authoring/SubFunc_check_playWell.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/video/StreamPlayer.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextInput.h"

class SceneManager_check_playWell : public engine::Component {
  public:
    static constexpr std::string_view kStartPref = "last_check_url_start_index";
    static constexpr std::string_view kEndPref = "last_check_url_end_index";
    static constexpr int kDefaultStart = 0;
    static constexpr int kDefaultEnd = 100;
    static constexpr int kMaxFailedTries = 2;
    static constexpr double kStartWatchdogSeconds = 15.0;
    static constexpr double kRetryPauseSeconds = 1.0;
    static constexpr std::string_view kBackScene = "0_Main_vesk";
    static constexpr std::string_view kFailingMark =
        "here!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";

    // Set in the scene, in this order.
    engine::Ref<widgets::TextInput> input_url;
    engine::Ref<widgets::TextInput> input_startIndex;
    engine::Ref<widgets::TextInput> input_endIndex;
    engine::Ref<video::StreamPlayer> utubePlayer;
    engine::Ref<widgets::Label> label_errorCount;
    engine::Ref<widgets::Label> label_progress;
    engine::Ref<widgets::Label> label_urlError_count;
    engine::ObjectRef get_errorResult_btn;
    engine::ObjectRef get_goodResult_btn;
    engine::ObjectRef db_updator_objs;
    // Where the composed result texts show (they also go to the clipboard).
    engine::Ref<widgets::Label> label_result;

    SceneManager_check_playWell();

    void onClick_url_test();
    void onClick_check_goodVDO_from_testContent();
    void onClick_check_wrongVDO_from_normalContent();
    void onClick_open_updator();
    void onClick_cantPlay_list();
    void onClick_getClipboard_good_list();
    void onClick_getClipboard_error_list();
    void onClick_x();
    void restart_scene();
    void vdo_url_ready();
    void started_vdo();
    void error_vdo();

    // Every record's file code followed by ",".
    static std::string get_all_list(const SubFunc_check_playWell::Records& records);
    // The texts the result buttons compose.
    static std::string good_list_text();
    static std::string error_list_text();

    const std::shared_ptr<vesk_ListDataSet>& current() const { return current_listDataset; }

  protected:
    void on_start() override;
    void on_frame() override;

  private:
    void start_run(vesk_Statics::PLAYWELL_CHECK_MODE mode);
    void end_run(bool is_test);
    void take_next();
    void play(std::string link);
    void failed_try(std::string_view why);
    void record_failing();
    void move_on();
    void show_result(const std::string& text);
    engine::Routine IEnum_watch_start();
    engine::Routine IEnum_retry();

    SubFunc_check_playWell* subFuncs = nullptr;
    std::shared_ptr<vesk_ListDataSet> current_listDataset;
    bool is_movie_operate_well = false;
    std::string link_;
    // Set once this load has decided (reload asked, or the try given up): later events do nothing.
    bool settled_ = false;
    bool started_ = false;
    engine::RoutineId watchdog_ = 0;
};
