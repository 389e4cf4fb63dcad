/*
 * Queues notifications and hands them to the opened handler from a frame hook. After init, each
 * poll first moves the readable inbox files into held_ and then empties that queue from the front,
 * so entries from hold_opened() and from files take the same path. receive() bypasses the queue
 * and calls its handler at once. Tags and observers live in memory only.
 */
#include "platform/push/PushClient.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/base/TextFile.h"

namespace push {

namespace fs = std::filesystem;

PushClient::PushClient(engine::Engine& engine)
    : engine_(engine),
      hook_(engine.add_frame_hook(engine::FrameStage::polling, [this] { poll(); })) {
    // A failure here leaves inbox_ empty, which take_inbox() treats as nothing to read;
    // hold_opened() still works.
    try {
        inbox_ = fs::path(engine.folders().persistent_data()) / kInboxFolder;
    } catch (const std::exception& e) {
        base::log_error(fmt::format("push: no inbox, the data folder is unusable ({})", e.what()));
    }
}

PushClient::~PushClient() {
    // The hook captures this, so it must be gone before the members are.
    engine_.remove_frame_hook(hook_);
}

void PushClient::set_log_level(LogLevel log, LogLevel /*alert*/) {
    log_level_ = log;
}

void PushClient::init(std::string_view app_id, Handler opened, Handler received) {
    app_id_ = std::string(app_id);
    opened_ = std::move(opened);
    received_ = std::move(received);
    log(fmt::format("push: started with application id {}", app_id_));
    if (initialised_) return;
    initialised_ = true;
    // Nobody to ask on this machine: the device counts as allowed and subscribed.
    const SubscriptionState before = state_;
    // On the first init both observer lists are called with (false, true). Observers added later
    // are not called for this change, and the email state stays false.
    state_ = {true, true, false};
    for (const StateObserver& observer : permission_observers_)
        observer(before.permission, state_.permission);
    for (const StateObserver& observer : subscription_observers_)
        observer(before.subscribed, state_.subscribed);
}

void PushClient::add_permission_observer(StateObserver observer) {
    permission_observers_.push_back(std::move(observer));
}

void PushClient::add_subscription_observer(StateObserver observer) {
    subscription_observers_.push_back(std::move(observer));
}

void PushClient::add_email_subscription_observer(StateObserver observer) {
    email_observers_.push_back(std::move(observer));
}

void PushClient::send_tag(std::string_view key, std::string_view value) {
    // Sending a=1 and then a=2 leaves 2 in tags_, while sent_ keeps both.
    tags_.insert_or_assign(std::string(key), std::string(value));
    sent_.emplace_back(key, value);
    base::log_info(fmt::format("push tag {} = {}", key, value));
}

std::optional<std::string> PushClient::tag(std::string_view key) const {
    auto it = tags_.find(key);
    if (it == tags_.end()) return std::nullopt;
    return it->second;
}

Notification PushClient::read_notification(std::string_view text) {
    nlohmann::json data;
    try {
        data = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw PushError(fmt::format("not JSON: {}", e.what()));
    }
    if (!data.is_object()) throw PushError("not a JSON object");
    Notification notification;
    if (!data.empty()) notification.additional_data = std::move(data);
    return notification;
}

void PushClient::hold_opened(std::string_view additional_data) {
    held_.push_back(read_notification(additional_data));
}

void PushClient::receive(const Notification& notification) {
    // Before init the handler is empty, so the notification is dropped, not queued.
    if (received_) received_(notification);
}

void PushClient::poll() {
    if (!initialised_) return;
    take_inbox();
    while (!held_.empty()) {
        // The entry leaves the queue before the handler runs, so a handler may call hold_opened();
        // this same loop then delivers the new entry. Without a handler the entry is discarded.
        const Notification notification = std::move(held_.front());
        held_.pop_front();
        if (opened_) opened_(notification);
    }
}

void PushClient::take_inbox() {
    std::error_code ec;
    if (inbox_.empty() || !fs::is_directory(inbox_, ec)) return;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(inbox_, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code lets a failed type check skip one entry without ending the scan.
        std::error_code kind;
        if (it->is_regular_file(kind) && it->path().extension() == kInboxExtension)
            files.push_back(it->path());
    }
    // Nothing has been taken yet and inbox_ is kept, so the next frame scans again.
    if (ec) {
        base::log_warning(fmt::format("push inbox {}: {}", inbox_.string(), ec.message()));
        return;
    }
    // Directory order is unspecified. Paths compare as text, so 10.json comes before 9.json.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        try {
            // Parsing comes before removal, so a file that throws is still there to be renamed.
            held_.push_back(read_notification(base::read_text_file(file)));
            fs::remove(file, ec);
        } catch (const std::exception& e) {
            base::log_warning(fmt::format("push inbox: {} is set aside, it is unusable ({})",
                                          file.filename().string(), e.what()));
            // a.json becomes a.json.rejected, whose extension no longer matches the scan.
            fs::rename(file, fs::path(file) += kRejectedSuffix, ec);
        }
        if (ec) {
            // A file that cannot leave the inbox would be delivered again in every frame.
            base::log_error(
                fmt::format("push inbox: {} could not be removed ({}); the inbox "
                            "is no longer read",
                            file.filename().string(), ec.message()));
            // Notifications already queued are still delivered; the remaining files stay on disk.
            inbox_.clear();
            return;
        }
    }
}

void PushClient::log(const std::string& line) const {
    if (log_level_ == LogLevel::verbose) base::log_info(line);
}

}  // namespace push
