// The app: loads its settings and starts the engine.
#include <cstdio>
#include <exception>

#include "platform/engine/Settings.h"

int main() {
    try {
        engine::install_settings(engine::Settings::from_file(engine::Settings::default_file()));
    } catch (const engine::SettingsError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    return 0;
}
