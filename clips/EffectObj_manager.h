#pragma once
// The effect toast that confirms a playback command of the clip study screen: an icon and a
// one-line text on a background, in the middle of the video. The player controller makes one
// instance of the template per command (named "shwoing_effect_obj", after destroying the one
// before at once) and calls one method; the method sets the icon, its size and alpha, the
// background's width and the text (Korean, replaced by English in English mode), then shows
// the toast. The toast destroys its own object 2 seconds of real time after it shows, so at most
// one is on screen and it is gone in time even while the game clock is slowed.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

class EffectObj_manager : public engine::Component {
  public:
    static constexpr double kShowSeconds = 2.0;
    static constexpr float kDimmedAlpha = 0.3f;
    static constexpr int kMoveWidth = 472;
    static constexpr int kPlayPauseWidth = 419;
    static constexpr int kNoMoveWidth = 520;
    static constexpr int kRepeatIconSize = 130;

    // Set in the template.
    engine::ObjectRef root;  // hidden until a method shows it
    engine::Ref<widgets::Label> label_msg;
    engine::Ref<widgets::Sprite> sprite_thumb;  // carries the icon's alpha tween
    engine::Ref<widgets::Sprite> sprite_bg;

    // The section shown is the 0-based target + 1; the current section is not shown.
    void go_left(int section_now, int section_target);
    void go_right(int section_now, int section_target);
    void show_pause();
    void show_play();
    void go_repeat();
    void release_repeat();
    void show_no_left();
    void show_no_right();
    void cc_all();
    void cc_half();
    void cc_off();

    // Shows root, starts the icon's fade from the alpha it shows now, and the end routine.
    void show_effect();

  private:
    void set_icon(const std::string& sprite);
    void set_icon_size(int size);
    void set_icon_alpha(float alpha);
    void set_bg_width(int width);
    void set_text(const std::string& korean, const std::string& english);
    // Icon at the background's left end, text centred in the room to its right.
    void arrange();
    engine::Routine IEnum_destroy_later();
};
