#pragma once
// The clipboard the app writes to. One per engine (engine.local<Clipboard>()): it keeps the text
// last put there, and while a window backend has installed a system writer it also hands the
// text to the system's clipboard. Headless runs keep the text in the process only.
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace services {

class Clipboard {
  public:
    using SystemWriter = std::function<bool(const std::string&)>;

    explicit Clipboard(engine::Engine&) {}

    // False when a system writer refused the text (logged); the text is kept either way.
    bool set_text(std::string_view text);
    const std::string& text() const { return text_; }

    // Null removes it.
    void set_system_writer(SystemWriter writer) { system_ = std::move(writer); }

  private:
    std::string text_;
    SystemWriter system_;
};

}  // namespace services
