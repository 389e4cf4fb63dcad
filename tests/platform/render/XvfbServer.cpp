/*
 * Runs Xvfb as a child process and learns its display number through a pipe; the destructor stops
 * it. On failure display_ stays empty.
 */
#include "XvfbServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace rendertest {
namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr int kStartMillis = 10000;

}  // namespace

bool XvfbServer::installed() {
    return ::access(kXvfb, X_OK) == 0;
}

XvfbServer::XvfbServer(int width, int height) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        // The write end stays open across exec, so Xvfb can be given it by number.
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        ::execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
        ::close(fds[0]);
        return;
    }
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    // The time limit applies to each byte. If the child dies, read returns 0 and the loop ends,
    // because the parent has closed its own write end.
    while (::poll(&wait, 1, kStartMillis) > 0) {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number.push_back(c);
    }
    ::close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
    // Without a child pid_ is -1, which kill would take as every process.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

}  // namespace rendertest
