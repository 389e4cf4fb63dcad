#pragma once
// The tests' own keys, passwords and codes, and settings that hold them: no test or bench uses
// the shipped values of assets/settings.json (the cipher's known-answer test reads the shipped
// clip key from that file for its published vector and for nothing else).
#include <filesystem>

#include "platform/base/Settings.h"

namespace testkit {

inline constexpr const char* kClipKey = "test-clip-key-16";     // "vesk_crypto_pw", 16 bytes
inline constexpr const char* kAdvertKey = "test-advert-k-16";   // "pelto_crypto_pw", 16 bytes
inline constexpr const char* kUrlPw = "test-url-pw";            // "vesk_url_pw"
inline constexpr const char* kZipPw = "test-zip-pw";            // "pelto_zip_pw"
inline constexpr const char* kAdminCode = "test-admin-code";    // "admin_open_code"
inline constexpr const char* kAdminToken = "test-admin-token";  // "admin_token"

// A loopback address where nothing listens (the discard port): the hosts of runs that need no
// server, so the app starts none of its own.
inline constexpr const char* kNoServer = "http://127.0.0.1:9";

// The shipped settings with every key, password and code replaced by the tests' own and the
// three hosts at kNoServer (a SeededServer gives settings with its own address instead).
base::Settings own_settings();

// The shipped file itself, for tests of what it ships.
base::Settings shipped_settings();

// Writes `settings` as a settings file (for the app's --settings or VESK_SETTINGS).
std::filesystem::path write_settings(const std::filesystem::path& file,
                                     const base::Settings& settings);

}  // namespace testkit
