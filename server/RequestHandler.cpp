/*
 * Decides from the header block whether a request gets an answer at once or may send its body.
 * route() checks the path, site, script and method in that order and then builds the
 * PendingRequest, whose own refusal counts as well; the first failure is the answer. admit() wraps
 * this so that failures become a logged 500. handle() plays the transport's part for a body
 * already in memory.
 */
#include "server/RequestHandler.h"

#include <exception>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "server/PathCheck.h"
#include "server/Script.h"

namespace server {
namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

Admission answer(Response response) {
    return {std::move(response), nullptr};
}

}  // namespace

RequestHandler::RequestHandler(SiteSet& sites, HandlerSettings settings)
    : sites_(sites), settings_(std::move(settings)) {}

Admission RequestHandler::admit(Request head) const {
    // Built first because `head` is moved into route() and can't be read in the handlers below.
    const std::string what = head.method + " " + head.path;
    try {
        return route(std::move(head));
    } catch (const std::exception& error) {
        base::log_error(fmt::format("{} failed: {}", what, error.what()));
    } catch (...) {
        base::log_error(fmt::format("{} failed", what));
    }
    return answer(Response::empty(500));
}

Admission RequestHandler::route(Request head) const {
    // The prefix test also guards substr(1), which would throw on an empty path.
    if (!starts_with(head.path, "/") || !split_safe_path(std::string_view(head.path).substr(1)))
        return answer(Response::empty(400));
    std::string_view rest;
    Site* site = sites_.match(head.path, rest);
    if (site == nullptr) return answer(Response::empty(404));

    const Script* script = nullptr;
    // The kind is compared too, since clip and advert sites both have an "update_content.php".
    // `rest` is last used here, before `head` is moved.
    for (const Script& candidate : script_table())
        if (candidate.kind == site->info().kind && candidate.name == rest) script = &candidate;
    const bool is_get = head.method == "GET" || head.method == "HEAD";
    if (script != nullptr) {
        // HEAD passes wherever the script takes GET. On a POST script it is a 405.
        bool method_ok = head.method == script->method || (script->method == "GET" && is_get);
        if (!method_ok) return answer(Response::empty(405));
    } else if (!is_get) {
        return answer(Response::empty(405));
    }
    auto pending = std::make_unique<PendingRequest>(*site, script, std::move(head), settings_);
    if (auto refused = pending->refusal()) return answer(std::move(*refused));
    return {std::nullopt, std::move(pending)};
}

Response RequestHandler::handle(const Request& request) const {
    Request head = request;
    head.body.clear();
    Admission admission = admit(std::move(head));
    if (admission.answer) return std::move(*admission.answer);
    PendingRequest& pending = *admission.pending;
    // take() relies on its caller for the cap, so the size is checked before any of the body is
    // handed over.
    if (request.body.size() > pending.body_max_bytes()) return Response::empty(413);
    if (auto early = pending.take(request.body)) return std::move(*early);
    return pending.finish();
}

}  // namespace server
