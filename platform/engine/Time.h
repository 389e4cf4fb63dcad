#pragma once
// The engine's clocks, advanced once per tick. Game time moves by the real frame time times the
// time scale; real time and the unscaled delta ignore the scale. Frame count is 0 before the
// first tick and 1 during it.
#include <cstdint>

namespace engine {

class Time {
  public:
    double game_time() const { return game_time_; }
    double real_time() const { return real_time_; }
    double delta() const { return delta_; }
    double unscaled_delta() const { return unscaled_delta_; }
    double time_scale() const { return time_scale_; }
    std::uint64_t frame_count() const { return frame_count_; }

    // A negative or non-finite scale is refused (logged) and the scale stays.
    void set_time_scale(double scale);

    // Called by the engine at the start of a tick. A negative or non-finite frame time counts
    // as 0 (logged).
    void advance(double real_dt);

  private:
    double game_time_ = 0.0;
    double real_time_ = 0.0;
    double delta_ = 0.0;
    double unscaled_delta_ = 0.0;
    double time_scale_ = 1.0;
    std::uint64_t frame_count_ = 0;
};

// Time comparisons forgive float noise: 60 frames of 1/60 s reach 1 s.
inline constexpr double kTimeEpsilon = 1e-9;

}  // namespace engine
