#pragma once
// A child process of a test: a piece of the test run in a forked child, or a program started
// directly (no shell). Every wait has a deadline; a child still running when its deadline passes,
// or when the ChildProcess goes away (a failed assertion returned early), is killed and reaped,
// so no test leaves a child behind. The child's standard output (and, for a program when asked,
// its standard error) is collected while the test waits, so a chatty child never blocks on a full
// pipe, and a forked body can tell the test how far it got by printing a line.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

using Millis = std::chrono::milliseconds;

// How a child ended.
struct ChildEnd {
    enum class Kind { exited, signalled, killed_at_deadline };
    Kind kind = Kind::killed_at_deadline;
    int code = 0;  // the exit code, or the signal

    bool exited_with(int exit_code) const { return kind == Kind::exited && code == exit_code; }
    bool signalled_by(int signal) const { return kind == Kind::signalled && code == signal; }
    // "exited with 3", "ended by signal 9", "killed after its deadline": for failure messages.
    std::string describe() const;
};

struct ProgramOptions {
    // Variables set for the program on top of this process's environment.
    std::vector<std::pair<std::string, std::string>> environment;
    bool merge_stderr = false;  // standard error into the collected output as well
};

class ChildProcess {
  public:
    // Runs `body` in a forked child that ends with its return value (or 125 when it throws).
    static ChildProcess fork(const std::function<int()>& body);
    // Starts argv[0] (looked up on PATH) with the arguments. Throws std::runtime_error when the
    // program cannot be started.
    static ChildProcess start(const std::vector<std::string>& argv, const ProgramOptions& = {});

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t pid() const { return pid_; }
    // The next line of the child's output, without its line break; nothing when no whole line
    // came within `limit` or the output ended.
    std::optional<std::string> read_line(Millis limit);
    // Waits at most `limit` for the child to end, killing it when the limit passes.
    ChildEnd wait(Millis limit);
    // Sends `signal` to a child that is still running.
    void signal(int signal);
    // Everything collected from the output so far that read_line() has not taken.
    const std::string& output() const { return output_; }

  private:
    ChildProcess(pid_t pid, int output_fd) : pid_(pid), output_fd_(output_fd) {}
    // Moves what the pipe holds into output_, waiting up to `limit` for something to come;
    // false once the output has ended.
    bool collect(Millis limit);
    void kill_and_reap();

    pid_t pid_ = -1;
    int output_fd_ = -1;
    std::string output_;
    std::optional<ChildEnd> end_;
};

// `body` in a forked child within `limit`: its exit code; nothing when it had to be killed or
// ended by a signal.
std::optional<int> run_in_child(const std::function<int()>& body, Millis limit);

}  // namespace testkit
