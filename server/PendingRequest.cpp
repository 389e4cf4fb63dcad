/*
 * Runs one admitted request from its header block to its answer. The constructor checks the query
 * and then picks a body reader by content type. Pieces go through take() into that reader, and the
 * fields reach form_ only once the body is ended. finish_at_hand() may end the body first;
 * finish() then reuses the parsed form to run the script or open a public file. A refused header
 * block leaves no body reader, so refusal() has to be looked at before take() or either finish
 * call.
 */
#include "server/PendingRequest.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "server/FormBody.h"
#include "server/MultipartBody.h"
#include "server/MultipartReader.h"
#include "server/PathCheck.h"
#include "server/RequestForm.h"

namespace server {
namespace {

AccessRule rule_of(const Script* script) {
    if (script == nullptr) return {};
    return {script->needs_pw, script->needs_admin_token};
}

std::size_t body_cap(const Script* script, const HandlerSettings& settings) {
    const std::size_t small = settings.forms.small_max_bytes;
    if (script == nullptr) return small;
    switch (script->body) {
        case BodyKind::small_form:
            return small;
        case BodyKind::write_form:
            return settings.forms.write_max_bytes;
        // The script alone does not tell which kind of file will come, so the largest of the three
        // limits counts, plus room for the form fields around it. With limits of 5, 20 and 300 and
        // a small cap of 1, the transport may read 301.
        case BodyKind::upload: {
            const UploadLimits& u = settings.uploads;
            return std::max({u.picture_max_bytes, u.study_file_max_bytes, u.archive_max_bytes}) +
                   small;
        }
    }
    return small;
}

}  // namespace

// The query is taken from head_ because the parameter has been moved from by then. This relies on
// head_ and settings_ being declared before access_ in the class.
PendingRequest::PendingRequest(Site& site, const Script* script, Request head,
                               const HandlerSettings& settings)
    : site_(site),
      script_(script),
      head_(std::move(head)),
      settings_(settings),
      access_(settings_, rule_of(script), head_.query),
      body_max_bytes_(body_cap(script, settings)) {
    // Returning here leaves body_ null, which is why stores_files() tests the pointer first.
    if ((refusal_ = access_.check_query())) return;
    const std::size_t small = settings_.forms.small_max_bytes;
    if (is_multipart(head_.content_type)) {
        auto boundary = multipart_boundary(head_.content_type);
        if (!boundary) {
            refusal_ = Response::empty(400);
            return;
        }
        const bool upload = script_ != nullptr && script_->body == BodyKind::upload;
        // An upload's body_max_bytes_ includes the file, so its reader gets the small cap instead.
        // Other multipart forms get the full cap and no site.
        body_ = std::make_unique<MultipartBody>(*boundary, access_, upload ? &site_ : nullptr,
                                                settings_, upload ? small : body_max_bytes_);
    } else {
        body_ = std::make_unique<FormBody>(is_urlencoded(head_.content_type), access_, small);
    }
}

std::optional<Response> PendingRequest::take(std::string_view piece) {
    try {
        return body_->take(piece);
    } catch (const std::exception& error) {
        // The query stays out of the log line, since it can carry "pw" or the admin token.
        base::log_error(fmt::format("{} {}: reading the body failed: {}", head_.method, head_.path,
                                    error.what()));
    } catch (...) {
        base::log_error(fmt::format("{} {}: reading the body failed", head_.method, head_.path));
    }
    return Response::empty(500);
}

// The flag is set before the reader finishes, so a refusal is given only once. The caller must
// send that refusal and not go on to finish(), which would take the body as accepted.
std::optional<Response> PendingRequest::end_body() {
    if (body_ended_) return std::nullopt;
    body_ended_ = true;
    return body_->finish(form_);
}

std::optional<Response> PendingRequest::finish_at_hand() {
    // A body that stores files is left for finish() on a worker; body_ended_ is still false then.
    if (body_->stores_files()) return std::nullopt;
    try {
        if (auto refused = end_body()) return refused;
        if (script_ != nullptr && script_->at_hand != nullptr)
            return script_->at_hand({site_, head_, form_, settings_});
    } catch (const std::exception& error) {
        base::log_error(fmt::format("{} {} failed: {}", head_.method, head_.path, error.what()));
        return Response::empty(500);
    }
    return std::nullopt;
}

Response PendingRequest::finish() {
    try {
        if (auto refused = end_body()) return *refused;
        return answer(form_);
    } catch (const std::exception& error) {
        base::log_error(fmt::format("{} {} failed: {}", head_.method, head_.path, error.what()));
    } catch (...) {
        base::log_error(fmt::format("{} {} failed", head_.method, head_.path));
    }
    return Response::empty(500);
}

Response PendingRequest::answer(Form& form) {
    if (script_ != nullptr) return script_->run({site_, head_, form, settings_});
    return serve_file();
}

Response PendingRequest::serve_file() const {
    // The path must start with the site's prefix. With the prefix "/a/", "/a/contents/x.zip" is
    // split into "contents" and "x.zip".
    auto components =
        split_safe_path(std::string_view(head_.path).substr(site_.info().url_prefix.size()));
    if (!components) return Response::empty(400);
    Response response;
    response.file = PublicFile::open(site_.public_dir(), *components);
    if (!response.file) return Response::empty(404);
    // back() is valid here because open() gives null for an empty component list, which was
    // answered 404 above.
    response.content_type = content_type_for(components->back());
    return response;
}

}  // namespace server
