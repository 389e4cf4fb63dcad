#pragma once
// The rising-lights decoration over a scene's background. When the scene starts it makes a light
// every `time_gap` seconds at the next of its start points (round), each a copy of the point's
// object named "light" at `light_scale`, drifting to a random local x in [start_x, end_x] (linear)
// and rising to local y `end_y` (easeOutSine) over `ani_time`. Each frame the oldest light above
// `deadLineY` is destroyed (one per frame), and a light above `y_to_change_alpha` starts, once,
// the fade-out and shrink tweens its template carries (disabled until then). Both lines move up on
// screens taller than 16:9 by 150 local units per unit of get_weight(), without a layout
// corrector. It runs until its scene ends.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

class LightAni_manager : public engine::Component {
  public:
    static constexpr float kReferenceRatio = 1.7777778f;
    static constexpr double kRatioSpan = 0.3875555694103241;
    static constexpr float kShiftPerWeight = 150.0f;

    // Set in the scene: the template lights, one per start point; at least one.
    std::vector<engine::ObjectRef> light_point;

    float light_scale = 0.7f;
    float time_gap = 0.98f;
    float start_x = -800.0f;
    float end_x = 266.0f;
    float end_y = 445.0f;
    float ani_time = 45.0f;
    float deadLineY = -50.0f;
    float y_to_change_alpha = -150.0f;
    // The lights alive, oldest first.
    std::vector<engine::ObjectRef> created_lightObj_list;

    // (height / width - 16:9) / 0.3875...: 0 on a 16:9 screen, about 1 on 1125 x 2436, negative
    // on wider screens. The ratio and the difference in float, the division in double.
    double get_weight() const;
    engine::GameObject& duplicate_light_at_point(const engine::GameObject& point);

  protected:
    void on_start() override;
    void on_frame() override;

  private:
    engine::Routine IEnum_make_lights();
    bool fading(const engine::GameObject& light) const;

    bool running_ = false;
    std::vector<engine::ObjectRef> fading_;
};
