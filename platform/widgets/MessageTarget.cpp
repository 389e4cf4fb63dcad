/*
 * Sends a named message to the chosen object or back to the sender's own, and records the sender
 * for the length of the delivery.
 */
#include "platform/widgets/MessageTarget.h"

#include <fmt/format.h>

#include "platform/base/Log.h"

namespace widgets {
namespace {

engine::ObjectRef g_sender;

}  // namespace

void MessageTarget::set_target(engine::GameObject* target) {
    target_ = engine::ObjectRef(target);
    // Tells a target never given from one since destroyed; target_ is null in both cases, but only
    // the first falls back to the sender.
    has_target_ = target != nullptr;
}

engine::GameObject* MessageTarget::target_for(engine::GameObject& sender) const {
    return has_target_ ? target_.get() : &sender;
}

bool MessageTarget::send(engine::GameObject& sender) const {
    if (method_.empty()) return false;
    engine::GameObject* target = target_for(sender);
    if (target == nullptr) {
        base::log_debug(
            fmt::format("'{}' sends {} to an object that is gone", sender.name(), method_));
        return false;
    }
    // Copies: the operation may change this sender or destroy it.
    const std::string method = method_;
    // Restored afterwards, so a send nested inside another delivery gives the outer sender back.
    engine::ObjectRef previous = g_sender;
    g_sender = sender.ref();
    const bool taken = target->send_message(method);
    g_sender = previous;
    return taken;
}

engine::GameObject* message_sender() {
    return g_sender.get();
}

}  // namespace widgets
