#pragma once
// A thin wrapper over the preference store, created per use: integer, boolean and text
// preferences by key with a default. Booleans are stored as the texts "TRUE" and "FALSE"
// (ObjectHelper's boolean form), so every reader of the key agrees on them.
#include <string>
#include <string_view>

class LocalSettings_manager {
  public:
    int load_setting(std::string_view key, int fallback) const;
    bool load_setting(std::string_view key, bool fallback) const;
    std::string load_setting(std::string_view key, const std::string& fallback) const;
    // A text literal is a text default, never a boolean one.
    std::string load_setting(std::string_view key, const char* fallback) const;

    void save_setting(std::string_view key, int value) const;
    void save_setting(std::string_view key, bool value) const;
    void save_setting(std::string_view key, const std::string& value) const;
    void save_setting(std::string_view key, const char* value) const;
};
