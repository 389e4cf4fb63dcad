#pragma once
// A one-line warning that fades in (0.15 s to alpha 0.9), stays 0.9 s and fades out (0.9 s to
// 0). A newer message replaces the text at once and fades in from the alpha the line shows;
// only the newest message's routine fades the line out, so the fade-out starts 0.9 s after the
// last message. The background and the label each carry an alpha tween set in the scene.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

class Warning_showing_manager : public engine::Component {
  public:
    static constexpr float kShownAlpha = 0.9f;
    static constexpr float kFadeInSeconds = 0.15f;
    static constexpr double kStaySeconds = 0.9;
    static constexpr float kFadeOutSeconds = 0.9f;
    static constexpr int kTokenLimit = 1000000;  // tokens are drawn from 0 to 999,999

    // Set in the scene.
    engine::Ref<widgets::Sprite> spriteBG;
    engine::Ref<widgets::Label> label_msg;
    // Token of the message shown last.
    int saved_randoms1 = 0;
    // From the fade-in until the fade-out of the latest message starts.
    bool is_waiting = false;

    void show_msg(const std::string& text);

  private:
    engine::Routine IEnum_show_msg();
    // Both alpha tweens from the background's current alpha to `to`.
    void fade_to(float to, float seconds);

    // Messages shown so far: equal random tokens must not let an older message fade a newer one.
    std::uint64_t shown_count_ = 0;
};
