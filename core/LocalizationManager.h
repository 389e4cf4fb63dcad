#pragma once
// The one localisation manager of the process: the language tables, which of them is in use,
// and the listeners that refresh their text when it is switched.
//
// When its object is created it becomes `Instance` and keeps its object across scene loads,
// unless a manager is live already: then it destroys its own object at once, so every scene may
// carry one and the first stays. It then reads the table of each entry of `languages` (set in
// the scene) from the resource "Localization/" + language + "/translation" (.csv or .txt) once;
// a table that cannot be read is logged and left empty. The table in use follows the language
// mode (Korean for KOR, English otherwise), not the system language. Lookups of a missing code
// log "There is localization error. CODE :" + code and give the caller's default text.
//
// Scene builders place it with localization_scene::place_manager and lay labels out with
// popup_look::add_localized_label (see core/README.md).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/LocalizationData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class LocalizationManager : public engine::Component {
  public:
    using ListenerId = std::uint64_t;

    static constexpr std::string_view kContentColumn = "CONTENT";
    static constexpr std::string_view kTableFolder = "Localization";
    static constexpr std::string_view kTableName = "translation";

    // The live manager; reads null before the first one is created and once it is destroyed.
    static engine::Ref<LocalizationManager> Instance;

    // Set in the scene: the languages that have a table (they must hold Korean and English).
    std::vector<std::string> languages;
    std::string currentLanguage;
    int languageIndex = -1;
    std::map<std::string, LocalizationData, std::less<>> localizationDatas;

    // Instance, or null.
    static LocalizationManager* live() { return Instance.get(); }

    // Korean in KOR mode, English otherwise; listeners are not told.
    void UpdateLanguageFromSystem();
    std::string GetStringFromCode(std::string_view code, std::string_view fallback) const;
    std::string GetTextFromCodeAndColumnName(std::string_view code, std::string_view fallback,
                                             std::string_view column) const;
    // The table of currentLanguage (an empty one when it has none).
    const LocalizationData& GetCurrentLocalizationData() const;
    // The next language of `languages`, round; then every listener, in the order added.
    void SwitchCurrentLocalizationData();

    ListenerId AddFunctionToChangeEvent(std::function<void()> callback);
    // An unknown id is no error.
    void RemoveFunctionFromChangeEvent(ListenerId id);
    std::size_t listener_count() const { return onLanguageChanged.size(); }

    int Indexof(std::string_view language) const;
    bool AreLanguagesContain(std::string_view language) const;

    // The resource path of a language's table.
    static std::string table_path(std::string_view language);

  protected:
    void on_create() override;

  private:
    void load_tables();
    void take_language(std::string_view language);

    std::map<ListenerId, std::function<void()>> onLanguageChanged;
    ListenerId next_listener_ = 1;
};
