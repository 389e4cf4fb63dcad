#pragma once
// A widget tween of alpha: the first widget of its object, or else its panel.
#include "platform/widgets/WidgetTween.h"

namespace widgets {

class TweenAlpha : public WidgetTween {
  public:
    float from = 1.0f;
    float to = 1.0f;

  protected:
    void apply(float factor) override;
};

}  // namespace widgets
