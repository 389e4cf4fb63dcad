/*
 * Updates the demo widgets through references that may be unset: the tap label changes on a tap,
 * the bar and the echo text on every frame.
 */
#include "tests/support/demo/DemoBoard.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/TextInput.h"

namespace demo {

DemoBoard::DemoBoard() {
    expose("onClick_count", &DemoBoard::onClick_count);
}

void DemoBoard::onClick_count() {
    ++taps_;
    if (auto* label = count_label.get()) label->set_text(fmt::format("탭 {}번", taps_));
}

void DemoBoard::on_frame() {
    // The remainder restarts the bar every kFillSeconds: at 10 s of game time, 10 mod 4 is 2,
    // giving 0.5.
    if (auto* bar = progress.get())
        bar->set_value(static_cast<float>(std::fmod(engine().time().game_time(), kFillSeconds) /
                                          kFillSeconds));
    if (auto* echo = echo_label.get(); echo != nullptr && input)
        echo->set_text(input->value().empty() ? "" : fmt::format("입력: {}", input->value()));
}

}  // namespace demo
