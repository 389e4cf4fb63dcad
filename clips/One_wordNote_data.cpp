/*
 * Converts a notebook word to and from its JSON text. `to_json` writes every field and then
 * escapes the notebook separator; `from_json` parses without exceptions and passes each key
 * through `read_field`, giving either a whole note or nothing.
 */
#include "clips/One_wordNote_data.h"

#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace {

// Six plain ASCII characters, backslash included, which a JSON parser turns back into the
// separator.
constexpr std::string_view kEscapedSeparator = "\\u32a3";

// Returns true for a missing key and leaves the field at its default; returns false, with the
// field untouched, when the value has the wrong type or does not fit.
template <typename T>
bool read_field(const nlohmann::json& object, const char* key, T& field) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else {
        if (!it->is_number_integer()) return false;
        const auto value = it->get<long long>();
        // Checked before the narrowing `get` below: 3000000000 is refused for a 32-bit int instead
        // of being cut to another number.
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
            return false;
    }
    field = it->get<T>();
    return true;
}

}  // namespace

std::string One_wordNote_data::to_json() const {
    // The ordered type keeps keys as inserted; the plain `json` type would sort them by name.
    nlohmann::ordered_json object;
    object["hanzi"] = hanzi;
    object["fayin"] = fayin;
    object["yisi"] = yisi;
    object["is_vesktolmar"] = is_vesktolmar;
    object["contents_name"] = contents_name;
    object["section_index"] = section_index;
    object["current_sentence"] = current_sentence;
    object["current_sentence_yisil"] = current_sentence_yisil;
    object["is_to_remove"] = is_to_remove;
    // Replacement, not an error, for text that is no valid UTF-8.
    std::string text = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The separator can only stand inside a string here: escaping it keeps the JSON the same.
    for (std::size_t at = text.find(kSeparator); at != std::string::npos;
         at = text.find(kSeparator, at + kEscapedSeparator.size()))
        text.replace(at, kSeparator.size(), kEscapedSeparator);
    return text;
}

std::optional<One_wordNote_data> One_wordNote_data::from_json(std::string_view text) {
    // With exceptions off, bad text yields a discarded value, which the next line turns into an
    // empty result.
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) return std::nullopt;
    One_wordNote_data note;
    const bool read = read_field(object, "hanzi", note.hanzi) &&
                      read_field(object, "fayin", note.fayin) &&
                      read_field(object, "yisi", note.yisi) &&
                      read_field(object, "is_vesktolmar", note.is_vesktolmar) &&
                      read_field(object, "contents_name", note.contents_name) &&
                      read_field(object, "section_index", note.section_index) &&
                      read_field(object, "current_sentence", note.current_sentence) &&
                      read_field(object, "current_sentence_yisil", note.current_sentence_yisil) &&
                      read_field(object, "is_to_remove", note.is_to_remove);
    // "hanzi" is the one key that must be present, though its text may be empty; a note half
    // filled before a failed field is dropped here.
    if (!read || object.find("hanzi") == object.end()) return std::nullopt;
    return note;
}
