/*
 * Forwards both calls straight to AdvertContentList; for the cached read, cache_file first turns
 * the download folder into the catalogue's path.
 */
#include "adverts/Sentence_obj_deatilFunc.h"

#include "core/AdvertContentList.h"

Sentence_obj_deatilFunc::Records Sentence_obj_deatilFunc::jsonTxt_to_listDataSet(
    const std::string& text) const {
    return AdvertContentList::parse(text);
}

Pelto_Statics::ListDataSets Sentence_obj_deatilFunc::read_cached_listDataSet(
    const std::string& download_folder) const {
    return AdvertContentList::read_cache(AdvertContentList::cache_file(download_folder));
}
