#pragma once
// A test-only stand-in for the clip main scene's hand-off to "2_Study_vesk", until that scene
// hands clips over: the scene "clip_study_entry" sets the folders as the selector does, downloads
// the clip content list from the makers' server, makes sure the study file of one clip is in the
// cache (the file code in the preference "study_entry_clip", "hls03" when unset) and shows the
// card "go_study". A tap hands the clip over as a card does (the clip to study, the scene to come
// back to: this one, no today flag) and loads the study scene. What went wrong shows in
// "entry_status".
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/http/Pending.h"
#include "platform/widgets/Label.h"

class vesk_ListDataSet;

namespace clip_study_entry {

inline constexpr const char* kSceneName = "clip_study_entry";
inline constexpr const char* kClipPref = "study_entry_clip";
inline constexpr const char* kDefaultClip = "hls03";

class ClipStudyEntry : public engine::Component {
  public:
    engine::Ref<widgets::Label> status;
    engine::ObjectRef go_study;

    ClipStudyEntry();

    void onClick_go_study();
    // The clip the card hands over, once the list and its study file are in.
    const std::shared_ptr<vesk_ListDataSet>& chosen() const { return chosen_; }

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_prepare();
    void say(const std::string& text);

    std::string code_;
    std::shared_ptr<vesk_ListDataSet> chosen_;
    http::Pending request_;
    bool handed_over_ = false;
};

void register_scene(engine::Engine& engine);

}  // namespace clip_study_entry
