#pragma once
// The push-notification service client as the app uses it: the tags that mark this device at
// the service (a key and a text value each; a new value replaces the old). This machine has no
// push service, so the client keeps what it was sent and logs each tag; tests read it back. One
// per engine: engine.local<PushClient>().
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace push {

class PushClient {
  public:
    explicit PushClient(engine::Engine&) {}

    void send_tag(std::string_view key, std::string_view value);

    // The value last sent under the key.
    std::optional<std::string> tag(std::string_view key) const;
    // Every tag sent, in the order sent (repeats included).
    const std::vector<std::pair<std::string, std::string>>& sent() const { return sent_; }

  private:
    std::map<std::string, std::string, std::less<>> tags_;
    std::vector<std::pair<std::string, std::string>> sent_;
};

}  // namespace push
