/*
 * Loads the cached clip list, splits the records that have no error yet so their links can be
 * filled in, and joins one line per record.
 */
#include "authoring/Check_cantplay_url.h"

#include "authoring/DB_updator_subFuncs.h"
#include "authoring/SubFunc_check_playWell.h"
#include "clips/vesk_CatalogueError.h"
#include "clips/vesk_ListDataSet.h"

std::string Check_cantplay_url::get_all_cantplay_list(const std::string& persistent_data) {
    // persistent_data reaches the loader only through this call, so it has to come before the
    // load.
    SubFunc_check_playWell::set_local_paths(persistent_data);
    const vesk_Statics::ListDataSets records = DB_updator_subFuncs::load_all_listDataset();
    std::string text;
    if (!records) return text;
    for (const auto& record : *records) {
        if (!record->is_having_error) {
            // Caught per record, so one bad record does not end the list.
            try {
                record->make_db_from_rawSubtitle();
            } catch (const vesk_CatalogueError&) {
                record->is_having_error = true;
            }
        }
        text += record->common_fileName;
        text += '\t';
        text += record->youtbe_url;
        text += "\r\n";
    }
    return text;
}
