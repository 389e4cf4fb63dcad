#pragma once
// The clip presenter "2_Study_vesk_pc (youtube_maker)": the clip study as build_study makes it
// (the player on "1_ContentsManager", the stream player on "2_YoutubePlayer", the scene
// controller on "0_SceneManager"), whose keys the presenter takes over (Back and R act only
// through the presenter), under a layer that leaves only the video showing and adds the
// presenter's parts: the large caption row "fayin_manager" below the video, the lower panel
// ("down_white_bg" with "contentRoot", "label_shuoming" and "label_yisi"), the dimming cover
// "dimd_obj", the panel tab "shuomingTap_onScreen", the error label "label_error_msg" and the
// countdown "timeShowing_manager". The study's repeat marker is the presenter's repeat mark;
// the study's swipes and their one-time guide are left out. YoutubeMaker_manager and
// YoutubeMaker_subfuns sit on "0_YoutubeMaker". The video's loading cover is the presenter's
// too. Returns what it made, so tests can reach the parts.
#include "clips/scenes/StudyScene.h"

namespace engine {
class Engine;
}

class YoutubeMaker_manager;
class YoutubeMaker_subfuns;
class TimeShowing_obj_manager;
class Youtube_fayin_manager;

namespace authoring_scenes {

inline constexpr const char* kPresenterObjectName = "0_YoutubeMaker";
inline constexpr const char* kPresenterPlayerName = "2_YoutubePlayer";

struct PresenterScene {
    clip_scenes::StudyScene study;
    YoutubeMaker_manager* manager = nullptr;
    YoutubeMaker_subfuns* subfuns = nullptr;
    TimeShowing_obj_manager* countdown = nullptr;
    Youtube_fayin_manager* row = nullptr;
};

PresenterScene build_clip_presenter(engine::Engine& engine);
void build_clip_presenter_scene(engine::Engine& engine);

}  // namespace authoring_scenes
