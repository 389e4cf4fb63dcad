/*
 * Turns a folder into a list of entries, passes it to the encrypting zip writer, and logs an
 * exception as a false result. The whole-tree form leaves the listing to the zip library; the
 * top-level form lists the folder itself to pick out plain files.
 */
#include "core/Zipj.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/zip/ZipWriter.h"

bool Zipj::do_compress(const std::string& zip_path, const std::string& folder,
                       const std::string& password) {
    try {
        zipfile::write_encrypted_zip(zip_path, zipfile::entries_of_folder(folder), password);
        return true;
    } catch (const std::exception& error) {
        base::log_error(fmt::format("zip of {} failed: {}", folder, error.what()));
        return false;
    }
}

bool Zipj::do_compress_top_files(const std::string& zip_path, const std::string& folder,
                                 const std::string& password) {
    try {
        std::vector<zipfile::ZipEntry> entries;
        // is_regular_file follows links, so a link to a file would pass without the second test.
        // Links and subfolders are skipped here without a log line.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file() && !entry.is_symlink())
                entries.push_back({entry.path().filename().string(), entry.path()});
        // Returning before the writer is called leaves an earlier zip of that name untouched.
        if (entries.empty()) {
            base::log_error(fmt::format("zip of {} failed: it holds no file", folder));
            return false;
        }
        // Directory iteration has no fixed order; sorting gives the same files the same entry
        // order. The comparison is by character code, so "B.txt" comes before "a.txt".
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.name < b.name; });
        zipfile::write_encrypted_zip(zip_path, entries, password);
        return true;
    } catch (const std::exception& error) {
        base::log_error(fmt::format("zip of {} failed: {}", folder, error.what()));
        return false;
    }
}
