#pragma once
// The top of a widget tree: an object scaled by 2 / screen height (Screen::ui_root_scale), so
// its children's local positions and sizes are virtual pixels, one to one with screen pixels,
// the origin at the screen centre. The scale follows the screen when it changes. A UI root is a
// view root (engine/ViewRoot.h): placed anywhere in world space, it is still seen from its own
// position, filling the screen.
#include <string>

#include "platform/engine/ViewRoot.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace widgets {

class UiRoot : public engine::ViewRoot {
  protected:
    void on_create() override { fit(); }
    void on_frame() override { fit(); }

  private:
    void fit();
};

// A new top-level object with a UiRoot, already scaled.
engine::GameObject& make_ui_root(engine::Engine& engine, std::string name);

}  // namespace widgets
