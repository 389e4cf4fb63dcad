/*
 * Hands an address to an external opener program and keeps track of the process it starts. open()
 * rules out the cases in order: empty address, no desktop, no program, failed start; only a
 * successful start adds a pid to children_. reap() removes the pids of ended processes. It runs at
 * the start of open() and in the destructor, so between calls running() can still count openers
 * that have already ended.
 */
#include "platform/services/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/codec/PercentEncoding.h"
#include "platform/engine/Engine.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the opener
// inherits the app's environment.
extern char** environ;

namespace services {
namespace {

constexpr std::string_view kDefaultOpener = "xdg-open";

// The program as PATH finds it (a name with a slash is taken as it is); empty when none.
std::string find_program(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos)
        return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    // These folders stand in only when PATH is unset; a PATH that is set but empty gives no
    // folders, and so no program.
    std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        // By convention an empty PATH entry means the current folder; skipping it keeps that
        // folder out of the search.
        if (dir.empty()) continue;
        std::error_code ec;
        const std::filesystem::path candidate = std::filesystem::path(dir) / program;
        // Folders can carry the execute permission too, hence the test for a regular file. The
        // error_code overload makes an unreadable entry count as no match instead of throwing.
        if (std::filesystem::is_regular_file(candidate, ec) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

}  // namespace

// Only the subject is encoded; the address goes in exactly as given.
std::string mailto_link(std::string_view address, std::string_view subject) {
    return fmt::format("mailto:{}?subject={}", address, codec::percent_encode(subject));
}

// The setting is read once, here; a later change does not reach this object.
UrlOpener::UrlOpener(engine::Engine& engine)
    : program_(engine.config().settings.get_string("url_opener", std::string(kDefaultOpener))) {}

// Collects what has finished, but neither waits for nor ends openers still running.
UrlOpener::~UrlOpener() {
    reap();
}

void UrlOpener::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // WNOHANG makes waitpid return 0 at once for a child still running, which keeps its pid in
        // the list. ECHILD means there is no such child left to wait for, so that pid is dropped
        // as well.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

UrlOpener::Outcome UrlOpener::open(std::string_view address, std::string_view what) {
    reap();
    if (address.empty()) {
        base::log_warning(fmt::format("{} has no address in the settings; nothing opens", what));
        return Outcome::empty_address;
    }
    if (!desktop_) {
        base::log_info(fmt::format("open {}: {}", what, address));
        return Outcome::logged;
    }
    std::string program = find_program(program_);
    if (program.empty()) {
        base::log_warning(
            fmt::format("open {}: {} (no \"{}\" program to hand it to)", what, address, program_));
        return Outcome::no_opener;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session: the terminal's signals to the app do not reach the browser it starts.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    // argv needs writable, null-terminated text, which a string_view does not promise, hence the
    // copy. No shell takes part in the spawn, so a space or an & in the address does not split the
    // argument.
    std::string argument(address);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno, so the message below is made
    // from `error`.
    const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        base::log_error(
            fmt::format("open {}: {} could not start: {}", what, program, std::strerror(error)));
        return Outcome::failed;
    }
    children_.push_back(pid);
    base::log_info(fmt::format("open {}: {} (handed to {})", what, address, program));
    return Outcome::handed_to_desktop;
}

}  // namespace services
