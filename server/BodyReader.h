#pragma once
// Takes a request's body as it arrives and turns it into the form the scripts read. A reader
// checks the access rule on the fields as they come (AccessCheck) and may refuse the request
// before the body has ended; what it keeps in memory is bounded by the caps it was made with.
#include <optional>
#include <string_view>

#include "server/Exchange.h"

namespace server {

class BodyReader {
  public:
    virtual ~BodyReader() = default;
    // The next piece of the body; an answer that ends the request early, or nothing to go on.
    virtual std::optional<Response> take(std::string_view piece) = 0;
    // The body has ended: fills `form`, or answers.
    virtual std::optional<Response> finish(Form& form) = 0;
    // True when take() writes files (so it is file work, not only memory).
    virtual bool stores_files() const { return false; }
};

}  // namespace server
