#pragma once
// Puts a downloaded advert package in place without ever losing the working one (StagedUnzip):
// the zip is unpacked into a staging folder beside the packages, the video's extension is
// normalised, the result must hold more than one file and among them a video and a study file,
// and only then is the staged folder swapped with the package folder in one step and the old one
// removed. On any failure the old package stays as it was and the staging folder is cleared; a
// process killed at any point leaves the old package or the new one, whole, and only leftovers
// in the staging folder, which the next install clears.
//
// The folders, the password and the extensions are taken from Pelto_Statics when the installer
// is made (on the main thread); install() reads nothing shared after that, so it may run on a
// worker thread while the frames go on.
#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/StagedUnzip.h"

class PackageInstaller {
  public:
    using StepHook = StagedUnzip::StepHook;

    explicit PackageInstaller(StepHook hook = nullptr);

    // Pelto_Statics::local_download_path + "/staging": downloads and unpacked packages wait
    // here, on the packages' file system.
    static std::filesystem::path staging_folder();
    // Where the package zip of `content_key` is downloaded to.
    static std::filesystem::path download_file(const std::string& content_key);
    // Pelto_Statics::local_contents_path + "/" + content key.
    static std::filesystem::path package_folder(const std::string& content_key);
    // Removes what an interrupted download or install of `content_key` left in the staging
    // folder.
    static void clear_leftovers(const std::string& content_key);

    // Unpacks `zip` with the package password (the zip is deleted afterwards, whatever the
    // outcome) and swaps it in as the package of `content_key`, unless `cancelled` is set
    // before the swap. False, logged, on any failure or a cancel.
    bool install(const std::filesystem::path& zip, const std::string& content_key,
                 const std::atomic<bool>* cancelled = nullptr) const;

  private:
    // Normalises the video's extension, then: a video and a study file among more than one file.
    bool prepare_package(const std::filesystem::path& folder) const;

    StagedUnzip unzip_;
    std::filesystem::path staging_;
    std::filesystem::path contents_;
    std::string movie_extension_;
    std::string content_extension_;
};
