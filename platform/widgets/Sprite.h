#pragma once
// A rectangle showing a named sprite: an image of the app's assets or a simple drawn shape
// (what a name shows is the window backend's business). The fill amount shows only part of it,
// from the left (horizontal) or from the bottom (vertical); progress bars use it.
#include <string>

#include "platform/widgets/Widget.h"

namespace widgets {

enum class FillDirection { horizontal, vertical };

class Sprite : public Widget {
  public:
    WidgetKind kind() const override { return WidgetKind::sprite; }

    const std::string& sprite_name() const { return sprite_name_; }
    void set_sprite_name(std::string name) { sprite_name_ = std::move(name); }

    float fill_amount() const { return fill_amount_; }
    // Clamped to 0..1.
    void set_fill_amount(float amount);
    FillDirection fill_direction() const { return fill_direction_; }
    void set_fill_direction(FillDirection direction) { fill_direction_ = direction; }

  private:
    std::string sprite_name_;
    float fill_amount_ = 1.0f;
    FillDirection fill_direction_ = FillDirection::horizontal;
};

}  // namespace widgets
