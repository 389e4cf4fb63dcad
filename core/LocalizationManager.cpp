/*
 * Loads one table per listed language, keeps track of the language in use and answers text lookups
 * from its table. Creation claims the single instance, reads the tables and then picks the
 * language; lookups run from the code through the current table to the caller's fallback.
 * currentLanguage selects the table and languageIndex drives the switching, so the two have to
 * change together. A switch moves to the next language and then calls the registered listeners,
 * whereas following the language mode calls none.
 */
#include "core/LocalizationManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/CSVReader.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/TextFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/services/PlatformInfo.h"

engine::Ref<LocalizationManager> LocalizationManager::Instance;

namespace {

const std::vector<std::string_view> kTableExtensions = {".csv", ".txt"};

std::string_view language_of_mode() {
    return vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::KOR ? services::kKorean
                                                                         : services::kEnglish;
}

}  // namespace

std::string LocalizationManager::table_path(std::string_view language) {
    return fmt::format("{}/{}/{}", kTableFolder, language, kTableName);
}

void LocalizationManager::on_create() {
    // The duplicate leaves before touching Instance, so the first manager keeps its tables and
    // listeners. A manager that is already Instance passes this check.
    if (LocalizationManager* other = live(); other != nullptr && other != this) {
        engine().destroy_immediate(object());
        return;
    }
    Instance = this;
    engine().keep_across_loads(object());
    load_tables();
    onLanguageChanged.clear();
    const std::string system = services::system_language();
    take_language(AreLanguagesContain(system) ? std::string_view(system) : services::kEnglish);
    UpdateLanguageFromSystem();
}

void LocalizationManager::load_tables() {
    const auto& resources = engine().local<engine::Resources>();
    for (const std::string& language : languages) {
        LocalizationData data;
        data.language = language;
        const std::string path = table_path(language);
        if (const auto file = resources.find_file(path, kTableExtensions)) {
            try {
                data.csv = CSVReader::Read(base::read_text_file(*file));
            } catch (const base::FileError& e) {
                // A failed read ends here for this language only; the loop goes on with the
                // others.
                base::log_error(fmt::format("the {} table cannot be read: {}", language, e.what()));
            }
        } else {
            base::log_error(fmt::format("there is no {} table (resource \"{}\" under {})", language,
                                        path, resources.folder().string()));
        }
        // Stored after a failure too, so the language still has an entry, and lookups in its empty
        // table end in the fallback. A language listed twice is read twice and the later result
        // replaces the earlier one.
        localizationDatas.insert_or_assign(language, std::move(data));
    }
}

void LocalizationManager::take_language(std::string_view language) {
    currentLanguage = language;
    // A language that is not in the list gives -1 here, although its name has been taken.
    languageIndex = Indexof(language);
}

void LocalizationManager::UpdateLanguageFromSystem() {
    take_language(language_of_mode());
}

std::string LocalizationManager::GetStringFromCode(std::string_view code,
                                                   std::string_view fallback) const {
    return GetTextFromCodeAndColumnName(code, fallback, kContentColumn);
}

std::string LocalizationManager::GetTextFromCodeAndColumnName(std::string_view code,
                                                              std::string_view fallback,
                                                              std::string_view column) const {
    return GetCurrentLocalizationData().GetValueByCode(code, fallback, column);
}

const LocalizationData& LocalizationManager::GetCurrentLocalizationData() const {
    // Static because a reference to it is returned; a local object would be gone by the time the
    // caller used it.
    static const LocalizationData kNone;
    auto it = localizationDatas.find(currentLanguage);
    return it == localizationDatas.end() ? kNone : it->second;
}

void LocalizationManager::SwitchCurrentLocalizationData() {
    if (languages.empty()) return;
    const int count = static_cast<int>(languages.size());
    // With two languages, index 0 goes to 1 and 1 goes back to 0. From -1, the value for an
    // unlisted language, the step gives 0, the first entry. Adding count before the second
    // remainder keeps the result from being negative.
    languageIndex = ((languageIndex + 1) % count + count) % count;
    currentLanguage = languages[static_cast<std::size_t>(languageIndex)];
    // A listener may remove itself or others; each one still registered is told once.
    std::vector<ListenerId> ids;
    // The ids are collected first because a callback that erases its own entry would invalidate
    // the iterator of a loop over the map. A listener added during the round is not in this list
    // and is first told at the next switch.
    for (const auto& [id, callback] : onLanguageChanged)
        ids.push_back(id);
    for (ListenerId id : ids) {
        auto it = onLanguageChanged.find(id);
        if (it == onLanguageChanged.end()) continue;
        // The copy keeps the function alive while it runs; a listener that removes itself would
        // otherwise destroy the very function being executed.
        const std::function<void()> callback = it->second;
        callback();
    }
}

LocalizationManager::ListenerId LocalizationManager::AddFunctionToChangeEvent(
    std::function<void()> callback) {
    // Ids count up from 1 and are not handed out again after a removal, so a stale id cannot hit a
    // newer listener. The map sorts by id, which makes its order the order of adding.
    const ListenerId id = next_listener_++;
    onLanguageChanged.emplace(id, std::move(callback));
    return id;
}

void LocalizationManager::RemoveFunctionFromChangeEvent(ListenerId id) {
    onLanguageChanged.erase(id);
}

int LocalizationManager::Indexof(std::string_view language) const {
    auto it = std::find(languages.begin(), languages.end(), language);
    return it == languages.end() ? -1 : static_cast<int>(it - languages.begin());
}

bool LocalizationManager::AreLanguagesContain(std::string_view language) const {
    return Indexof(language) >= 0;
}
