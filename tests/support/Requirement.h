#pragma once
// What a test needs of the machine (a display server, ffmpeg, a sound device). Where it is
// missing the test is skipped on a developer's machine, but fails under CI=true, where
// scripts/setup has installed everything and a skip would hide a broken set-up:
//   VESK_TEST_NEEDS(XvfbServer::installed(), "Xvfb (scripts/setup installs it)");
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace testkit {

// True when the environment says CI=true.
inline bool in_ci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

// True when `program` is an executable file in a folder of PATH.
inline bool on_path(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const std::size_t end = folders.find(':');
        const std::string file = std::string(folders.substr(0, end)) + "/" + std::string(program);
        if (::access(file.c_str(), X_OK) == 0) return true;
        if (end == std::string_view::npos) break;
        folders.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace testkit

// Returns from the test (or its SetUp) when `available` is false: a failure under CI=true, a
// skip elsewhere.
#define VESK_TEST_NEEDS(available, what)                                            \
    do {                                                                            \
        if (!(available)) {                                                         \
            if (::testkit::in_ci()) FAIL() << "CI=true, and this needs " << (what); \
            GTEST_SKIP() << "needs " << (what);                                     \
        }                                                                           \
    } while (false)
