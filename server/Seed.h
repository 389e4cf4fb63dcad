#pragma once
// Builds a fresh data root with the sample lessons kept in the repository (assets/seed/):
//   clips/contentList_kor.json + clips/study_kor/CODE.wux   the Korean clip site
//   clips/contentList_eng.json + clips/study_eng/CODE.wux   the English clip site
//   clips/update.txt, clips/menu_edited.txt                 the notice and the category menu
//   adverts/contentList.json + adverts/study/KEY.wux        the advert site and its test twin
// Every study file is checked with the study-file reader; clip study files are stored encrypted
// under the clip key. Videos and thumbnails are made with ffmpeg; advert packages and the
// thumbnail archive are zipped under the zip password, and each advert's "bytes" is its
// package's size. The root is built beside the target and renamed into place at the end, so a
// failed seed leaves nothing behind; a target that exists and is not empty is refused.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/engine/Settings.h"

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
    // empty: addresses on the seeded server itself ("/backup/...").
    std::string backup_base;
    std::filesystem::path ffmpeg = "ffmpeg";

    static SeedOptions from_settings(const engine::Settings& settings,
                                     std::filesystem::path data_root);
};

// The name of the fallback-video list in the private folder of the site that serves it.
inline constexpr const char* backup_list_file = "backup_list.txt";

void seed_data_root(const SeedOptions& options);

}  // namespace server
