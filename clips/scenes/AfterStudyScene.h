#pragma once
// The transit scene "after_study_vesk" that every clip study leaves through: the study screen's
// background with a spinner for the half second it lasts, and "0_SceneManager" carrying
// AfterStudyVesk_manager, which moves on to the scene the study was opened from.
namespace engine {
class Engine;
}

namespace clip_scenes {

inline constexpr const char* kAfterStudySceneName = "after_study_vesk";

void build_after_study(engine::Engine& engine);

}  // namespace clip_scenes
