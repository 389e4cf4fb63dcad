#pragma once
// The app's settings: one flat JSON object (assets/settings.json is the shipped default). It holds
// the host base addresses, folders, platform kind, system language, screen size and every key,
// password and code that is a setting of the build. Values are never logged.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace base {

struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Settings {
  public:
    Settings() : values_(nlohmann::json::object()) {}

    // Throws SettingsError naming the file and what is wrong with it.
    static Settings from_file(const std::filesystem::path& path);
    static Settings from_json_text(std::string_view text, std::string_view origin);

    // The shipped default file; the environment variable VESK_SETTINGS names a replacement.
    static std::filesystem::path default_file();

    bool has(std::string_view key) const;
    // A present value of another type is an error the caller sees (SettingsError), since a
    // silently ignored setting would point the app somewhere it was not told to go.
    std::string get_string(std::string_view key, std::string_view fallback = "") const;
    long long get_int(std::string_view key, long long fallback = 0) const;
    double get_double(std::string_view key, double fallback = 0.0) const;
    bool get_bool(std::string_view key, bool fallback = false) const;

    void set(std::string_view key, nlohmann::json value);
    // Every key of `overrides` replaces the key here.
    void merge(const Settings& overrides);
    const nlohmann::json& values() const { return values_; }

  private:
    const nlohmann::json* find(std::string_view key) const;
    nlohmann::json values_;
};

// The settings of this process. Starts empty until the program installs its loaded settings.
Settings& settings();
void install_settings(Settings loaded);

}  // namespace base
