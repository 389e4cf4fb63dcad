#pragma once
// The companion of the related-clips popup, on the same object: the download of a tapped clip's
// study file, the check that a cached study file can be studied, and the move to the study of
// another clip. The download ends with the popup.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class vesk_ListDataSet;

class Subfunc_show_relateVDO : public engine::Component {
  public:
    using Record = std::shared_ptr<vesk_ListDataSet>;

    // Whether the last download stored a study file that reads in full.
    bool is_success_download_contentFile = false;

    // GETs the clip's study file and stores it in the cache when it came whole and reads in
    // full (never over a good copy otherwise); ends a frame after the answer.
    engine::Routine IEnum_download_contentFile(Record target_listDataset);
    // The full read of the cached study file (the one test of a usable study file).
    bool is_wuxFile_noProblem(const vesk_ListDataSet& target_listDataset) const;
    // The clip becomes the one to study and the study scene loads again; the scene to go back
    // to and the today flag stay.
    void goto_studyScene(const Record& target_listDataset);
};
