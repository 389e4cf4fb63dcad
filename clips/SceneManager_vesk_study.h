#pragma once
// The controller of the clip study scene "2_Study_vesk", on "0_SceneManager", with its companion
// SubFuncs_vesk_study on the same object. Around the player controller (vesk_ContentManager on
// "1_ContentsManager") it sets the scene up from the clip of vesk_Statics::toStudy_listDataSet:
// before the first frame the study file is read in full, the related-clips button is shown only
// for a clip with others in its series, the screen takes the clip's placement, the stream player
// opens the clip's link, the study history gets the clip and the platform's buttons show. Over
// its first three frames it hands the sections to the player, starts the section of a pushed
// sentence or of today's clip, shows the heart and starts the fallback-player poll.
//
// A clip whose study file does not read is not studied: the cached file is deleted, the player
// is left out of service (nothing plays, is watched or reported), nothing is recorded, and
// "oneBtn_popup" says the lesson could not be opened; its button leaves as Back does. History
// and favourites are written only for a file that was read; a load that the player watchdog made
// adds no history entry.
//
// The stream player's failure raises vesk_Statics::is_youtube_error (after fetching the
// fallback-video list once, when the run has none), which the fallback poll turns into the
// fallback file player. Leaving (Back, the back button, the popups' way back) goes through
// "after_study_vesk". Back closes the related-clips popup first when it is open.
//
// Operations that buttons, popups and the player may name: "go_out", "onClick_like",
// "onClick_show_relateVDO" (a routine), "make_vdo_stop" (a routine), "pause_if_vdoPlaying",
// "load_like_this", "backup_player_become_ready", "stream_player_failed".
#include <memory>
#include <vector>

#include "clips/vesk_ContentManager.h"
#include "core/studyfile/Section_DBs.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/http/Pending.h"
#include "platform/video/FilePlayer.h"
#include "platform/video/StreamPlayer.h"
#include "platform/widgets/Texture.h"

class SubFuncs_vesk_study;
class Show_relateVDO_manager;

class SceneManager_vesk_study : public engine::Component {
  public:
    static constexpr const char* kTransitSceneName = "after_study_vesk";
    // The fallback poll looks every kFallbackPollSeconds, its started-check every
    // kFallbackStartPollSeconds; the fallback player has started past kFallbackStartedMs.
    static constexpr double kFallbackPollSeconds = 0.1;
    static constexpr double kFallbackStartPollSeconds = 0.05;
    static constexpr std::int64_t kFallbackStartedMs = 1;
    // The pause holder pauses the video this often while the related-clips popup is open.
    static constexpr double kPauseHoldSeconds = 0.1;
    static constexpr const char* kUnreadableText =
        "강의를 열지 못했습니다.\n목록으로 돌아가\n다시 시도해 주세요.";
    static constexpr const char* kUnreadableText_eng =
        "This lesson could not be opened.\nPlease go back\nand try again.";

    // ---- set in the scene ----
    engine::Ref<vesk_ContentManager> contentManager;
    engine::ObjectRef btn_like;
    engine::ObjectRef btn_like_ios;
    engine::Ref<video::StreamPlayer> utube_player;
    engine::ObjectRef btn_update_screenTransform;
    engine::Ref<widgets::Texture> screenObj;
    engine::ObjectRef play_pause_btn;
    engine::Template Show_relateVDO_manager_objPrefab;
    engine::ObjectRef show_relateVDO_btn;
    engine::ObjectRef btn_goOut;
    engine::ObjectRef btn_word_to_clipboard;
    engine::Ref<video::FilePlayer> backup_medaiPlayer;
    engine::ObjectRef mini_wordBtns_root;
    engine::ObjectRef btn_Yotube;
    // Set in the scene: Back leaves the study. A scene whose own keys decide where Back goes
    // (the presenter) turns it off.
    bool listens_to_back_key = true;

    SceneManager_vesk_study();

    void go_out();
    // The favourite button's handler (the tapped button).
    void onClick_like(engine::GameObject* btnObj);
    engine::Routine onClick_show_relateVDO();
    engine::Routine make_vdo_stop();
    void pause_if_vdoPlaying();
    void load_like_this();
    void backup_player_become_ready();
    // Bound to the stream player's error event.
    void stream_player_failed();

    // For the tests and the popup.
    const std::shared_ptr<const vesk_ContentManager::Sections>& sections() const {
        return sectionDBs;
    }
    bool is_study_file_read() const { return is_read_; }
    Show_relateVDO_manager* related_popup() const;

  protected:
    void on_create() override;
    void on_start() override;
    void on_frame() override;

  private:
    engine::Routine IEnum_start();
    engine::Routine IEnum_fallback_poll();
    engine::Routine IEnum_fetch_backup_list();
    // The study file of the clip in full, or nothing (logged) when it does not read.
    bool read_study_file();
    void refuse_unreadable_clip();
    engine::GameObject* platform_like_button() const;
    void onClick_like_message();

    SubFuncs_vesk_study* subFuncs = nullptr;
    std::shared_ptr<const vesk_ContentManager::Sections> sectionDBs;
    engine::Ref<Show_relateVDO_manager> show_relateVDO_manager;
    bool is_read_ = false;
    bool is_leaving_ = false;
    bool is_fetching_backup_list_ = false;
    http::Pending backup_list_request_;
};
