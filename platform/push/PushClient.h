#pragma once
// The push-notification service client as the app uses it. This machine has no push service:
// the client is the service's stand-in with the calls the app makes (start with an application
// id, handlers for opened and received notifications, how a notification in the foreground is
// shown, observers of the permission and subscription states, tags), and notifications come
// from a local inbox instead of the network.
//
// The inbox: the folder "inbox" in the persistent data folder. A file there whose name ends in
// ".json" holds one notification's additional data (a JSON object; an empty object is a
// notification without additional data). Writers write another name and rename it into place.
// In the first frame after init and in every later one, the polling stage takes the inbox's
// files in name order, removes each, and hands it to the opened handler; a file that does not
// read as a JSON object is renamed to "<name>.rejected" (kept, never read again) with a log
// line. hold_opened() queues a notification the same way (the app's --push), delivered before
// the inbox's. Nothing is delivered before init; what arrives earlier waits.
//
// Tags (a key and a text value each; a new value replaces the old) are kept and logged; tests
// read them back. One per engine: engine.local<PushClient>().
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"

namespace push {

struct PushError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Notification {
    std::string message;
    std::optional<nlohmann::json> additional_data;  // a JSON object when present
};

enum class LogLevel { none, verbose };
enum class InFocusDisplay { none, in_app_alert, notification };

// The states the observers follow.
struct SubscriptionState {
    bool permission = false;
    bool subscribed = false;
    bool email_subscribed = false;
};

class PushClient {
  public:
    using Handler = std::function<void(const Notification&)>;
    using StateObserver = std::function<void(bool from, bool to)>;

    static constexpr const char* kInboxFolder = "inbox";
    static constexpr const char* kInboxExtension = ".json";
    static constexpr const char* kRejectedSuffix = ".rejected";

    explicit PushClient(engine::Engine& engine);
    ~PushClient();
    PushClient(const PushClient&) = delete;
    PushClient& operator=(const PushClient&) = delete;

    // The alert level is taken and has no effect: this machine shows no alerts.
    void set_log_level(LogLevel log, LogLevel alert);
    void set_requires_user_consent(bool required) { consent_required_ = required; }
    // Starts the client; a second init replaces the handlers and keeps the rest.
    void init(std::string_view app_id, Handler opened, Handler received);
    void set_in_focus_display(InFocusDisplay display) { in_focus_display_ = display; }
    void add_permission_observer(StateObserver observer);
    void add_subscription_observer(StateObserver observer);
    void add_email_subscription_observer(StateObserver observer);
    // The current state (granted and subscribed once initialised: the stand-in asks no one).
    SubscriptionState state() const { return state_; }

    void send_tag(std::string_view key, std::string_view value);
    // The value last sent under the key.
    std::optional<std::string> tag(std::string_view key) const;
    // Every tag sent, in the order sent (repeats included).
    const std::vector<std::pair<std::string, std::string>>& sent() const { return sent_; }

    // The notification as one the user opened, from the text of its additional data. PushError
    // when the text is no JSON object.
    void hold_opened(std::string_view additional_data);
    // A notification received while the app is in front.
    void receive(const Notification& notification);

    bool initialised() const { return initialised_; }
    const std::string& app_id() const { return app_id_; }
    InFocusDisplay in_focus_display() const { return in_focus_display_; }
    bool consent_required() const { return consent_required_; }
    std::filesystem::path inbox() const { return inbox_; }

    // The additional data of a notification file's text; PushError when it is no JSON object.
    static Notification read_notification(std::string_view text);

  private:
    void poll();
    void take_inbox();
    void log(const std::string& line) const;

    engine::Engine& engine_;
    engine::HookId hook_;
    std::filesystem::path inbox_;
    std::string app_id_;
    Handler opened_;
    Handler received_;
    bool initialised_ = false;
    bool consent_required_ = true;
    LogLevel log_level_ = LogLevel::none;
    InFocusDisplay in_focus_display_ = InFocusDisplay::in_app_alert;
    SubscriptionState state_;
    std::vector<StateObserver> permission_observers_;
    std::vector<StateObserver> subscription_observers_;
    std::vector<StateObserver> email_observers_;
    std::deque<Notification> held_;
    std::map<std::string, std::string, std::less<>> tags_;
    std::vector<std::pair<std::string, std::string>> sent_;
};

}  // namespace push
