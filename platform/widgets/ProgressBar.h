#pragma once
// A bar that fills with its value (0..1): the foreground sprite shows that share of itself.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace widgets {

class Sprite;

class ProgressBar : public engine::Component {
  public:
    engine::Ref<Sprite> foreground;

    float value() const { return value_; }
    // Clamped to 0..1.
    void set_value(float value);

  protected:
    void on_start() override { set_value(value_); }

  private:
    float value_ = 0.0f;
};

}  // namespace widgets
