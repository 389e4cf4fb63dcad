#pragma once
// The system clipboard as the tools use it: a text put there replaces the one before. One per
// engine: engine.local<Clipboard>(). The text is always kept in the process (headless runs and
// tests read it back); once the app has a window it is also handed to the desktop's clipboard
// through the writer the window gives (use_desktop). A desktop that refuses the text is logged;
// the text kept in the process stays.
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace services {

class Clipboard {
  public:
    // Returns false when the desktop did not take the text.
    using DesktopWriter = std::function<bool(const std::string&)>;

    explicit Clipboard(engine::Engine& engine);
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    // An empty writer: the text stays in the process only.
    void use_desktop(DesktopWriter writer) { desktop_ = std::move(writer); }
    bool uses_desktop() const { return static_cast<bool>(desktop_); }

    void set_text(std::string text);
    const std::string& text() const { return text_; }

  private:
    std::string text_;
    DesktopWriter desktop_;
};

}  // namespace services
