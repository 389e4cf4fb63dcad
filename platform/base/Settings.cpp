/*
 * Loads one JSON object and answers typed lookups on it. Files go through from_json_text, which
 * refuses anything but an object, so values_ can be searched by key without a further test. The
 * getters look keys up through find, return the fallback for an absent one and throw on a wrong
 * type. The process shares one instance, which install_settings overwrites.
 */
#include "platform/base/Settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace base {

Settings Settings::from_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SettingsError(fmt::format("settings file {} cannot be read", path.string()));
    std::ostringstream text;
    text << in.rdbuf();
    return from_json_text(text.str(), path.string());
}

Settings Settings::from_json_text(std::string_view text, std::string_view origin) {
    // With exceptions off, bad JSON comes back as a discarded value, which is turned into a
    // SettingsError naming the origin.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded())
        throw SettingsError(fmt::format("settings {} is not valid JSON", origin));
    if (!parsed.is_object())
        throw SettingsError(fmt::format("settings {} must hold a JSON object", origin));
    Settings result;
    result.values_ = std::move(parsed);
    return result;
}

std::filesystem::path Settings::default_file() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("VESK_SETTINGS"); env != nullptr && *env != '\0') return env;
    return std::filesystem::path(VESK_ASSETS_DIR) / "settings.json";
}

const nlohmann::json* Settings::find(std::string_view key) const {
    auto it = values_.find(key);
    // A JSON null counts as absent, so the getters return their fallback for it instead of
    // throwing.
    return it == values_.end() || it->is_null() ? nullptr : &*it;
}

bool Settings::has(std::string_view key) const {
    return find(key) != nullptr;
}

std::string Settings::get_string(std::string_view key, std::string_view fallback) const {
    const nlohmann::json* value = find(key);
    if (value == nullptr) return std::string(fallback);
    if (!value->is_string()) throw SettingsError(fmt::format("setting \"{}\" must be a text", key));
    return value->get<std::string>();
}

long long Settings::get_int(std::string_view key, long long fallback) const {
    const nlohmann::json* value = find(key);
    if (value == nullptr) return fallback;
    // Goes by the JSON type, not the value: 5 passes, while 5.0 is a floating-point number and
    // throws.
    if (!value->is_number_integer())
        throw SettingsError(fmt::format("setting \"{}\" must be a whole number", key));
    return value->get<long long>();
}

double Settings::get_double(std::string_view key, double fallback) const {
    const nlohmann::json* value = find(key);
    if (value == nullptr) return fallback;
    if (!value->is_number())
        throw SettingsError(fmt::format("setting \"{}\" must be a number", key));
    return value->get<double>();
}

bool Settings::get_bool(std::string_view key, bool fallback) const {
    const nlohmann::json* value = find(key);
    if (value == nullptr) return fallback;
    if (!value->is_boolean())
        throw SettingsError(fmt::format("setting \"{}\" must be true or false", key));
    return value->get<bool>();
}

void Settings::set(std::string_view key, nlohmann::json value) {
    values_[std::string(key)] = std::move(value);
}

void Settings::merge(const Settings& overrides) {
    // Replaces at the top level, nested objects whole. A null in overrides also replaces, after
    // which the key reads as absent.
    for (const auto& [key, value] : overrides.values_.items())
        values_[key] = value;
}

Settings& settings() {
    static Settings current;
    return current;
}

void install_settings(Settings loaded) {
    // Assigns into the existing object, so references got from settings() stay valid and see the
    // new values.
    settings() = std::move(loaded);
}

}  // namespace base
