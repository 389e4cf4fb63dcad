#pragma once
// How scene code saves the frame it shows as a PNG file: the app hands the engine its writer
// (the window's frame when there is one, else an off-screen frame); an engine without a writer
// refuses. One per engine (engine.local<ScreenCapture>()).
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class Engine;

class ScreenCapture {
  public:
    using Writer = std::function<void(const std::filesystem::path&)>;

    explicit ScreenCapture(Engine&) {}

    void set_writer(Writer writer) { writer_ = std::move(writer); }
    bool available() const { return static_cast<bool>(writer_); }
    // Writes the current frame to `file`; false with the reason in `error` when there is no
    // writer or the writer failed.
    bool capture(const std::filesystem::path& file, std::string& error) const;

  private:
    Writer writer_;
};

}  // namespace engine
