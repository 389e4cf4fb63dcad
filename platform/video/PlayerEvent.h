#pragma once
// One event of a player that scenes bind to: either a message sent by name to an object (as a
// scene file binds a handler) or a callback. Firing calls the bindings in the order they were
// added; a message to an object that no longer exists is skipped, and a binding that throws is
// logged while the others still run.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace video {

class PlayerEvent {
  public:
    void bind(engine::GameObject& target, std::string message);
    void bind(std::function<void()> handler);
    void clear() { bindings_.clear(); }
    std::size_t size() const { return bindings_.size(); }

    // `what` names the event in log lines.
    void fire(std::string_view what) const;

  private:
    struct Binding {
        engine::ObjectRef target;
        std::string message;
        std::function<void()> handler;
    };
    std::vector<Binding> bindings_;
};

}  // namespace video
