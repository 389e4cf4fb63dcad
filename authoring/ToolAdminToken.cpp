/*
 * Tries the token's sources in a fixed order, each one only when those before it gave nothing, and
 * ends with a warning and an empty string.
 */
#include "authoring/ToolAdminToken.h"

#include <cstdlib>
#include <fstream>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"

std::string ToolAdminToken::read(const engine::Engine& engine) {
    return read(engine.folders().persistent_data());
}

std::string ToolAdminToken::read(const std::filesystem::path& persistent_data) {
    std::string token = base::settings().get_string(kSetting);
    if (!token.empty()) return token;
    if (const char* value = std::getenv(kVariable); value != nullptr && *value != '\0')
        return value;
    // Trimming comes before the emptiness test, so a first line of blanks counts as no token; the
    // setting and the variable are returned as they stand.
    std::ifstream in(persistent_data / kFileName);
    std::string line;
    if (in && std::getline(in, line)) {
        token = std::string(base::trim(line));
        if (!token.empty()) return token;
    }
    base::log_warning(
        "no admin token (setting \"admin_token\", MAKERS_ADMIN_TOKEN or the embedded server's "
        "token file): the makers' server will refuse the tools' writes");
    return {};
}
