#pragma once
// Lets a drag move the content of a clipping panel: the scroll view sits on the panel's object,
// and the content is every widget below that object. Dragging moves the object along its one
// direction and the panel's clip offset the other way, so the clip region stays where it is
// while the content slides under it, never past either end. The scroll value is 0 with the
// content's start (top, or left) at the start of the view and 1 with its end at the end of the
// view; content that fits the view does not move and reads 0. The content is every enabled
// widget below the view's object, but what lies below a nested clipping panel counts as that
// panel's clip region (only that much of it can show). A disabled scroll view ("switched off")
// ignores drags. A linked scroll bar shows the value and sets it.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/widgets/Rect.h"

namespace widgets {

class Panel;
class ScrollBar;

enum class ScrollDirection { vertical, horizontal };

class ScrollView : public engine::Component {
  public:
    ScrollDirection direction = ScrollDirection::vertical;

    // Links both ways; nullptr unlinks.
    void set_scroll_bar(ScrollBar* bar);
    ScrollBar* scroll_bar() const;

    float scroll_value() const;
    // Clamped to 0..1.
    void set_scroll_value(float value);
    // How far the content reaches past the view, in the view's local units (0 when it fits).
    float scrollable_extent() const;
    // The share of the content the view shows (1 when it fits).
    float visible_share() const;

    // Moves the content with the pointer from one screen point to another.
    void drag(engine::Vec2 from_screen, engine::Vec2 to_screen);

  protected:
    void on_frame() override;

  private:
    struct State {
        Rect content;
        Rect view;
        float scrolled;  // how far the view has moved into the content
        float extent;
    };

    Panel* panel() const;
    // nullopt without a panel or without content.
    std::optional<State> state() const;
    float share_of(const std::optional<State>& s) const;
    static float value_of(const std::optional<State>& s);
    void move_by(float local_delta);
    void show_on_bar();

    engine::Ref<ScrollBar> bar_;
};

}  // namespace widgets
