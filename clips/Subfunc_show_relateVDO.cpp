/*
 * Fetches and checks a clip's study file and switches the study scene to another clip. The
 * download leaves its result in is_success_download_contentFile, to be read once the routine has
 * ended; goto_studyScene does not check the file itself.
 */
#include "clips/Subfunc_show_relateVDO.h"

#include "clips/ContentFile_chekcer.h"
#include "clips/StudyFileDownload.h"
#include "clips/vesk_ListDataSet.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/http/Client.h"

engine::Routine Subfunc_show_relateVDO::IEnum_download_contentFile(Record target_listDataset) {
    // Cleared first, so a null record or a download cut short does not show the success of an
    // earlier one.
    is_success_download_contentFile = false;
    if (target_listDataset == nullptr) co_return;
    http::Pending reply =
        http::client(engine()).get(StudyFileDownload::url_of(*target_listDataset));
    co_await http::wait(reply);
    is_success_download_contentFile = StudyFileDownload::store_reply(
        reply, *target_listDataset, engine().folders().temporary_cache());
    reply.reset();
    co_await engine::next_frame();
}

bool Subfunc_show_relateVDO::is_wuxFile_noProblem(const vesk_ListDataSet& target_listDataset) const {
    return ContentFile_chekcer(engine().folders().temporary_cache())
        .is_wuxFile_usable(target_listDataset);
}

void Subfunc_show_relateVDO::goto_studyScene(const Record& target_listDataset) {
    // Must be set before the load: the same scene is loaded again, and this record says which clip
    // it is for.
    vesk_Statics::toStudy_listDataSet = target_listDataset;
    engine().release_unreferenced_assets();
    engine().load_scene(engine().active_scene_name());
}
