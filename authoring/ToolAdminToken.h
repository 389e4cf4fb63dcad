#pragma once
// The admin token the authoring tools send with every write, upload and registration (form
// field "admin_token"), so that only they can change the makers' server. Taken from the first
// of: the setting "admin_token", the environment variable MAKERS_ADMIN_TOKEN, and the token
// file that the app's embedded server keeps in the persistent data folder. Never logged.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

class ToolAdminToken {
  public:
    static constexpr std::string_view kField = "admin_token";
    static constexpr std::string_view kSetting = "admin_token";
    static constexpr const char* kVariable = "MAKERS_ADMIN_TOKEN";
    // The embedded server's token file, in the persistent data folder: the token on its first
    // line.
    static constexpr std::string_view kFileName = "makers_server.admin_token";

    // Empty when there is none anywhere (logged once per call: the server then refuses writes).
    static std::string read(const engine::Engine& engine);
    static std::string read(const std::filesystem::path& persistent_data);
};
