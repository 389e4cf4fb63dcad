#pragma once
// A method name to send to an object by the engine's messages (GameObject::send_message), as
// buttons and toggles do. Until a target is given the message goes to the sender's own object;
// a target given and destroyed since receives nothing. An empty method sends nothing. While
// a message is delivered, message_sender() names the object that sent it, so an operation bound
// to many buttons can tell which one was tapped.
#include <string>

#include "platform/engine/GameObject.h"

namespace widgets {

class MessageTarget {
  public:
    const std::string& method() const { return method_; }
    void set_method(std::string method) { method_ = std::move(method); }
    // nullptr: the sender's own object again.
    void set_target(engine::GameObject* target);
    // The object the message goes to for this sender (nullptr when the target is gone).
    engine::GameObject* target_for(engine::GameObject& sender) const;

    // Returns whether some component took the message.
    bool send(engine::GameObject& sender) const;

  private:
    engine::ObjectRef target_;
    bool has_target_ = false;
    std::string method_;
};

// The object whose message is being delivered now, else nullptr.
engine::GameObject* message_sender();

}  // namespace widgets
