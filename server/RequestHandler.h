#pragma once
// Answers the requests of every site: the scripts the phones and tools call by name, and the
// files of each site's public tree (GET and HEAD). A request is judged first from its header
// block alone (admit()): paths with a component that is empty, ".", "..", or holds a backslash
// or NUL are refused as a whole (400) before any site is looked at, a method a script or file
// does not take is 405, and a wrong "pw" or admin token in the query is 403, all before any of
// the body is read. The body is then taken as it arrives (PendingRequest), each script's form
// up to its own cap, an upload's file straight into a scratch file. A request carrying "pw" with
// a wrong value is refused (403), and so is a script that needs "pw" and did not get it, or one
// that needs the admin token (query or form field "admin_token") and did not get the right one:
// both must have come within the first small-form-cap bytes of a form, and before the file part
// of an upload. A refused request changes nothing; a malformed form is 400. A missing file is 404
// with an empty body. Safe to call from many threads.
#include <memory>
#include <optional>
#include <string>

#include "server/Exchange.h"
#include "server/HandlerSettings.h"
#include "server/PendingRequest.h"
#include "server/Sites.h"

namespace server {

// What the header block of a request allows: a final answer, or the request that takes the
// body.
struct Admission {
    std::optional<Response> answer;
    std::unique_ptr<PendingRequest> pending;
};

class RequestHandler {
  public:
    RequestHandler(SiteSet& sites, HandlerSettings settings);

    // `head` is the request without its body. Never throws.
    Admission admit(Request head) const;
    // A request whose body is all there: admit, take the body, finish. Never throws.
    Response handle(const Request& request) const;
    const HandlerSettings& settings() const { return settings_; }

  private:
    Admission route(Request head) const;

    SiteSet& sites_;
    HandlerSettings settings_;
};

}  // namespace server
