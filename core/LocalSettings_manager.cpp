/*
 * Reads and writes preferences through overloads picked by the value's type. Integers and texts go
 * straight to the current engine's preference store, while booleans take the way through
 * ObjectHelper. The class holds no state, so separate instances work on the same stored values.
 */
#include "core/LocalSettings_manager.h"

#include "core/ObjectHelper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"

namespace {

engine::PrefStore& prefs() {
    return engine::current().prefs();
}

}  // namespace

int LocalSettings_manager::load_setting(std::string_view key, int fallback) const {
    return prefs().get_int(key, fallback);
}

bool LocalSettings_manager::load_setting(std::string_view key, bool fallback) const {
    return ObjectHelper::get_setting_bool(key, fallback);
}

std::string LocalSettings_manager::load_setting(std::string_view key,
                                                const std::string& fallback) const {
    return prefs().get_string(key, fallback);
}

// Without this overload a literal would pick the boolean one, since pointer to bool is a standard
// conversion and ranks above building a std::string.
std::string LocalSettings_manager::load_setting(std::string_view key, const char* fallback) const {
    return load_setting(key, std::string(fallback != nullptr ? fallback : ""));
}

void LocalSettings_manager::save_setting(std::string_view key, int value) const {
    prefs().set_int(key, value);
}

void LocalSettings_manager::save_setting(std::string_view key, bool value) const {
    ObjectHelper::save_setting_bool(key, value);
}

void LocalSettings_manager::save_setting(std::string_view key, const std::string& value) const {
    prefs().set_string(key, value);
}

void LocalSettings_manager::save_setting(std::string_view key, const char* value) const {
    // Null becomes empty text, because a std::string must not be built from a null pointer.
    save_setting(key, std::string(value != nullptr ? value : ""));
}
