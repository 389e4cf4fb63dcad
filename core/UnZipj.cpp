/*
 * Both forms end in one helper that hands the zip to the platform reader, turns its exceptions
 * into false and then deletes the zip if asked. Only the first form flushes the files to disk;
 * only the stream form tests beforehand that the zip is there.
 */
#include "core/UnZipj.h"

#include <filesystem>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/zip/Unzip.h"

namespace {

bool unpack(const std::string& zip_path, const std::string& target_folder,
            const std::string& password, bool delete_zip, bool flush) {
    bool ok = true;
    try {
        // The byte limit is 16 << 30, or 17,179,869,184 bytes (16 GiB), for the whole zip rather
        // than for one entry.
        zipfile::extract_all(zip_path, target_folder, password,
                             {UnZipj::kMaxUnpackedBytes, UnZipj::kMaxEntries},
                             {.into_existing_folder = true, .flush_to_disk = flush});
    } catch (const std::exception& error) {
        base::log_error(fmt::format("unzip of {} failed: {}",
                                    std::filesystem::path(zip_path).filename().string(),
                                    error.what()));
        ok = false;
    }
    // Runs after a failure as well, so a caller that wants to try the same zip again must pass
    // false.
    if (delete_zip) {
        std::error_code ignored;
        std::filesystem::remove(zip_path, ignored);
    }
    return ok;
}

}  // namespace

bool UnZipj::UnZipFiles(const std::string& zip_path, const std::string& target_folder,
                        const std::string& password, bool delete_zip) {
    return unpack(zip_path, target_folder, password, delete_zip, true);
}

bool UnZipj::UnZipFiles(StreamForm, const std::string& zip_path, const std::string& target_folder,
                        const std::string& password, bool delete_zip) {
    std::error_code ec;
    // A folder at this path or a failed status query also counts as missing.
    if (!std::filesystem::is_regular_file(zip_path, ec)) {
        base::log_error(fmt::format("unzip: {} does not exist", zip_path));
        return false;
    }
    return unpack(zip_path, target_folder, password, delete_zip, false);
}
