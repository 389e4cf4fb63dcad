#pragma once
// The render hook: the window backend draws the engine's state at the end of every tick.
// Headless runs set none.

namespace engine {

class Engine;

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void render(Engine& engine) = 0;
};

}  // namespace engine
