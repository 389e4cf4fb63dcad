/*
 * Keeps a list of bindings, each a message to an object or a callback, and fire() runs a copy of
 * it in order, each call wrapped in guarded().
 */
#include "platform/video/PlayerEvent.h"

#include <fmt/format.h>

#include "platform/engine/Guarded.h"

namespace video {

void PlayerEvent::bind(engine::GameObject& target, std::string message) {
    bindings_.push_back({target.ref(), std::move(message), {}});
}

void PlayerEvent::bind(std::function<void()> handler) {
    bindings_.push_back({{}, {}, std::move(handler)});
}

void PlayerEvent::fire(std::string_view what) const {
    // A handler may bind or clear; it changes the next firing, not this one.
    const std::vector<Binding> bindings = bindings_;
    for (const Binding& binding : bindings) {
        // A lambda, so the text is only formatted if guarded() asks for it.
        const auto describe = [&] { return fmt::format("video event {}", what); };
        if (binding.handler) {
            engine::detail::guarded(describe, binding.handler);
        } else if (engine::GameObject* target = binding.target.get()) {
            engine::detail::guarded(describe, [&] { target->send_message(binding.message); });
        }
    }
}

}  // namespace video
