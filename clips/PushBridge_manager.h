#pragma once
// The clip main scene's entry for a pushed-sentence card: on "1_Push_bridge_manager", it finds
// the notified clip in the scene's catalogue and starts the scene's own hand-off to the study
// (not as today's clip). It starts nothing when the catalogue is not there or lacks the clip.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class SceneManager_vesk_main;

class PushBridge_manager : public engine::Component {
  public:
    static constexpr const char* kObjectName = "1_Push_bridge_manager";

    // Set in the scene.
    engine::Ref<SceneManager_vesk_main> sceneManager;

    // The first record of vesk_Statics::total_listDataSet whose content key is `content_key`
    // goes to the study; false (nothing started) without the catalogue, the record or the
    // scene's controller. `card` is the card that asked.
    bool go_study(const std::string& content_key, engine::GameObject& card);
};
