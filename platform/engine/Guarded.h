#pragma once
// Runs one piece of scene code so that an exception it throws is logged as an error naming
// `what` and the frame goes on, as a component engine does with a failing hook. `what` is a
// text, or a function making one (called only on failure, to keep hot paths cheap).
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "platform/base/Log.h"

namespace engine::detail {

template <class What>
std::string describe_failure(const What& what) {
    if constexpr (std::is_invocable_v<const What&>)
        return std::string(what());
    else
        return std::string(what);
}

template <class What, class F>
bool guarded(const What& what, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        base::log_error(fmt::format("{} failed: {}", describe_failure(what), e.what()));
    } catch (...) {
        base::log_error(fmt::format("{} failed", describe_failure(what)));
    }
    return false;
}

}  // namespace engine::detail
