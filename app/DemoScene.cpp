/*
 * Builds the demo scene: a root object with one child that carries the DemoStatus behaviour.
 */
#include "app/DemoScene.h"

#include "app/DemoStatus.h"
#include "platform/engine/Engine.h"

namespace app {

void build_demo_scene(engine::Engine& engine) {
    engine::GameObject& root = engine.create_object("demo_root");
    engine::GameObject& status = engine.create_object("status", &root);
    status.add<DemoStatus>();
}

}  // namespace app
