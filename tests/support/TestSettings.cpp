/*
 * Loads the shipped settings file and, for ordinary tests, overwrites its secrets and hosts in
 * memory before a test uses the result or writes it out for the app.
 */
#include "tests/support/TestSettings.h"

#include "tests/support/TempFolder.h"

namespace testkit {

base::Settings shipped_settings() {
    return base::Settings::from_file(std::filesystem::path(VESK_ASSETS_DIR) / "settings.json");
}

base::Settings own_settings() {
    base::Settings s = shipped_settings();
    s.set("vesk_crypto_pw", kClipKey);
    s.set("pelto_crypto_pw", kAdvertKey);
    s.set("vesk_url_pw", kUrlPw);
    s.set("pelto_zip_pw", kZipPw);
    s.set("admin_open_code", kAdminCode);
    s.set("admin_token", kAdminToken);
    for (const char* host : {"main_host", "second_host"})
        s.set(host, kNoServer);
    // Set apart from the loop because this host carries a path: kNoServer followed by "/backup".
    s.set("backup_host", std::string(kNoServer) + "/backup");
    return s;
}

std::filesystem::path write_settings(const std::filesystem::path& file,
                                     const base::Settings& settings) {
    // Replaces an existing file, and missing parent folders are created first.
    write_all(file, settings.values().dump(2));
    return file;
}

}  // namespace testkit
