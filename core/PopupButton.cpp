/*
 * Sets where a popup button's click goes and tests whether it would arrive. The target and method
 * live in the button's ButtonMessage: bind_button writes them, button_is_answered reads them back,
 * and the closer asks at click time, so it judges the latest binding.
 */
#include "core/PopupButton.h"

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/widgets/ButtonMessage.h"

namespace popup {

bool bind_button(const engine::ObjectRef& button, engine::GameObject* target,
                 const std::string& method, const char* owner) {
    auto* message = button ? button->get<widgets::ButtonMessage>() : nullptr;
    if (message == nullptr) {
        base::log_error(fmt::format("{}: the popup has no button to bind", owner));
        return false;
    }
    message->set_target(target);
    // An empty method is stored too; button_is_answered then returns false, and a closer on the
    // button turns the click into "unshow".
    message->set_method(method);
    return true;
}

bool button_is_answered(engine::GameObject& button) {
    const auto* message = button.get<widgets::ButtonMessage>();
    if (message == nullptr || !message->enabled()) return false;
    const std::string& method = message->message.method();
    if (method.empty()) return false;
    const engine::GameObject* target = message->message.target_for(button);
    if (target == nullptr) return false;
    for (std::size_t i = 0; i < target->component_count(); ++i) {
        const engine::Component& c = target->component(i);
        // A component that is no longer alive does not count, even if it exposes the method.
        if (c.alive() && c.exposes(method)) return true;
    }
    return false;
}

void UnansweredButtonCloser::on_pointer_click() {
    if (button_is_answered(object())) return;
    if (popup) popup->send_message("unshow");
}

}  // namespace popup
