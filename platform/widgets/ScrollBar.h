#pragma once
// The bar beside a scroll view: its value (0..1) is the view's scroll value, and setting it
// scrolls the view. The bar draws with the widget on its own object as the track and `thumb`, a
// widget on a child object, as the part that moves: the thumb covers the visible share of the
// track and sits at the value's place along it (the top or the left at 0).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/ScrollView.h"

namespace widgets {

class Widget;

class ScrollBar : public engine::Component {
  public:
    ScrollDirection direction = ScrollDirection::vertical;
    engine::Ref<Widget> thumb;

    float value() const { return value_; }
    // Clamped to 0..1; scrolls the linked view.
    void set_value(float value);
    float bar_size() const { return size_; }
    ScrollView* scroll_view() const { return view_.get(); }

  protected:
    void on_start() override { place_thumb(); }

  private:
    friend class ScrollView;
    // What the view reports; moves nothing.
    void show(float value, float size);
    void place_thumb();

    float value_ = 0.0f;
    float size_ = 1.0f;
    engine::Ref<ScrollView> view_;
};

}  // namespace widgets
