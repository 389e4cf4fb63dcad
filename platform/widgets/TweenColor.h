#pragma once
// A widget tween of colour (alpha included) of the first widget of its object.
#include "platform/widgets/Color.h"
#include "platform/widgets/WidgetTween.h"

namespace widgets {

class TweenColor : public WidgetTween {
  public:
    Color from;
    Color to;

  protected:
    void apply(float factor) override;
};

}  // namespace widgets
