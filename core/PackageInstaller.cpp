/*
 * Supplies the paths and the content check for an install and leaves the unpacking and swapping to
 * StagedUnzip. The static path helpers read Pelto_Statics on each call, while an installer works
 * with the copies its constructor took, so the folders there must be set before one is made. The
 * check is passed to StagedUnzip as a callback that receives the staged folder.
 */
#include "core/PackageInstaller.h"

#include <fmt/format.h>

#include "core/FileManager.h"
#include "core/Pelto_Statics.h"
#include "platform/base/FileName.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStagingName = "staging";
constexpr const char* kUpperVideoExtension = ".MP4";
constexpr const char* kZipSuffix = ".zip";

}  // namespace

PackageInstaller::PackageInstaller(StepHook hook)
    : unzip_(Pelto_Statics::zip_pw(), hook),
      staging_(staging_folder()),
      contents_(Pelto_Statics::local_contents_path),
      movie_extension_(Pelto_Statics::movie_extension),
      content_extension_(Pelto_Statics::content_extension) {}

fs::path PackageInstaller::staging_folder() {
    return fs::path(Pelto_Statics::local_download_path) / kStagingName;
}

fs::path PackageInstaller::download_file(const std::string& content_key) {
    return staging_folder() / (content_key + kZipSuffix);
}

fs::path PackageInstaller::package_folder(const std::string& content_key) {
    return fs::path(Pelto_Statics::local_contents_path) / content_key;
}

void PackageInstaller::clear_leftovers(const std::string& content_key) {
    StagedUnzip::remove_tree(staging_folder() / content_key);
    // The zip lies beside the unpacked folder: key "a12" clears both staging/a12 and
    // staging/a12.zip.
    StagedUnzip::remove_tree(download_file(content_key));
}

bool PackageInstaller::install(const fs::path& zip, const std::string& content_key,
                               const std::atomic<bool>* cancelled) const {
    return unzip_.install(
        zip, staging_ / content_key, contents_ / content_key,
        [this](const fs::path& staged) { return prepare_package(staged); },
        fmt::format("package {}", content_key), cancelled);
}

bool PackageInstaller::prepare_package(const fs::path& folder) const {
    // The extension comparison below is exact: with movie_extension_ at ".mp4", a clip still
    // ending in ".MP4" would not count as a video. The renaming therefore has to precede the scan.
    FileManager({staging_})
        .change_extension(folder.string(), movie_extension_, kUpperVideoExtension,
                          movie_extension_);
    int files = 0;
    bool video = false;
    bool study = false;
    // Looks at the top level only; files inside subfolders are not counted.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const std::string extension(base::extension_of(entry.path().filename().string()));
        video = video || extension == movie_extension_;
        study = study || extension == content_extension_;
    }
    // One video and one study file pass with a count of 2; two videos fail because study stays
    // false. The count decides only if both extensions are equal, when a single file would set
    // both flags.
    return files > 1 && video && study;
}
