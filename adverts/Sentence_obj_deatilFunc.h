#pragma once
// The pushed-sentence card's reader of the advert catalogue: the same reader as the advert list
// (AdvertContentList), over a text or over the cached catalogue in the download folder.
#include <string>

#include "core/Pelto_Statics.h"

class Sentence_obj_deatilFunc {
  public:
    using Records = Pelto_Statics::ListDataSets::value_type;

    // AdvertListError on any fault.
    Records jsonTxt_to_listDataSet(const std::string& text) const;
    // The records of `download_folder` + "/bytes.wux"; nothing when it is missing or unreadable.
    Pelto_Statics::ListDataSets read_cached_listDataSet(const std::string& download_folder) const;
};
