#include "core/PackageInstaller.h"

#include <fmt/format.h>

#include "core/FileManager.h"
#include "core/Pelto_Statics.h"
#include "core/UnZipj.h"
#include "platform/base/FileName.h"
#include "platform/base/FolderSwap.h"
#include "platform/base/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStagingName = "staging";
constexpr const char* kUpperVideoExtension = ".MP4";
constexpr const char* kZipSuffix = ".zip";

void remove_tree(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) base::log_warning(fmt::format("cannot remove {}: {}", path.string(), ec.message()));
}

}  // namespace

PackageInstaller::PackageInstaller(StepHook hook)
    : hook_(hook),
      staging_(staging_folder()),
      contents_(Pelto_Statics::local_contents_path),
      password_(Pelto_Statics::zip_pw()),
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
    remove_tree(staging_folder() / content_key);
    remove_tree(download_file(content_key));
}

bool PackageInstaller::install(const fs::path& zip, const std::string& content_key,
                               const std::atomic<bool>* cancelled) const {
    const fs::path staged = staging_ / content_key;
    remove_tree(staged);
    const bool unpacked = UnZipj::UnZipFiles(zip.string(), staged.string(), password_, true);
    step("unpacked");
    bool installed = false;
    if (unpacked) {
        try {
            installed = install_unzipped(staged, content_key, cancelled);
        } catch (const std::exception& error) {
            base::log_error(fmt::format("package {} not installed: {}", content_key, error.what()));
        }
    }
    remove_tree(staged);
    step("cleaned");
    return installed;
}

bool PackageInstaller::holds_package(const fs::path& folder) const {
    int files = 0;
    bool video = false;
    bool study = false;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const std::string extension(base::extension_of(entry.path().filename().string()));
        video = video || extension == movie_extension_;
        study = study || extension == content_extension_;
    }
    return files > 1 && video && study;
}

bool PackageInstaller::install_unzipped(const fs::path& staged, const std::string& content_key,
                                        const std::atomic<bool>* cancelled) const {
    FileManager files({staging_});
    files.change_extension(staged.string(), movie_extension_, kUpperVideoExtension,
                           movie_extension_);
    if (!holds_package(staged)) {
        base::log_error(fmt::format("package {} holds no video and study file; the old one stays",
                                    content_key));
        return false;
    }
    step("checked");
    if (cancelled != nullptr && cancelled->load()) {
        base::log_info(fmt::format("package {} cancelled before it was put in place", content_key));
        return false;
    }
    fs::create_directories(contents_);
    base::swap_folder_into_place(staged, contents_ / content_key);
    step("swapped");
    return true;
}
