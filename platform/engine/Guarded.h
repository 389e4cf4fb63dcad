#pragma once
// Runs one piece of scene code so that an exception it throws is logged as an error naming
// `what` and the frame goes on, as a component engine does with a failing hook.
#include <exception>
#include <string_view>

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace engine::detail {

template <class F>
bool guarded(std::string_view what, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        log_error(fmt::format("{} failed: {}", what, e.what()));
    } catch (...) {
        log_error(fmt::format("{} failed", what));
    }
    return false;
}

}  // namespace engine::detail
