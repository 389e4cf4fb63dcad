#pragma once
// The level-selector overlay of the advert list ("level_selector_obj"): three level buttons that
// store the chosen level and start the list afresh on it, slide-in and slide-out animations with
// an input blocker over them, and the news label that slides across the overlay, pass after
// pass, while the overlay shows. The news loop and the animations end with the scene.
//
// Operations that buttons may name: "show", "unshow", "reshow", "onClick_level1",
// "onClick_level2", "onClick_level3"; the routines "IEnum_show_withAni", "IEnum_unshow_withAni".
#include "adverts/LevelSelector.h"
#include "core/ObjectHelper.h"
#include "core/Pelto_Statics.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

class LevelSelector_manager : public engine::Component {
  public:
    // The overlay's own local y, shown and slid away, and the slide's length.
    static constexpr float kShownY = 6.0f;
    static constexpr float kHiddenY = -1000.0f;
    static constexpr float kSlideSeconds = 0.75f;
    // One pass of the news label: it rises while it starts across, slides the whole way, sinks.
    static constexpr float kNewsStartX = 527.0f;
    static constexpr float kNewsEndX = -541.0f;
    static constexpr float kNewsLowY = -450.0f;
    static constexpr float kNewsHighY = -416.0f;
    static constexpr float kNewsRiseSeconds = 0.2f;
    static constexpr float kNewsSlideSeconds = 22.0f;
    static constexpr float kNewsSinkSeconds = 0.5f;
    static constexpr double kNewsStartDelay = 0.1;
    static constexpr double kHiddenPollSeconds = 0.2;

    // Set in the scene.
    engine::ObjectRef rootObj;
    engine::ObjectRef btn_blocker;
    engine::ObjectRef label_news;

    LevelSelector_manager();

    void show();
    void unshow();
    // Runs IEnum_show_withAni.
    void reshow();
    engine::Routine IEnum_show_withAni();
    engine::Routine IEnum_unshow_withAni();

    void onClick_level1() { choose(Pelto_Statics::SELECTED_LEVEL::LEVEL1); }
    void onClick_level2() { choose(Pelto_Statics::SELECTED_LEVEL::LEVEL2); }
    void onClick_level3() { choose(Pelto_Statics::SELECTED_LEVEL::LEVEL3); }

    engine::Routine IEnum_show_news();

  protected:
    void on_start() override;

  private:
    // Stores the level and starts the list afresh on it (a new catalogue download).
    void choose(Pelto_Statics::SELECTED_LEVEL level);
    void set_blocker(bool shown);
    bool root_shown() const { return rootObj && rootObj->active_self(); }

    LevelSelector levelSelector;
    ObjectHelper ugm;
};
