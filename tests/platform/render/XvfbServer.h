#pragma once
// An Xvfb server of the test's own on a display number it picks itself (-displayfd), stopped
// when this goes away. available() is false when Xvfb is not installed.
#include <sys/types.h>

#include <string>

namespace rendertest {

class XvfbServer {
  public:
    static bool installed();

    // Starts Xvfb with one screen of the given size; display() is empty when it did not start.
    XvfbServer(int width, int height);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or empty.
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace rendertest
