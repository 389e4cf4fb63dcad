#pragma once
// The handle of one HTTP request, and the only owner of it: what the client's calls return and
// what a caller keeps while the request runs, as a routine local or a component member.
// Destroying the handle, or assigning another request to it, cancels a request still running
// and frees its transfer at once, so a request never outlives the component or routine that
// holds it and a late answer writes into nothing that is gone. A handle in a routine's frame
// ends with that frame (between frames, once its component is destroyed or its scene left);
// no code of the routine runs after the owner is gone. Move-only; a component holding one is
// therefore not copied with its object. An empty handle (made empty, moved from, reset) reads
// as a cancelled request that is done.
//
//   http::Pending reply = http::client(engine()).get(url);
//   co_await http::wait(reply);
//   if (!reply.is_error()) use(reply.body());
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Routine.h"
#include "platform/http/Request.h"

namespace http {

class [[nodiscard]] Pending {
  public:
    Pending() = default;
    explicit Pending(std::unique_ptr<Request> request) : request_(std::move(request)) {}
    Pending(Pending&&) noexcept = default;
    // The request held before is cancelled when still running.
    Pending& operator=(Pending&&) noexcept = default;
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
    ~Pending() = default;

    // Holds a request (running or ended).
    explicit operator bool() const { return request_ != nullptr; }

    Method method() const { return read().method(); }
    const std::string& url() const { return read().url(); }
    bool is_done() const { return read().is_done(); }
    bool is_cancelled() const { return read().is_cancelled(); }
    bool is_error() const { return read().is_error(); }
    long status() const { return read().status(); }
    // Answered with a 2xx status: the whole answer of a request that neither failed nor was
    // cancelled (what a download needs before its body replaces anything).
    bool is_success() const { return !is_error() && status() >= 200 && status() < 300; }
    const std::string& error() const { return read().error(); }
    const std::string& body() const { return read().body(); }
    std::optional<std::string> header(std::string_view name) const { return read().header(name); }
    float download_progress() const { return read().download_progress(); }
    float upload_progress() const { return read().upload_progress(); }

    // Stops the request but keeps it readable (as cancelled); no-op once it has ended.
    void cancel() {
        if (request_) request_->cancel();
    }
    // Lets go of the request, cancelling it when still running; the handle is empty after.
    void reset() { request_.reset(); }

  private:
    const Request& read() const { return request_ ? *request_ : none(); }
    static const Request& none();

    std::unique_ptr<Request> request_;
};

// Waits until the request has ended, checked once per frame (Routine.h). The handle must stay
// where it is while awaited: a routine local or a member of the routine's component. A handle
// moved away or reset meanwhile ends the wait (it reads as cancelled).
inline engine::WaitUntil wait(const Pending& pending) {
    return engine::wait_done(pending);
}
// A temporary handle would cancel its request before the wait began.
void wait(Pending&&) = delete;

}  // namespace http
