#pragma once
// A test-only stand-in for the advert list's hand-off to "2_Study", until the list scene exists:
// the scene "advert_study_entry" sets the folders as the selector does, downloads the advert
// catalogue and then the package of one advert from the makers' server (the content key in the
// preference "study_entry_advert", "ad_coffee" when unset), and shows the button "go_study".
// A tap hands the advert over as the list does (the chosen record and its screen transform in
// Pelto_Statics, the list mode's remembered row) and loads "2_Study". What went wrong shows in
// "entry_status".
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"

namespace study_entry {

inline constexpr const char* kSceneName = "advert_study_entry";
inline constexpr const char* kAdvertPref = "study_entry_advert";
inline constexpr const char* kDefaultAdvert = "ad_coffee";

class StudyEntry : public engine::Component {
  public:
    engine::Ref<widgets::Label> status;
    engine::ObjectRef go_study;

    StudyEntry();

    void onClick_go_study();

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_prepare();
    void say(const std::string& text);

    std::string key_;
    bool handed_over_ = false;
};

void register_scene(engine::Engine& engine);

}  // namespace study_entry
