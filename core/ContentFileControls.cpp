/*
 * Finds the files of a downloaded package by its key and keeps the content file encrypted on disk.
 * The public lookups go through package_folder, which refuses a bad key before a path is built.
 * Asking for the content path can change the folder: a plain file is encrypted on first use and
 * leftovers of an interrupted run are deleted. The encrypted file is written before the plain one
 * is removed, so the next call can finish what a stopped run began.
 */
#include "core/ContentFileControls.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "core/Pelto_Statics.h"
#include "core/studyfile/Crypto_manager.h"
#include "platform/base/FileName.h"
#include "platform/base/Log.h"
#include "platform/base/PathSegment.h"
#include "platform/base/TextFile.h"

namespace fs = std::filesystem;

namespace {

// An encrypted file carries both extensions, because encrypt_in_place appends the second to the
// full plain name.
std::string encrypted_extension() {
    return Pelto_Statics::content_extension + Pelto_Statics::encrypt_extension;
}

// The package folder of `key`, or nothing (with a log line) when the contents folder is not set
// yet (the key would name a folder at the file system's root) or the key is no safe name.
std::optional<std::string> package_folder(const std::string& key) {
    if (Pelto_Statics::local_contents_path.empty()) {
        base::log_warning("no package looked up: the contents folder is not set yet");
        return std::nullopt;
    }
    if (!base::is_safe_path_segment(key)) {
        base::log_warning("content key refused: it is not a plain file name");
        return std::nullopt;
    }
    return Pelto_Statics::local_contents_path + "/" + key + "/";
}

// Names of the regular files in the folder, in the order the file system lists them.
std::vector<std::string> listing(const std::string& folder) {
    // This iterator throws filesystem_error when the folder is missing, unlike the one in
    // do_we_have_contentFile, which takes an error code.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    return names;
}

}  // namespace

bool ContentFileControls::do_we_have_contentFile(const std::string& content_key) const {
    const auto folder = package_folder(content_key);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec)) return false;
    const std::string kinds[] = {Pelto_Statics::movie_extension, Pelto_Statics::content_extension,
                                 encrypted_extension()};
    // Counts matching files: a movie with one content file, plain or encrypted, gives 2 and
    // passes, while a movie alone gives 1 and does not.
    int count = 0;
    for (const auto& entry : fs::directory_iterator(*folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string extension(base::extension_of(entry.path().filename().string()));
        for (const std::string& kind : kinds)
            if (extension == kind) ++count;
    }
    return count > 1;
}

std::string ContentFileControls::get_contentFile_path_via_downloadedFolder(
    const std::string& content_key) const {
    const auto folder = package_folder(content_key);
    if (!folder) return "";
    // A snapshot taken before any change, so encrypting or deleting files does not disturb the
    // loop below.
    const std::vector<std::string> names = listing(*folder);
    const auto has = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // What an interrupted first use leaves beside the whole encrypted file goes once it is found.
    const auto settled = [&](const std::string& encrypted) {
        const std::string twin =
            encrypted.substr(0, encrypted.size() - Pelto_Statics::encrypt_extension.size());
        // After encrypt_in_place the snapshot still lists the plain file that is already gone;
        // fs::remove then just returns false.
        if (has(twin)) fs::remove(*folder + twin);
        const std::string partial =
            base::temporary_name_for(*folder + encrypted).filename().string();
        // Removes the temporary file that a stopped write can leave; only its bare name is
        // compared, since the listing holds no folders.
        if (has(partial)) fs::remove(*folder + partial);
        return *folder + encrypted;
    };
    for (const std::string& name : names) {
        const std::string extension(base::extension_of(name));
        if (extension == encrypted_extension()) return settled(name);
        if (extension == Pelto_Statics::content_extension) {
            const std::string encrypted = name + Pelto_Statics::encrypt_extension;
            // If both forms exist, the plain one is not encrypted again but deleted as the twin,
            // so the result is the same whichever is listed first.
            if (!has(encrypted)) encrypt_in_place(*folder + name);
            return settled(encrypted);
        }
    }
    return "";
}

std::string ContentFileControls::encrypt_in_place(const std::string& plain_path) const {
    const std::string text = base::read_text_file(plain_path);
    const std::string encrypted_path = plain_path + Pelto_Statics::encrypt_extension;
    const std::string cipher = Crypto_manager::Encrypt(text, Pelto_Statics::crypto_pw());
    // This must finish before the plain file is removed. A stop during the write leaves the plain
    // text to start from again, and a stop after it leaves both files, which the next lookup
    // settles.
    base::write_file_atomically(encrypted_path, cipher);
    step("encrypted in place");
    fs::remove(plain_path);
    step("plain deleted");
    return encrypted_path;
}

std::string ContentFileControls::get_movieFile_path_via_downloadedFolder(
    const std::string& content_key) const {
    const auto folder = package_folder(content_key);
    if (!folder) return "";
    // With several movies, the first in file-system order is returned, and that order is
    // unspecified.
    for (const std::string& name : listing(*folder))
        if (base::extension_of(name) == Pelto_Statics::movie_extension) return *folder + name;
    return "";
}
