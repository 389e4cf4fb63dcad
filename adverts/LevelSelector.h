#pragma once
// The level of the advert list that the user chose last, kept in the preference store under
// "last_saved_level" as "level1", "level2" or "level3" (absent, read as "nothing", until one is
// chosen), and its conversion to the catalogue's levels. Stateless; uses the current engine's
// store.
#include <string_view>

#include "core/ListDataSet.h"
#include "core/Pelto_Statics.h"

class LevelSelector {
  public:
    static constexpr std::string_view kSavedLevelKey = "last_saved_level";
    static constexpr std::string_view kNothing = "nothing";

    // A level text is stored (any text but "nothing", a foreign one included).
    bool do_we_have_saved_level() const;
    // "level2" LEVEL2, "level3" LEVEL3; anything else, nothing stored included, LEVEL1.
    Pelto_Statics::SELECTED_LEVEL get_last_savedLevel() const;
    void save_last_selected_level(Pelto_Statics::SELECTED_LEVEL level) const;
    // The same level of a record; a value outside the three is ERROR.
    ListDataSet::Level level_converTor(Pelto_Statics::SELECTED_LEVEL level) const;
};
