#pragma once
// A request whose header block the handler has admitted (RequestHandler::admit): it takes the
// body as it arrives and answers once the body is whole. The transport reads no more than
// body_max_bytes() of body; take() may answer early, and then no more body is read. Neither
// take() nor finish() throws: an unexpected failure answers 500 and is logged without the body.
// Used by one thread at a time.
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "server/AccessCheck.h"
#include "server/BodyReader.h"
#include "server/Exchange.h"
#include "server/Script.h"
#include "server/Sites.h"

namespace server {

class PendingRequest {
  public:
    // `script` null: a file of the site's public tree.
    PendingRequest(Site& site, const Script* script, Request head, const HandlerSettings& settings);
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;

    // The header block's own refusal (a bad query or multipart type, or the access rule).
    std::optional<Response> refusal() const { return refusal_; }
    std::size_t body_max_bytes() const { return body_max_bytes_; }
    // True when take() writes files: the transport then calls it off its I/O threads.
    bool stores_files() const { return body_ && body_->stores_files(); }

    std::optional<Response> take(std::string_view piece);
    // The body has ended: the answer if it needs no disk or database work (a refusal, a form
    // that does not parse, a content list already rendered), else nothing, and then finish()
    // answers. For an I/O thread.
    std::optional<Response> finish_at_hand();
    // The answer; for a worker.
    Response finish();

  private:
    Response answer(Form& form);
    // Ends the body once: an answer when the form is refused.
    std::optional<Response> end_body();
    Response serve_file() const;

    Site& site_;
    const Script* script_;
    Request head_;
    const HandlerSettings& settings_;
    AccessCheck access_;
    std::unique_ptr<BodyReader> body_;
    std::size_t body_max_bytes_ = 0;
    std::optional<Response> refusal_;
    Form form_;
    bool body_ended_ = false;
};

}  // namespace server
