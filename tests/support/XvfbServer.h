#pragma once
// An Xvfb server of the test's own on a display number it picks itself (-displayfd), stopped
// when this goes away (terminated, killed when it does not end in time). installed() is false
// when Xvfb is not there; tests that need it say so with VESK_TEST_NEEDS (Requirement.h).
#include <memory>
#include <string>

#include "tests/support/ChildProcess.h"

namespace testkit {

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
    std::unique_ptr<ChildProcess> process_;
    std::string display_;
};

}  // namespace testkit
