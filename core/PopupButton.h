#pragma once
// What the popups' buttons share: binding a button's message to a caller's target and method,
// and the closer that keeps a popup from getting stuck when its caller named nothing to call.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/PointerListener.h"

namespace popup {

// Gives the ButtonMessage on `button` the target (nullptr: the button itself) and the method.
// False, logged with `owner`, when there is no such button.
bool bind_button(const engine::ObjectRef& button, engine::GameObject* target,
                 const std::string& method, const char* owner);

// Whether a click on the button would reach an operation: its method is not empty and some
// component of its target exposes it.
bool button_is_answered(engine::GameObject& button);

// On a popup button, before its ButtonMessage (so it judges the binding the click is sent by):
// when a click would reach nothing, it sends "unshow" to the popup object instead.
class UnansweredButtonCloser : public engine::Component, public widgets::PointerListener {
  public:
    engine::ObjectRef popup;

    void on_pointer_click() override;
};

}  // namespace popup
