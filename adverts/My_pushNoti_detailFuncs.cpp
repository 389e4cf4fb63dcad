/*
 * Turns a notification's JSON text into a typed payload and passes it to the launcher on the same
 * object. The hand-off runs through two static fields, a flag and a text, which on_frame() polls
 * once begin_check() has been called. Reading is strict about the kind and the five required
 * texts, and falls back to defaults for the section and the red word.
 */
#include "adverts/My_pushNoti_detailFuncs.h"

#include <charconv>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "adverts/Show_sentenceManager.h"
#include "core/Pelto_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"

namespace {

// Treats a missing key and a value of another type alike. The type test comes first because
// get<std::string>() throws on a non-string. An empty string counts as present.
std::optional<std::string> text_of(const nlohmann::json& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Accepts the section as a JSON integer or as text: 3 and "3" both give 3. A fraction such as 2.5,
// or any other type, gives the default.
int section_of(const nlohmann::json& data) {
    const auto it = data.find("7");
    if (it == data.end()) return My_pushNoti_detailFuncs::kDefaultSection;
    long long value = 0;
    if (it->is_number_integer()) {
        value = it->get<long long>();
    } else if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        const char* end = text.data() + text.size();
        const auto [at, error] = std::from_chars(text.data(), end, value);
        // The whole text has to be a number: "3a" stops before the end and " 3" does not parse, so
        // both give section 1. A number too large for long long reports an error and gives 1 as
        // well.
        if (text.empty() || error != std::errc() || at != end)
            return My_pushNoti_detailFuncs::kDefaultSection;
    } else {
        return My_pushNoti_detailFuncs::kDefaultSection;
    }
    // Range checks run on the wide type before narrowing to int: 0 and -4 become 1, and 3000000000
    // becomes 2147483647.
    if (value < My_pushNoti_detailFuncs::kDefaultSection)
        return My_pushNoti_detailFuncs::kDefaultSection;
    // Past the last section the study keeps it to the last.
    return value > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(value);
}

}  // namespace

std::optional<My_pushNoti_detailFuncs::Payload> My_pushNoti_detailFuncs::read_payload(
    std::string_view json_text) {
    nlohmann::json data;
    try {
        data = nlohmann::json::parse(json_text);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    // Arrays, numbers and null are valid JSON too, so a successful parse does not yet mean there
    // are keys to look up.
    if (!data.is_object()) return std::nullopt;
    const std::optional<std::string> kind = text_of(data, "1");
    if (!kind || (*kind != kAdvertKind && *kind != kClipKind)) return std::nullopt;
    Payload payload;
    // Fields and keys are paired by position, so "5" fills content_key. An added field needs its
    // key at the same place in the other array. One missing text rejects the whole payload.
    std::string* fields[] = {&payload.sentence, &payload.pinyin, &payload.meaning,
                             &payload.content_key, &payload.difficulty};
    const char* keys[] = {"2", "3", "4", "5", "6"};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        std::optional<std::string> value = text_of(data, keys[i]);
        if (!value) return std::nullopt;
        *fields[i] = std::move(*value);
    }
    payload.red_word = text_of(data, "8").value_or("");
    payload.section = section_of(data);
    payload.is_vesk = *kind == kClipKind;
    return payload;
}

void My_pushNoti_detailFuncs::on_frame() {
    if (!is_checking_ || !Pelto_Statics::is_having_pushNoti_data) return;
    // Cleared before the text is read, so an unusable payload is reported once and not again in
    // each frame. Until the check has begun the flag is left set, and a payload stored early
    // waits.
    Pelto_Statics::is_having_pushNoti_data = false;
    const std::optional<Payload> payload = read_payload(Pelto_Statics::pushNoti_data);
    if (!payload) {
        base::log_info("push: a notification without a usable sentence is ignored");
        return;
    }
    auto* launcher = object().get<Show_sentenceManager>();
    if (launcher == nullptr) {
        base::log_error("push: no Show_sentenceManager beside the hand-off check");
        return;
    }
    launcher->show_obj(payload->sentence, payload->pinyin, payload->meaning, payload->content_key,
                       payload->difficulty, payload->section, payload->is_vesk, payload->red_word);
}
