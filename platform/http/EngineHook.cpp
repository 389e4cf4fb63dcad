/*
 * Registers a frame hook that holds the client by reference, not ownership.
 */
#include "platform/http/EngineHook.h"

namespace http {

engine::HookId poll_every_frame(engine::Engine& engine, Client& client) {
    return engine.add_frame_hook(engine::FrameStage::polling, [&client] { client.poll(); });
}

}  // namespace http
