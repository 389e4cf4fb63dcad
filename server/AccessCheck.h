#pragma once
// Who may call a script: the "pw" and "admin_token" checks, made as early as the request allows.
// The query is checked from the header block; form fields as the body arrives, so that a wrong
// value refuses the request at once and a missing one once it can no longer come: at the end of
// the body, at the small-form cap, or at an upload's file part. A refused request changes
// nothing. Secrets are compared in time that does not depend on where they differ.
#include <optional>

#include "server/Exchange.h"
#include "server/HandlerSettings.h"

namespace server {

struct AccessRule {
    bool needs_pw = false;
    bool needs_admin_token = false;
};

class AccessCheck {
  public:
    AccessCheck(const HandlerSettings& settings, AccessRule rule, const FormFields& query);

    // From the header block alone: a wrong value in the query, or a script that needs the admin
    // token of a server that has none.
    std::optional<Response> check_query() const;
    // The body's fields read so far. `final`: no field that is still to come counts, so what is
    // missing now is refused.
    std::optional<Response> check_fields(const FormFields& fields, bool final) const;

  private:
    const HandlerSettings& settings_;
    AccessRule rule_;
    const FormFields& query_;
};

// Equal texts, compared without an early exit.
bool same_secret(std::string_view a, std::string_view b);

}  // namespace server
