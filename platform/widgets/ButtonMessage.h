#pragma once
// The part of a button that sends a method name to a target object when the button is clicked,
// or pressed, or released (hold buttons bind one of each). It sits on the object of the button's
// collider; disabling it silences the button without hiding it.
#include "platform/engine/Component.h"
#include "platform/widgets/MessageTarget.h"
#include "platform/widgets/PointerListener.h"

namespace widgets {

enum class Trigger { click, press, release };

class ButtonMessage : public engine::Component, public PointerListener {
  public:
    Trigger trigger = Trigger::click;
    MessageTarget message;

    // Shorthands for message.set_target / set_method.
    void set_target(engine::GameObject* target) { message.set_target(target); }
    void set_method(std::string method) { message.set_method(std::move(method)); }

    // Sends now, whatever the trigger.
    bool send() { return message.send(object()); }

    void on_pointer_press() override;
    void on_pointer_release() override;
    void on_pointer_click() override;
};

}  // namespace widgets
