#pragma once
// Where frame times come from. The app runs on RealClock (paced to 60 frames a second, each
// frame ticked with the real time since the last); tests and --fast-clock run on FixedClock,
// which gives every frame the same step at once (a virtual clock).

namespace engine {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

class Clock {
  public:
    virtual ~Clock() = default;
    // Waits as the clock requires and returns the frame time to tick with.
    virtual double next_frame() = 0;
};

class FixedClock : public Clock {
  public:
    explicit FixedClock(double step = kFrameSeconds) : step_(step) {}
    double next_frame() override { return step_; }

  private:
    double step_;
};

class RealClock : public Clock {
  public:
    explicit RealClock(double frames_per_second = 1.0 / kFrameSeconds);
    double next_frame() override;

  private:
    double period_;
    double last_ = -1.0;      // seconds on the steady clock
    double deadline_ = -1.0;  // when the next frame may start
};

}  // namespace engine
