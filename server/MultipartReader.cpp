/*
 * Splits a multipart body into parts with a small state machine. feed() appends each piece to
 * pending_ and repeats step() until it needs more bytes or the closing delimiter has come; the
 * states run from preamble through delimiter, head and data, and back to delimiter for the next
 * part. The sink is called from inside step() and read_head(), and any answer it gives ends the
 * feed at once. finish() then tells a closed body from a cut-off one.
 */
#include "server/MultipartReader.h"

#include <vector>

#include "server/FormFields.h"
#include "server/RequestForm.h"

namespace server {
namespace {

constexpr std::string_view kCrlf = "\r\n";
// Also bounds what step() holds back: a delimiter is at most 4 + 70 = 74 bytes, so at most 73 are
// kept.
constexpr std::size_t kMaxBoundaryLength = 70;

struct Parameter {
    std::string name;  // lower case
    std::string value;
};

// "type; a=1; b="x;y""; the parameters after the first ";" of `header`. Nothing when a quoted
// value is not closed. A backslash is an ordinary character, as browsers and curl send file names
// (a Windows path keeps its backslashes; a quote in a name comes as "%22").
std::optional<std::vector<Parameter>> parameters(std::string_view header) {
    std::vector<Parameter> result;
    std::size_t at = header.find(';');
    // Each round starts with `at` on a ";". For form-data; name="file"; filename="a;b.png" the
    // rounds give name = file and filename = a;b.png, since a ";" inside quotes is read as part of
    // the value.
    while (at != std::string_view::npos && at < header.size()) {
        ++at;  // past ";"
        while (at < header.size() && (header[at] == ' ' || header[at] == '\t'))
            ++at;
        std::size_t name_end = at;
        while (name_end < header.size() && header[name_end] != '=' && header[name_end] != ';')
            ++name_end;
        Parameter parameter;
        for (char c : trim_blanks(header.substr(at, name_end - at)))
            parameter.name.push_back(ascii_lower(c));
        at = name_end;
        if (at < header.size() && header[at] == '=') {
            ++at;
            while (at < header.size() && (header[at] == ' ' || header[at] == '\t'))
                ++at;
            if (at < header.size() && header[at] == '"') {
                ++at;
                bool closed = false;
                while (at < header.size()) {
                    char c = header[at++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    parameter.value.push_back(c);
                }
                if (!closed) return std::nullopt;
                // Anything between the closing quote and the next ";" is ignored.
                while (at < header.size() && header[at] != ';')
                    ++at;
            } else {
                // Without a further ";" `end` is npos: substr() then clips to the end of the
                // header, and `at` becomes npos, which ends the loop.
                std::size_t end = header.find(';', at);
                parameter.value = std::string(trim_blanks(header.substr(at, end - at)));
                at = end;
            }
        }
        // Drops the nameless entry that a trailing ";" or a doubled one produces.
        if (!parameter.name.empty()) result.push_back(std::move(parameter));
        if (at != std::string_view::npos) at = header.find(';', at);
    }
    return result;
}

// The first of several equal names wins. The pointer is good only as long as `list` is.
const Parameter* find_parameter(const std::vector<Parameter>& list, std::string_view name) {
    for (const Parameter& parameter : list)
        if (parameter.name == name) return &parameter;
    return nullptr;
}

// One part's header lines, each ending in a line end. Nothing when the block is malformed or
// lacks a form-data disposition with a name.
std::optional<PartHead> parse_part_head(std::string_view rest) {
    // Kept optional to tell a missing name, which is refused, from an empty one, which is
    // accepted.
    std::optional<std::string> name;
    PartHead head;
    while (!rest.empty()) {
        // Always found, because read_head() passes whole lines including the last line end.
        std::size_t end = rest.find(kCrlf);
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + kCrlf.size());
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        std::string_view header = trim_blanks(line.substr(0, colon));
        std::string_view value = trim_blanks(line.substr(colon + 1));
        if (same_letters(header, "Content-Disposition")) {
            if (!same_letters(media_type(value), "form-data")) return std::nullopt;
            auto list = parameters(value);
            if (!list) return std::nullopt;
            if (const Parameter* p = find_parameter(*list, "name")) name = p->value;
            // Setting file_name, even to an empty string, is what makes this a file part.
            if (const Parameter* p = find_parameter(*list, "filename")) head.file_name = p->value;
        } else if (same_letters(header, "Content-Type")) {
            head.content_type = std::string(value);
        }
    }
    if (!name) return std::nullopt;
    head.name = std::move(*name);
    return head;
}

}  // namespace

std::optional<std::string> multipart_boundary(std::string_view content_type) {
    if (!is_multipart(content_type)) return std::nullopt;
    auto list = parameters(content_type);
    if (!list) return std::nullopt;
    const Parameter* boundary = find_parameter(*list, "boundary");
    if (boundary == nullptr || boundary->value.empty() ||
        boundary->value.size() > kMaxBoundaryLength)
        return std::nullopt;
    return boundary->value;
}

// delimiter_ is built from first_, so first_ must stay declared before it. Boundary X gives "--X"
// and "\r\n--X".
MultipartReader::MultipartReader(std::string_view boundary, MultipartSink& sink)
    : first_("--" + std::string(boundary)), delimiter_(std::string(kCrlf) + first_), sink_(sink) {}

// After an answer the caller must stop feeding: the state and pending_ are left wherever the step
// broke off.
std::optional<Response> MultipartReader::feed(std::string_view piece) {
    if (state_ == State::done) return std::nullopt;  // the epilogue
    pending_.append(piece);
    bool progressed = true;
    // `progressed` means the state moved on and the remaining bytes may be enough for another
    // step. Handing on data without a delimiter in sight leaves it false, since only new input can
    // help.
    while (progressed && state_ != State::done) {
        progressed = false;
        if (auto stop = step(progressed)) return stop;
    }
    if (state_ == State::done) pending_.clear();
    return std::nullopt;
}

std::optional<Response> MultipartReader::finish() {
    if (state_ != State::done) return malformed();
    return std::nullopt;
}

std::optional<Response> MultipartReader::step(bool& progressed) {
    // Bytes that may be the start of a delimiter are kept until the next piece says.
    const std::size_t keep = delimiter_.size() - 1;
    switch (state_) {
        case State::preamble: {
            if (at_start_) {
                if (pending_.size() < first_.size() &&
                    first_.compare(0, pending_.size(), pending_) == 0)
                    return std::nullopt;  // may yet be the delimiter the body starts with
                // From here on a delimiter needs its leading line end; only the very start of the
                // body may go without.
                at_start_ = false;
                if (pending_.compare(0, first_.size(), first_) == 0) {
                    pending_.erase(0, first_.size());
                    state_ = State::after_delimiter;
                    progressed = true;
                    return std::nullopt;
                }
            }
            std::size_t at = pending_.find(delimiter_);
            if (at == std::string::npos) {
                // Preamble text is thrown away, except for a tail that may begin the delimiter.
                if (pending_.size() > keep) pending_.erase(0, pending_.size() - keep);
                return std::nullopt;
            }
            pending_.erase(0, at + delimiter_.size());
            state_ = State::after_delimiter;
            progressed = true;
            return std::nullopt;
        }
        case State::after_delimiter: {
            std::size_t blanks = 0;
            while (blanks < pending_.size() &&
                   (pending_[blanks] == ' ' || pending_[blanks] == '\t'))
                ++blanks;
            // "--" closes the body only right after the delimiter, not after blanks.
            const bool at_delimiter = blanks == 0 && !blanks_seen_;
            if (at_delimiter && pending_.size() >= 2 && pending_.compare(0, 2, "--") == 0) {
                state_ = State::done;
                progressed = true;
                return std::nullopt;
            }
            // A lone "-" may be the first half of the closing "--", so wait for one more byte.
            if (at_delimiter && pending_.size() == 1 && pending_[0] == '-') return std::nullopt;
            // Remembered because the blanks are erased: if "--" arrives in a later piece it must
            // still be refused.
            blanks_seen_ = blanks_seen_ || blanks > 0;
            pending_.erase(0, blanks);
            if (pending_.size() < kCrlf.size()) {
                if (pending_.empty() || pending_[0] == '\r') return std::nullopt;
                return malformed();
            }
            // Also catches a longer word that merely begins with the boundary, such as "--Xy" for
            // boundary X.
            if (pending_.compare(0, kCrlf.size(), kCrlf) != 0) return malformed();
            pending_.erase(0, kCrlf.size());
            if (++parts_ > kMaxFormFields) return malformed();
            blanks_seen_ = false;
            state_ = State::head;
            progressed = true;
            return std::nullopt;
        }
        case State::head:
            return read_head(progressed);
        case State::data: {
            std::size_t at = pending_.find(delimiter_);
            if (at == std::string::npos) {
                if (pending_.size() <= keep) return std::nullopt;
                std::size_t ready = pending_.size() - keep;
                // The view points into pending_, so the bytes are erased only after the sink has
                // taken them.
                if (auto stop = sink_.part_data(std::string_view(pending_).substr(0, ready)))
                    return stop;
                pending_.erase(0, ready);
                return std::nullopt;
            }
            // The line end before the delimiter belongs to the delimiter, not the content. An
            // empty part has `at` 0, so the sink gets an empty piece and then the end.
            if (auto stop = sink_.part_data(std::string_view(pending_).substr(0, at))) return stop;
            if (auto stop = sink_.end_part()) return stop;
            pending_.erase(0, at + delimiter_.size());
            state_ = State::after_delimiter;
            progressed = true;
            return std::nullopt;
        }
        case State::done:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Response> MultipartReader::read_head(bool& progressed) {
    std::size_t length = 0;  // the head's lines, each with its line end
    std::size_t end = 0;     // past the empty line
    // An empty line straight away means no header lines; `length` stays 0 and the parse refuses
    // the part for want of a name.
    if (pending_.compare(0, kCrlf.size(), kCrlf) == 0) {
        end = kCrlf.size();
    } else {
        std::size_t at = pending_.find("\r\n\r\n");
        if (at == std::string::npos) {
            if (pending_.size() > kMaxPartHeadBytes) return malformed();
            return std::nullopt;
        }
        // For "A: b\r\n\r\n" `at` is 4, `length` 6 and `end` 8: the parser needs the last line end
        // but not the empty line.
        length = at + kCrlf.size();
        end = at + 2 * kCrlf.size();
    }
    // Needed besides the check above, which a head that arrives complete never meets.
    if (length > kMaxPartHeadBytes) return malformed();
    auto head = parse_part_head(std::string_view(pending_).substr(0, length));
    if (!head) return malformed();
    // `head` owns copies of its strings, so the bytes can go before the sink is called.
    pending_.erase(0, end);
    state_ = State::data;
    progressed = true;
    return sink_.begin_part(*head);
}

}  // namespace server
