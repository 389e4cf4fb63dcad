#pragma once
// Fields of a query string or an url-encoded form body, in the order they were sent, repeats
// kept ("filenames[]" twice is two fields). Parsing is strict: a malformed percent escape, or more
// than max_form_fields fields, fails the whole text, so a handler never acts on a half-read form.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// The most fields (or multipart parts) one form may hold; a day list of every clip fits.
inline constexpr std::size_t kMaxFormFields = 100000;

class FormFields {
  public:
    using Field = std::pair<std::string, std::string>;

    // "a=1&b=x%20y&c" (a field without "=" has the empty value; "+" is a space). Empty pieces
    // between "&" are skipped.
    static std::optional<FormFields> parse_urlencoded(std::string_view text);

    void add(std::string name, std::string value);
    bool has(std::string_view name) const;
    // The first value of `name`, or nothing.
    std::optional<std::string> first(std::string_view name) const;
    // Every value of `name`, in order.
    std::vector<std::string> all(std::string_view name) const;
    const std::vector<Field>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }

  private:
    std::vector<Field> fields_;
};

// Percent-decoding of one url-encoded piece ("+" becomes a space when `plus_is_space`); nothing
// for a "%" not followed by two hexadecimal digits.
std::optional<std::string> percent_decode(std::string_view text, bool plus_is_space);

}  // namespace server
