/*
 * Runs Xvfb as a child process for the lifetime of one object: the constructor starts it and waits
 * for the display number on its standard output, and the destructor ends it.
 */
#include "tests/support/XvfbServer.h"

#include <signal.h>
#include <unistd.h>

namespace testkit {
namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr Millis kStartLimit{10000};
constexpr Millis kStopLimit{5000};

}  // namespace

bool XvfbServer::installed() {
    return ::access(kXvfb, X_OK) == 0;
}

XvfbServer::XvfbServer(int width, int height) {
    // Returning here leaves process_ null and display_ empty, which the destructor accepts.
    if (!installed()) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    try {
        process_ = std::make_unique<ChildProcess>(ChildProcess::start(
            {kXvfb, "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}));
    } catch (const std::exception&) {
        return;
    }
    // Xvfb writes the display number it took once it accepts clients.
    const std::optional<std::string> number = process_->read_line(kStartLimit);
    // Without a number display_ stays empty, but process_ is still set, so the destructor ends the
    // child. A line "99" becomes ":99".
    if (number && !number->empty()) display_ = ":" + *number;
}

XvfbServer::~XvfbServer() {
    if (!process_) return;
    process_->signal(SIGTERM);
    process_->wait(kStopLimit);
}

}  // namespace testkit
