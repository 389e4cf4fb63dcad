/*
 * Forks, runs the body in the child and has the parent check every 100 ms until the child ends or
 * the limit passes.
 */
#include "ChildRun.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rendertest {
namespace {

constexpr int kPollMillis = 100;

}  // namespace

std::optional<int> run_in_child(const std::function<int()>& body, int limit_seconds) {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and static destructors copied from the test process; only the
    // low eight bits of the result reach the parent.
    if (child == 0) ::_exit(body());
    if (child < 0) return std::nullopt;
    int status = 0;
    for (int waited = 0; ::waitpid(child, &status, WNOHANG) == 0; waited += kPollMillis) {
        if (waited >= limit_seconds * 1000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return std::nullopt;
        }
        ::usleep(kPollMillis * 1000);
    }
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace rendertest
