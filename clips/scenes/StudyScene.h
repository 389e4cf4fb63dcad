#pragma once
// The clip study scene "2_Study_vesk": the video at the top with its loading cover, repeat
// marker and effect toasts; the top bar (back, section label, favourite hearts, speed, link to
// the video platform, related clips); the control row (repeat, previous, play/pause, next,
// captions); the caption; the study tabs and their four panels with the pronunciation cell
// template; the meaning over the pronunciation grid; the message toasts and the one-button
// popup. "1_ContentsManager" carries the player controller, its companion and the display
// updater, with every field set; "0_SceneManager" is the scene controller's object. Objects the
// code reaches through a field are named after the field, buttons after the operation they call.
//
// build_study_objects lays the screen out with the player controller (what the player's own
// tests drive); build_study adds the scene's controller SceneManager_vesk_study with its
// companion on "0_SceneManager", every field set, the related-clips popup's template, and the
// player watchdog VDO_errorKeeper_manager on the stream player's object ("utube_player"). The
// stream player's events call: `link_resolved` the controller's "player_url_ready", `started` its
// "player_started" and the watchdog's "case1_called_prepared", `initial_buffering_done` the
// watchdog's "case1_call_initial_buffering_100", `error` the scene controller's
// "stream_player_failed"; the fallback player's `prepared` calls "backup_player_become_ready". Both
// return what they made, so tests can reach the parts without looking them up.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/video/FilePlayer.h"
#include "platform/video/StreamPlayer.h"
#include "platform/widgets/Texture.h"

namespace engine {
class Engine;
}

class vesk_ContentManager;
class vesk_Content_UI_updator;
class SubFuncs_veskContentManager;
class SceneManager_vesk_study;
class VDO_errorKeeper_manager;

namespace clip_scenes {

inline constexpr const char* kStudySceneName = "2_Study_vesk";
inline constexpr const char* kSceneControllerName = "0_SceneManager";
inline constexpr const char* kContentsManagerName = "1_ContentsManager";
// The stream player's object in the study; scenes built on the study may name it otherwise.
inline constexpr const char* kStreamPlayerName = "utube_player";

struct StudyScene {
    engine::GameObject* ui_root = nullptr;
    engine::GameObject* scene_manager = nullptr;     // "0_SceneManager"
    engine::GameObject* contents_manager = nullptr;  // "1_ContentsManager"
    vesk_ContentManager* content_manager = nullptr;
    SubFuncs_veskContentManager* sub_funcs = nullptr;
    vesk_Content_UI_updator* ui_updator = nullptr;
    video::StreamPlayer* utube_player = nullptr;
    video::FilePlayer* backup_player = nullptr;
    widgets::Texture* screenObj = nullptr;
    engine::GameObject* play_pause_btn = nullptr;  // "ButtonPlay"
    engine::GameObject* btn_like = nullptr;
    engine::GameObject* btn_like_ios = nullptr;
    engine::GameObject* btn_goOut = nullptr;
    engine::GameObject* btn_word_to_clipboard = nullptr;
    engine::GameObject* btn_Yotube = nullptr;
    engine::GameObject* btn_update_screenTransform = nullptr;
    engine::GameObject* show_relateVDO_btn = nullptr;
    engine::GameObject* mini_wordBtns_root = nullptr;
    // Made by build_study.
    SceneManager_vesk_study* scene_controller = nullptr;
    VDO_errorKeeper_manager* watchdog = nullptr;
};

StudyScene build_study_objects(engine::Engine& engine,
                               const std::string& player_object = kStreamPlayerName);
StudyScene build_study(engine::Engine& engine,
                       const std::string& player_object = kStreamPlayerName);
void build_study_scene(engine::Engine& engine);

// Registers "2_Study_vesk", the transit scene "after_study_vesk" and the list "1_List_vesk".
void register_clip_scenes(engine::Engine& engine);

}  // namespace clip_scenes
