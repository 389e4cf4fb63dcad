/*
 * Checks the scale and the frame time before using them, so neither clock runs backwards.
 */
#include "platform/engine/Time.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/base/Log.h"

namespace engine {

void Time::set_time_scale(double scale) {
    if (!std::isfinite(scale) || scale < 0.0) {
        base::log_warning(fmt::format("time scale {} refused; it stays {}", scale, time_scale_));
        return;
    }
    time_scale_ = scale;
}

void Time::advance(double real_dt) {
    if (!std::isfinite(real_dt) || real_dt < 0.0) {
        base::log_warning(fmt::format("frame time {} counts as 0", real_dt));
        real_dt = 0.0;
    }
    // A refused frame time still counts as a frame. At scale 0.5, a 0.02 s frame adds 0.02 to real
    // time and 0.01 to game time.
    ++frame_count_;
    unscaled_delta_ = real_dt;
    delta_ = real_dt * time_scale_;
    real_time_ += real_dt;
    game_time_ += delta_;
}

}  // namespace engine
