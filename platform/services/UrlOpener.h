#pragma once
// Opens an address in the system (a web page, a mail link), as a phone's open-URL call does.
// One per engine: engine.local<UrlOpener>(). Headless (the default) the address is only logged;
// once the app has a window (use_desktop), the address goes to the desktop's opener program
// (setting "url_opener" of the engine's configuration, by default xdg-open, looked up on PATH)
// as its one argument, in a process of its own whose output is discarded. The frame never waits for
// it: finished openers are reaped on later calls and when this object goes. An empty address, or a
// desktop without the opener program, is logged and opens nothing.
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace engine {
class Engine;
}

namespace services {

// "mailto:" + address + "?subject=" + the subject percent-encoded (RFC 6068), which every mail
// program reads back as the subject's own text.
std::string mailto_link(std::string_view address, std::string_view subject);

class UrlOpener {
  public:
    enum class Outcome { handed_to_desktop, logged, empty_address, no_opener, failed };

    explicit UrlOpener(engine::Engine& engine);
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    void use_desktop(bool on) { desktop_ = on; }
    bool uses_desktop() const { return desktop_; }

    // `what` names the address in log lines ("the how-to page").
    Outcome open(std::string_view address, std::string_view what);

    // The opener processes still running.
    std::size_t running() const { return children_.size(); }

  private:
    void reap();

    bool desktop_ = false;
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace services
