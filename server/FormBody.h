#pragma once
// The body of a request that is not multipart: an url-encoded form, kept in memory and parsed
// when whole, or a body of any other type, counted and dropped (its form is empty). Once more
// than `check_at` bytes have come, the fields complete so far must already pass the access rule,
// so a large form without the right "pw" or "admin_token" near its start is refused there.
#include <cstddef>
#include <string>

#include "server/AccessCheck.h"
#include "server/BodyReader.h"

namespace server {

class FormBody : public BodyReader {
  public:
    FormBody(bool urlencoded, const AccessCheck& access, std::size_t check_at);

    std::optional<Response> take(std::string_view piece) override;
    std::optional<Response> finish(Form& form) override;

  private:
    bool urlencoded_;
    const AccessCheck& access_;
    std::size_t check_at_;
    bool checked_ = false;
    std::size_t received_ = 0;
    std::string text_;
};

}  // namespace server
