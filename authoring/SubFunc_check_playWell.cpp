/*
 * Takes one record at a time from a list and starts its video, with vesk_Statics::checking_index
 * as the cursor shared between calls. The two entry methods show the progress and differ in the
 * kind of record they want; both end in take, which moves the cursor, filters and validates the
 * record and opens its link. A caller loads the list first and then calls once per step; a result
 * without a record means that the index lies outside the list.
 */
#include "authoring/SubFunc_check_playWell.h"

#include <fmt/format.h>

#include "authoring/DB_updator_subFuncs.h"
#include "clips/vesk_CatalogueError.h"
#include "clips/vesk_ListDataSet.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/video/StreamPlayer.h"
#include "platform/widgets/Label.h"

void SubFunc_check_playWell::set_local_paths(const std::string& persistent_data) {
    vesk_Statics::local_parent_path = persistent_data;
    vesk_Statics::local_download_path = persistent_data + "/download";
    vesk_Statics::local_contentList_fullPath =
        vesk_Statics::local_download_path + "/contentList.wux";
}

vesk_Statics::ListDataSets SubFunc_check_playWell::load_all_listDataset() const {
    set_local_paths(engine().folders().persistent_data());
    vesk_Statics::ListDataSets records = DB_updator_subFuncs::load_all_listDataset();
    if (records) {
        base::log_debug(fmt::format("total count: {}", records->size()));
        base::log_debug(fmt::format("test count: {}", get_test_count(*records)));
    }
    return records;
}

int SubFunc_check_playWell::get_test_count(const Records& records) {
    int count = 0;
    for (const Record& record : records)
        if (record->etc == kTestMark) ++count;
    return count;
}

SubFunc_check_playWell::Taken SubFunc_check_playWell::initial_operate_CHECK_GOOD_FROM_TEST(
    widgets::Label* label_progress, const Records& records, video::StreamPlayer& player) const {
    // Shown before take moves the index, so the number is zero-based: index 0 of 40 records reads
    // "(GOOD) 0/40".
    if (label_progress)
        label_progress->set_text(
            fmt::format("(GOOD) {}/{}", vesk_Statics::checking_index, records.size()));
    return take(records, true, player);
}

SubFunc_check_playWell::Taken SubFunc_check_playWell::initial_operate_CHECK_WRONG_FROM_NORMAL(
    widgets::Label* label_progress, const Records& records, video::StreamPlayer& player) const {
    if (label_progress)
        label_progress->set_text(
            fmt::format("{}/{}", vesk_Statics::checking_index, records.size()));
    return take(records, false, player);
}

SubFunc_check_playWell::Taken SubFunc_check_playWell::take(const Records& records, bool wants_test,
                                                           video::StreamPlayer& player) const {
    const int index = vesk_Statics::checking_index;
    Taken taken;
    // Outside the list the result keeps its defaults, a null record and Outcome::skipped, and the
    // index stays put; the null record is what tells this from a real skip.
    if (index < 0 || static_cast<std::size_t>(index) >= records.size()) return taken;
    ++vesk_Statics::checking_index;
    taken.record = records[static_cast<std::size_t>(index)];
    vesk_ListDataSet& record = *taken.record;
    if ((record.etc == kTestMark) != wants_test) return taken;
    // Set ahead of the checks so that each early return below reports unreadable; playing replaces
    // it once the player has been given the link.
    taken.outcome = Outcome::unreadable;
    if (record.is_having_error) {
        base::log_warning(fmt::format("record {} ({}) is an error record of the list", index,
                                      record.common_fileName));
        return taken;
    }
    try {
        record.make_db_from_rawSubtitle();
    } catch (const vesk_CatalogueError& error) {
        // The record is shared with the caller's list, so the flag stays on it and a later take of
        // the same record stops at the check above instead of splitting again.
        record.is_having_error = true;
        base::log_warning(fmt::format("the raw subtitle of record {} ({}) does not split: {}",
                                      index, record.common_fileName, error.what()));
        return taken;
    }
    const std::string link(base::trim(record.youtbe_url));
    if (link.empty()) {
        base::log_warning(
            fmt::format("record {} ({}) has no video link", index, record.common_fileName));
        return taken;
    }
    base::log_debug(link);
    player.open(link);
    taken.outcome = Outcome::playing;
    return taken;
}
