#pragma once
// Runs a piece of a test in a child process (the X11, GL and media libraries keep memory and
// threads to the end of a process, which the leak checker would pin on the test), killed when
// it takes longer than the limit.
#include <functional>
#include <optional>

namespace rendertest {

// The child's exit code; nothing when it had to be killed or did not end normally.
std::optional<int> run_in_child(const std::function<int()>& body, int limit_seconds);

}  // namespace rendertest
