#pragma once
// The caption colour of the meaning-over-pronunciation button: reddish while the meaning shows
// over the grid, grey while it does not, checked every 0.188 s for the life of the scene. When
// it starts it sets the player controller's meaning state to "not shown".
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Color.h"

class vesk_ContentManager;

class Yisi_on_Fayin_manager : public engine::Component {
  public:
    static constexpr double kCheckSeconds = 0.188;
    static constexpr widgets::Color kShownColor{1.0f, 0.506f, 0.5f, 1.0f};
    static constexpr widgets::Color kHiddenColor{0.506f, 0.506f, 0.506f, 1.0f};

    // Set in the scene.
    engine::Ref<vesk_ContentManager> contentManager;

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_check_color();
    void check_color();
};
