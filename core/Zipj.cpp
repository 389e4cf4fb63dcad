#include "core/Zipj.h"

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
