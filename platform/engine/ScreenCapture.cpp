/*
 * Calls the installed writer and turns a std::exception from it into false plus its message; on
 * success error stays untouched.
 */
#include "platform/engine/ScreenCapture.h"

#include <exception>

namespace engine {

bool ScreenCapture::capture(const std::filesystem::path& file, std::string& error) const {
    if (!writer_) {
        error = "this run has no screen capture";
        return false;
    }
    try {
        writer_(file);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace engine
