/*
 * Runs a child process with its standard output on a pipe, either by forking a function or by
 * spawning a program. Both ways make the child the leader of its own process group and hand a
 * non-blocking read end to a ChildProcess. Reading lines and waiting for the end both go through
 * collect(), which drains the pipe into one buffer, so a child that writes a lot keeps moving
 * while it is waited for. Once an end is recorded it is final: later waits return it, and signals
 * and the destructor's kill are skipped.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace testkit {
namespace {

// How often a wait looks at a child that writes nothing.
constexpr int kPollMillis = 10;
// Exit code of a forked body that threw; a body returning 125 itself looks the same.
constexpr int kBodyThrew = 125;

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll() takes a negative timeout as "wait forever"; a deadline 5 ms in the
// past gives 0, not -5.
int millis_until(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

ChildEnd end_of(int status) {
    if (WIFEXITED(status)) return {ChildEnd::Kind::exited, WEXITSTATUS(status)};
    return {ChildEnd::Kind::signalled, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

}  // namespace

std::string ChildEnd::describe() const {
    switch (kind) {
        case Kind::exited:
            return "exited with " + std::to_string(code);
        case Kind::signalled:
            return "ended by signal " + std::to_string(code);
        case Kind::killed_at_deadline:
            break;
    }
    return "killed after its deadline";
}

ChildProcess ChildProcess::fork(const std::function<int()>& body) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe failed: ") + std::strerror(errno));
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
    }
    // Parent and child both call setpgid(), so the group exists whichever of them runs first and a
    // later group kill finds it.
    if (pid == 0) {
        ::setpgid(0, 0);  // its own group, so a kill reaches whatever it starts too
        ::dup2(fds[1], STDOUT_FILENO);
        int code = kBodyThrew;
        // An exception must not leave this block, or the child would unwind into the caller's copy
        // of the test; the code then stays at 125.
        try {
            code = body();
        } catch (...) {
        }
        // _exit() does not flush stdio buffers, so the body's last printed text would be lost
        // without this.
        std::fflush(stdout);
        ::_exit(code);
    }
    ::setpgid(pid, pid);
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    return ChildProcess(pid, fds[0]);
}

ChildProcess ChildProcess::start(const std::vector<std::string>& argv,
                                 const ProgramOptions& options) {
    if (argv.empty()) throw std::runtime_error("no program to start");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe failed: ") + std::strerror(errno));

    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        // The "=" is part of the match, so setting A replaces an inherited "A=0" but leaves "AB=0"
        // alone.
        for (const auto& [name, value] : options.environment)
            replaced = replaced || entry.rfind(name + "=", 0) == 0;
        if (!replaced) environment.push_back(entry);
    }
    for (const auto& [name, value] : options.environment)
        environment.push_back(name + "=" + value);
    // These pointers refer to the strings in environment, which must not grow or change until the
    // spawn is done.
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> args_p;
    for (std::string& arg : args)
        args_p.push_back(arg.data());
    args_p.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate does not inherit close-on-exec, so the program keeps its standard output while
    // both original pipe descriptors close.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    if (options.merge_stderr) posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int failed =
        ::posix_spawnp(&pid, args_p[0], &actions, &attributes, args_p.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    // posix_spawnp() returns the error number itself, so the message uses that and not errno.
    if (failed != 0) {
        ::close(fds[0]);
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));
    }
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    return ChildProcess(pid, fds[0]);
}

// The source is left with -1 for both pid and descriptor, so its destructor neither kills the
// child nor closes the pipe.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      output_fd_(std::exchange(other.output_fd_, -1)),
      output_(std::move(other.output_)),
      end_(std::move(other.end_)) {}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !end_) kill_and_reap();
    if (output_fd_ >= 0) ::close(output_fd_);
}

bool ChildProcess::collect(Millis limit) {
    if (output_fd_ < 0) {
        // With the pipe closed there is nothing to poll, so this sleeps for the limit; otherwise
        // wait() would spin while the child is still running.
        if (limit.count() > 0) ::poll(nullptr, 0, static_cast<int>(limit.count()));
        return false;
    }
    pollfd ready{output_fd_, POLLIN, 0};
    // A timeout or an interrupted poll says nothing about the output's end, so the pipe still
    // counts as open.
    if (::poll(&ready, 1, static_cast<int>(limit.count())) <= 0) return true;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(output_fd_, buffer, sizeof buffer);
        if (n > 0) {
            output_.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
        ::close(output_fd_);  // the end of the output, or a pipe that fails
        output_fd_ = -1;
        return false;
    }
}

// Looks in the buffer before the deadline, so a line already collected is returned even with a
// limit of 0. A last piece without a line break stays in output().
std::optional<std::string> ChildProcess::read_line(Millis limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        const std::size_t end = output_.find('\n');
        if (end != std::string::npos) {
            std::string line = output_.substr(0, end);
            output_.erase(0, end + 1);
            return line;
        }
        if (output_fd_ < 0 || Clock::now() >= deadline) return std::nullopt;
        collect(Millis(millis_until(deadline)));
    }
}

ChildEnd ChildProcess::wait(Millis limit) {
    if (end_) return *end_;
    const auto deadline = Clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        // ECHILD means the child was already reaped elsewhere and its status is gone; it is
        // recorded as signal 0.
        if (done == pid_ || (done < 0 && errno == ECHILD)) {
            end_ = done == pid_ ? end_of(status) : ChildEnd{ChildEnd::Kind::signalled, 0};
            collect(Millis(0));  // what it wrote just before it ended
            return *end_;
        }
        // Checked after waitpid(), so a child that has already ended reports its own end even when
        // the limit is 0.
        if (Clock::now() >= deadline) {
            kill_and_reap();
            return *end_;
        }
        // Sleeps at most 10 ms at a time, since a silent child's end may not wake the poll; with 3
        // ms left it sleeps 3.
        collect(Millis(std::min(kPollMillis, millis_until(deadline))));
    }
}

void ChildProcess::signal(int signal) {
    if (pid_ > 0 && !end_) ::kill(pid_, signal);
}

void ChildProcess::kill_and_reap() {
    ::kill(-pid_, SIGKILL);  // the child's group: it and whatever it started
    ::kill(pid_, SIGKILL);
    int status = 0;
    // A signal can interrupt the blocking wait; without the retry the child could remain a zombie.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    end_ = ChildEnd{ChildEnd::Kind::killed_at_deadline, SIGKILL};
}

std::optional<int> run_in_child(const std::function<int()>& body, Millis limit) {
    ChildProcess child = ChildProcess::fork(body);
    const ChildEnd end = child.wait(limit);
    if (end.kind != ChildEnd::Kind::exited) return std::nullopt;
    return end.code;
}

}  // namespace testkit
