#pragma once
// What the app asks of the display: whether it runs full screen and whether the screen may dim
// and sleep while it runs. One per engine (engine.local<ScreenPolicy>()); a window backend reads
// it each frame. A phone app starts full screen, and the screen sleeps as the system decides.
namespace engine {
class Engine;
}

namespace services {

class ScreenPolicy {
  public:
    explicit ScreenPolicy(engine::Engine&) {}

    bool full_screen() const { return full_screen_; }
    void set_full_screen(bool on) { full_screen_ = on; }
    bool never_sleep() const { return never_sleep_; }
    void set_never_sleep(bool on) { never_sleep_ = on; }

  private:
    bool full_screen_ = true;
    bool never_sleep_ = false;
};

}  // namespace services
