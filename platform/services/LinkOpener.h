#pragma once
// Opens a web link in the system (the browser). One per engine (engine.local<LinkOpener>()).
// Only "http://" and "https://" links are opened, so text from a server or a file can never
// start a program or open a local file. While a window backend has installed a system opener the
// link goes to it; headless runs only note it. The last link asked for is kept either way.
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace services {

class LinkOpener {
  public:
    using SystemOpener = std::function<bool(const std::string&)>;

    explicit LinkOpener(engine::Engine&) {}

    // False (logged) for a link that is not http(s), or when the system refused it.
    bool open(std::string_view link);
    // The last link that was accepted ("" before any).
    const std::string& last_opened() const { return last_; }

    // Null removes it.
    void set_system_opener(SystemOpener opener) { system_ = std::move(opener); }

    static bool is_web_link(std::string_view link);

  private:
    std::string last_;
    SystemOpener system_;
};

}  // namespace services
