#pragma once
// The top of a widget tree: an object scaled by 2 / screen height (Screen::ui_root_scale), so
// its children's local positions and sizes are virtual pixels, one to one with screen pixels,
// the origin at the screen centre. The scale follows the screen when it changes.
#include <string>

#include "platform/engine/Component.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace widgets {

class UiRoot : public engine::Component {
  protected:
    void on_create() override { fit(); }
    void on_frame() override { fit(); }

  private:
    void fit();
};

// A new top-level object with a UiRoot, already scaled.
engine::GameObject& make_ui_root(engine::Engine& engine, std::string name);

}  // namespace widgets
