#pragma once
// Runs the value tweens of one engine (one per engine: engine.local<TweenRunner>()). Every tween
// moves some axes of one property of an object from the value it had when the tween started to a
// target, over a duration of game time (the time scale applies), along an easing curve. Tweens
// advance once per frame in the engine's tweens stage, in the order they were started; several
// on one object run together, each writing only its own axes. A tween pauses while its object is
// inactive in the hierarchy and ends with the object.
#include <array>
#include <cstddef>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/Ease.h"

namespace tween {

enum class Property { local_position, world_position, local_rotation, local_scale };

class TweenRunner {
  public:
    explicit TweenRunner(engine::Engine& engine);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // A duration of 0 or less (or not a number) lands on the target at the next step.
    void start(engine::GameObject& object, Property property, std::array<bool, 3> axes,
               engine::Vec3 target, double seconds, Ease ease);
    // Leaves the object where its tweens have brought it so far.
    void stop_all(const engine::GameObject& object);
    // Leaves the object where its tweens of the property have brought it; the others go on.
    void stop(const engine::GameObject& object, Property property);
    // Puts the object's running tweens of the property at their targets and ends them.
    void finish(const engine::GameObject& object, Property property);
    std::size_t running(const engine::GameObject& object) const;
    std::size_t running(const engine::GameObject& object, Property property) const;
    std::size_t running() const;

  private:
    struct Running {
        engine::ObjectRef object;
        Property property;
        std::array<bool, 3> axes;
        engine::Vec3 from;
        engine::Vec3 to;
        double seconds;
        double elapsed = 0.0;
        Ease ease;
        bool ended = false;
    };

    // The tween's axes at the eased share of the way.
    static void show(const Running& t, engine::GameObject& object, double eased);
    void step();

    engine::Engine& engine_;
    engine::HookId hook_;
    std::vector<Running> tweens_;
};

}  // namespace tween
