#pragma once
// The drag-direction lock of the clip main scene, where one vertical scroll view holds several
// horizontal ones: at the start of a drag it samples the primary pointer over two frames and,
// when the move is clearly vertical (dy > 1.2 dx) or horizontal (dx > 1.5 dy), switches the other
// direction's scroll views off until the finger is lifted; an unclear sample is taken again.
// Lifting the finger always switches every scroll view back on. Until the scene assigns its
// rows' scroll views (`left_right_scrolls`) presses change nothing.
//
// Two routines run from the component's start for as long as its object lives: the press
// watcher, then the direction check, so a press is seen by both in the frame it happens.
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class SmoothScroll_manager : public engine::Component {
  public:
    enum class MODE { NORMAL = 0, UP_DOWN = 1, LEFT_RIGHT = 2 };

    // A move is vertical above this many times its horizontal part, horizontal above the other.
    static constexpr float kUpDownRatio = 1.2f;
    static constexpr float kLeftRightRatio = 1.5f;
    // Frames between the two pointer samples of a direction check.
    static constexpr int kSampleFrames = 2;

    MODE mode = MODE::NORMAL;
    // Set in the scene: the object carrying the vertical scroll view.
    engine::ObjectRef up_down_scroll;
    // The objects carrying the rows' scroll views; assigned once the rows are built.
    std::optional<std::vector<engine::ObjectRef>> left_right_scrolls;
    bool is_mouse_downed = false;
    bool is_checking_direction = false;

    // Applies `mode` to the scroll views.
    void lock_scroll();
    // Switches the scroll view of the object(s) on or off, touching only those that differ;
    // nothing while left_right_scrolls is unset.
    void turn_scroll_onOff(engine::GameObject* object, bool on);
    void turn_scroll_onOff(const std::vector<engine::ObjectRef>& objects, bool on);

  protected:
    void on_start() override;
    // Whether presses act: once the rows are assigned.
    virtual bool acts() const { return left_right_scrolls.has_value(); }

  private:
    engine::Routine IEnum_watch_press();
    engine::Routine IEnum_check_direction();
};
