#include "server/RequestForm.h"

#include <cctype>

namespace server {
namespace {

constexpr std::string_view kUrlencodedType = "application/x-www-form-urlencoded";
constexpr std::string_view kMultipartType = "multipart/form-data";
constexpr std::string_view kCrlf = "\r\n";
constexpr std::size_t kMaxBoundaryLength = 70;

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The media type of a content type, without its parameters.
std::string_view media_type(std::string_view content_type) {
    return trim(content_type.substr(0, content_type.find(';')));
}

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
    while (at != std::string_view::npos && at < header.size()) {
        ++at;  // past ";"
        while (at < header.size() && (header[at] == ' ' || header[at] == '\t'))
            ++at;
        std::size_t name_end = at;
        while (name_end < header.size() && header[name_end] != '=' && header[name_end] != ';')
            ++name_end;
        Parameter parameter;
        for (char c : trim(header.substr(at, name_end - at)))
            parameter.name.push_back(lower(c));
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
                while (at < header.size() && header[at] != ';')
                    ++at;
            } else {
                std::size_t end = header.find(';', at);
                parameter.value = std::string(trim(header.substr(at, end - at)));
                at = end;
            }
        }
        if (!parameter.name.empty()) result.push_back(std::move(parameter));
        if (at != std::string_view::npos) at = header.find(';', at);
    }
    return result;
}

const Parameter* find_parameter(const std::vector<Parameter>& list, std::string_view name) {
    for (const Parameter& parameter : list)
        if (parameter.name == name) return &parameter;
    return nullptr;
}

// Reads one part's header block (up to and including its empty line) from `rest`. Nothing when
// the block is malformed or lacks a form-data disposition with a name.
std::optional<FilePart> read_part_head(std::string_view& rest, bool& is_file) {
    std::optional<std::string> name;
    std::optional<std::string> file_name;
    std::string content_type;
    while (true) {
        std::size_t end = rest.find(kCrlf);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + kCrlf.size());
        if (line.empty()) break;
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        std::string_view header = trim(line.substr(0, colon));
        std::string_view value = trim(line.substr(colon + 1));
        if (same_letters(header, "Content-Disposition")) {
            if (!same_letters(media_type(value), "form-data")) return std::nullopt;
            auto list = parameters(value);
            if (!list) return std::nullopt;
            if (const Parameter* p = find_parameter(*list, "name")) name = p->value;
            if (const Parameter* p = find_parameter(*list, "filename")) file_name = p->value;
        } else if (same_letters(header, "Content-Type")) {
            content_type = std::string(value);
        }
    }
    if (!name) return std::nullopt;
    is_file = file_name.has_value();
    return FilePart{std::move(*name), file_name.value_or(""), std::move(content_type), {}};
}

// After a delimiter: "--" closes the body; otherwise blanks and a line end start the next part.
// Nothing when neither follows.
std::optional<bool> after_delimiter(std::string_view& rest) {
    if (rest.substr(0, 2) == "--") return true;
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    if (rest.substr(0, kCrlf.size()) != kCrlf) return std::nullopt;
    rest.remove_prefix(kCrlf.size());
    return false;
}

}  // namespace

std::optional<std::string> multipart_boundary(std::string_view content_type) {
    if (!same_letters(media_type(content_type), kMultipartType)) return std::nullopt;
    auto list = parameters(content_type);
    if (!list) return std::nullopt;
    const Parameter* boundary = find_parameter(*list, "boundary");
    if (boundary == nullptr || boundary->value.empty() ||
        boundary->value.size() > kMaxBoundaryLength)
        return std::nullopt;
    return boundary->value;
}

std::optional<Form> parse_multipart(std::string_view body, std::string_view boundary) {
    if (boundary.empty()) return std::nullopt;
    const std::string first = "--" + std::string(boundary);
    const std::string delimiter = std::string(kCrlf) + first;
    std::string_view rest = body;
    if (rest.substr(0, first.size()) == first) {
        rest.remove_prefix(first.size());
    } else {
        std::size_t at = rest.find(delimiter);
        if (at == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(at + delimiter.size());
    }
    Form form;
    std::size_t count = 0;
    while (true) {
        auto closed = after_delimiter(rest);
        if (!closed) return std::nullopt;
        if (*closed) return form;
        if (++count > kMaxFormFields) return std::nullopt;
        bool is_file = false;
        auto part = read_part_head(rest, is_file);
        if (!part) return std::nullopt;
        std::size_t end = rest.find(delimiter);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view content = rest.substr(0, end);
        rest.remove_prefix(end + delimiter.size());
        if (is_file) {
            part->data = content;
            form.files.push_back(std::move(*part));
        } else {
            form.fields.add(std::move(part->name), std::string(content));
        }
    }
}

std::optional<Form> read_form(std::string_view content_type, std::string_view body) {
    if (same_letters(media_type(content_type), kUrlencodedType)) {
        auto fields = FormFields::parse_urlencoded(body);
        if (!fields) return std::nullopt;
        return Form{std::move(*fields), {}};
    }
    if (same_letters(media_type(content_type), kMultipartType)) {
        auto boundary = multipart_boundary(content_type);
        if (!boundary) return std::nullopt;
        return parse_multipart(body, *boundary);
    }
    return Form{};
}

}  // namespace server
