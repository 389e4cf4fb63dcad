/*
 * Carries the chosen level between runs as a short text in the preference store and turns it into
 * the level type that records use. Reading and writing share one key and the same three texts, so
 * a change to a text would make levels stored earlier read as LEVEL1.
 */
#include "adverts/LevelSelector.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"

namespace {

constexpr std::string_view kLevel1 = "level1";
constexpr std::string_view kLevel2 = "level2";
constexpr std::string_view kLevel3 = "level3";

// An absent key comes back as kNothing, which lets the callers test for "not chosen yet" by
// comparing texts.
std::string saved_text() {
    return engine::Engine::current().prefs().get_string(LevelSelector::kSavedLevelKey,
                                                        LevelSelector::kNothing);
}

}  // namespace

bool LevelSelector::do_we_have_saved_level() const {
    return saved_text() != kNothing;
}

Pelto_Statics::SELECTED_LEVEL LevelSelector::get_last_savedLevel() const {
    const std::string saved = saved_text();
    if (saved == kLevel2) return Pelto_Statics::SELECTED_LEVEL::LEVEL2;
    if (saved == kLevel3) return Pelto_Statics::SELECTED_LEVEL::LEVEL3;
    return Pelto_Statics::SELECTED_LEVEL::LEVEL1;
}

void LevelSelector::save_last_selected_level(Pelto_Statics::SELECTED_LEVEL level) const {
    // Starting from level1 means a value outside the three is stored as level1, whereas
    // level_converTor turns it into ERROR.
    std::string_view text = kLevel1;
    if (level == Pelto_Statics::SELECTED_LEVEL::LEVEL2) text = kLevel2;
    if (level == Pelto_Statics::SELECTED_LEVEL::LEVEL3) text = kLevel3;
    engine::Engine::current().prefs().set_string(kSavedLevelKey, text);
}

ListDataSet::Level LevelSelector::level_converTor(Pelto_Statics::SELECTED_LEVEL level) const {
    switch (level) {
        case Pelto_Statics::SELECTED_LEVEL::LEVEL1:
            return ListDataSet::Level::LEVEL1;
        case Pelto_Statics::SELECTED_LEVEL::LEVEL2:
            return ListDataSet::Level::LEVEL2;
        case Pelto_Statics::SELECTED_LEVEL::LEVEL3:
            return ListDataSet::Level::LEVEL3;
    }
    return ListDataSet::Level::ERROR;
}
