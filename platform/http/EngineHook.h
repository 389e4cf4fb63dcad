#pragma once
// Puts an HTTP client into an engine's frame: its poll() runs in the polling stage of every
// tick, so a routine that awaits a request (engine::wait_done) sees it end in the frame after
// the answer arrived. The engine itself knows nothing of HTTP.
#include "platform/engine/Engine.h"
#include "platform/http/Client.h"

namespace http {

// The client must outlive the hook (remove it with Engine::remove_frame_hook first).
engine::HookId poll_every_frame(engine::Engine& engine, Client& client = http::client());

}  // namespace http
