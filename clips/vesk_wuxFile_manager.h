#pragma once
// A clip's cached, encrypted study file into the Section_DBs records the clip study plays from.
// Every read returns the whole array or throws StudyFileError (a missing or unreadable file, a
// text that does not decrypt, any broken section, a start time of 99999 s or more); each read
// stores the file's section count in vesk_Statics::section_count as soon as it is known.
// Sorted reads order by start time, keeping section-number order among equal times.
#include <string>
#include <string_view>
#include <vector>

#include "core/studyfile/Section_DBs.h"
#include "core/studyfile/StudyFileReader.h"

class vesk_ListDataSet;

class vesk_wuxFile_manager {
  public:
    // Over the current engine's temporary cache folder; throws std::logic_error without one.
    vesk_wuxFile_manager();
    explicit vesk_wuxFile_manager(std::string cache_folder)
        : cache_folder_(std::move(cache_folder)) {}

    // The clip to study (vesk_Statics::toStudy_listDataSet), word lists fixed, sorted.
    std::vector<Section_DBs> read_local_wuxfile() const;
    // The given clip as stored; the fast mode keeps section-number order.
    std::vector<Section_DBs> read_local_wuxfile(const vesk_ListDataSet& record,
                                                bool is_fast_mode) const;

    enum class Mode { fast, sorted, for_study };
    // The cipher text of a study file under `key`, read as `mode` asks.
    static std::vector<Section_DBs> read_cipher_text(std::string_view cipher_text,
                                                     std::string_view key, Mode mode);
    // The plain text of a study file, read as `mode` asks.
    static std::vector<Section_DBs> read_plain_text(std::string_view plain_text, Mode mode);

    // Start times at or above this many seconds are outside the accepted range.
    static constexpr float kMaxStartTime = 99999.0f;

  private:
    std::vector<Section_DBs> read_file(const vesk_ListDataSet& record, Mode mode) const;
    static void fix_word_list(std::string& shuoming1);
    static void sort_by_start_time(std::vector<Section_DBs>& records);

    std::string cache_folder_;
};
