#pragma once
// A multipart/form-data body read as it arrives, in pieces of any size: each part's head is
// handed to the sink when it is whole, its content in pieces as they come (the bytes that might
// begin the next delimiter are held back until they are known not to), and its end once the
// next delimiter is seen. Parsing is strict: a malformed head, a missing delimiter, more than
// kMaxFormFields parts, or a part head over kMaxPartHeadBytes fail the body. A preamble before
// the first delimiter and an epilogue after the last are ignored. Memory held is bounded by the
// part head cap and the boundary, whatever the body's size.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "server/Exchange.h"

namespace server {

// The longest head one part may have.
inline constexpr std::size_t kMaxPartHeadBytes = 8u << 10;

struct PartHead {
    std::string name;                      // the form field
    std::optional<std::string> file_name;  // set for a file part (may be empty)
    std::string content_type;
};

class MultipartSink {
  public:
    virtual ~MultipartSink() = default;
    // Each returns an answer to stop reading the body with, or nothing to go on.
    virtual std::optional<Response> begin_part(const PartHead& head) = 0;
    virtual std::optional<Response> part_data(std::string_view piece) = 0;
    virtual std::optional<Response> end_part() = 0;
};

class MultipartReader {
  public:
    MultipartReader(std::string_view boundary, MultipartSink& sink);

    // The next piece of the body; an answer when the body is malformed (400) or the sink stopped.
    std::optional<Response> feed(std::string_view piece);
    // The body has ended: an answer (400) unless the closing delimiter came.
    std::optional<Response> finish();

  private:
    enum class State { preamble, after_delimiter, head, data, done };
    std::optional<Response> step(bool& progressed);
    std::optional<Response> read_head(bool& progressed);
    static Response malformed() { return Response::empty(400); }

    std::string first_;      // "--boundary": the body may start with it
    std::string delimiter_;  // "\r\n--boundary"
    MultipartSink& sink_;
    State state_ = State::preamble;
    std::string pending_;  // bytes not yet handed on
    bool at_start_ = true;
    bool blanks_seen_ = false;  // after the current delimiter  // nothing judged yet: the body may
                                // start with "--boundary"
    std::size_t parts_ = 0;
};

// The boundary of a multipart/form-data content type; nothing for any other type or a missing
// or malformed boundary.
std::optional<std::string> multipart_boundary(std::string_view content_type);

}  // namespace server
