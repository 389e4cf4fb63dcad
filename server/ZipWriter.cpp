/*
 * Builds an encrypted zip under a temporary name beside its destination and renames it once libzip
 * has written it. Entries are only registered in the loop; libzip reads the source files when the
 * archive is closed, so they must stay in place until then.
 */
#include "server/ZipWriter.h"

#include <zip.h>

#include <fmt/format.h>

#include "server/PathCheck.h"

namespace server {

void write_encrypted_zip(const std::filesystem::path& out, const std::vector<ZipEntry>& entries,
                         const std::string& password) {
    std::filesystem::path temporary = out;
    temporary += ".writing";
    std::filesystem::remove(temporary);
    int code = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) throw ZipError(fmt::format("cannot create {}", out.string()));
    // Builds the message before the discard, which frees the archive that holds the error text. It
    // always throws, so code after a call can rely on the check having passed.
    auto fail = [&](const std::string& what) {
        std::string message = fmt::format("{}: {} ({})", out.string(), what, zip_strerror(archive));
        zip_discard(archive);
        std::filesystem::remove(temporary);
        throw ZipError(message);
    };
    for (const ZipEntry& entry : entries) {
        if (!is_safe_name(entry.name)) fail(fmt::format("entry name \"{}\" refused", entry.name));
        zip_source_t* source = zip_source_file(archive, entry.source.c_str(), 0, -1);
        if (source == nullptr) fail(fmt::format("cannot read {}", entry.source.string()));
        // Without an overwrite flag, a repeated entry name fails here.
        zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive owns the source only after a successful add.
            zip_source_free(source);
            fail(fmt::format("cannot add {}", entry.name));
        }
        if (zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE,
                                    password.c_str()) != 0)
            fail(fmt::format("cannot encrypt {}", entry.name));
    }
    // A failed close leaves the archive open, so fail() can still read its error and discard it.
    if (zip_close(archive) != 0) fail("cannot write");
    std::filesystem::rename(temporary, out);
}

}  // namespace server
