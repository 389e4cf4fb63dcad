#pragma once
// Builds a fresh data root with the sample lessons kept in the repository (assets/seed/):
//   clips/contentList_kor.json + clips/study_kor/CODE.wux   the Korean clip site
//   clips/contentList_eng.json + clips/study_eng/CODE.wux   the English clip site
//   clips/update.txt, clips/menu_edited.txt                 the notice and the category menu
//   adverts/contentList.json + adverts/study/KEY.wux        the advert site and its test twin
// An advert may give "seed_upload_days_ago" / "seed_update_days_ago" (days before the seeding
// day) in place of its dates, and "seed_no_package" for a catalogue entry whose package the
// server lacks; these keys are resolved when seeding and never served.
// Every study file is checked with the study-file reader; clip study files are stored encrypted
// under the clip key. Videos and thumbnails are made with ffmpeg; advert packages and the
// thumbnail archive are zipped under the zip password, and each advert's "bytes" is its
// package's size. The root is built beside the target and renamed into place at the end, so a
// failed seed leaves nothing behind; a target that exists and is not empty is refused.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/base/Settings.h"

namespace server {

struct SeedError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SeedOptions {
    std::filesystem::path seed_dir;  // the repository's assets/seed
    std::filesystem::path data_root;
    std::string clip_key;      // setting "vesk_crypto_pw"
    std::string zip_password;  // setting "pelto_zip_pw"
    // The backup host's base address for the fallback-video list (setting "backup_host");
    // empty: addresses without a host ("/backup/..."), which the server that serves the data
    // root answers on its own address.
    std::string backup_base;
    std::filesystem::path ffmpeg = "ffmpeg";
    // Where made videos and thumbnails are kept for the next seed; empty: nowhere.
    std::filesystem::path media_cache;

    static SeedOptions from_settings(const base::Settings& settings,
                                     std::filesystem::path data_root);
};

// The name of the fallback-video list in the private folder of the site that serves it.
inline constexpr const char* kBackupListFile = "backup_list.txt";
// In that list every address follows this mark; a seed without a backup host writes them below
// this path of the server itself.
inline constexpr std::string_view kBackupAddressMark = "☣";
inline constexpr std::string_view kSeededBackupBase = "/backup";

void seed_data_root(const SeedOptions& options);

// Points the seeded fallback-video list of `data_root` at a new backup host: every address that
// starts with `old_base` + "/" starts with `new_base` + "/" instead. Written to a temporary
// file and renamed, so the list is never half written.
void rebase_backup_list(const std::filesystem::path& data_root, std::string_view old_base,
                        std::string_view new_base);

}  // namespace server
