/*
 * Builds a zip from a list of named entries, which entries_of_folder can produce from a folder
 * tree. Entries are first only registered with libzip; the file contents are read and written when
 * zip_close runs, so the sources must stay in place until then. The result takes its final name
 * after that close has succeeded.
 */
#include "platform/zip/ZipWriter.h"

#include <zip.h>

#include <algorithm>

#include <fmt/format.h>

namespace zipfile {

namespace fs = std::filesystem;

void write_encrypted_zip(const fs::path& out, const std::vector<ZipEntry>& entries,
                         const std::string& password) {
    fs::path temporary = out;
    // The temporary lies beside the target, "x.zip.writing" for "x.zip", so the rename stays
    // within one folder.
    temporary += ".writing";
    std::error_code ec;
    fs::remove(temporary, ec);
    int code = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) throw ZipError(fmt::format("cannot create {}", out.string()));
    // Does not return. The message is built first because zip_strerror reads from the archive that
    // zip_discard frees.
    auto fail = [&](const std::string& what) {
        std::string message = fmt::format("{}: {} ({})", out.string(), what, zip_strerror(archive));
        zip_discard(archive);
        fs::remove(temporary, ec);
        throw ZipError(message);
    };
    for (const ZipEntry& entry : entries) {
        // The same rule that extract_all applies on reading. It also refuses empty names, so the
        // back() call below has a character to look at.
        if (!is_safe_entry_name(entry.name))
            fail(fmt::format("entry name \"{}\" refused", entry.name));
        if (entry.name.back() == '/') {
            if (zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8) < 0)
                fail(fmt::format("cannot add {}", entry.name));
            continue;
        }
        zip_source_t* source = zip_source_file(archive, entry.source.c_str(), 0, -1);
        if (source == nullptr) fail(fmt::format("cannot read {}", entry.source.string()));
        zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source only when zip_file_add succeeds; after a failure
            // it must be freed here, before fail throws.
            zip_source_free(source);
            fail(fmt::format("cannot add {}", entry.name));
        }
        if (!password.empty() && zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index),
                                                         ZIP_EM_TRAD_PKWARE, password.c_str()) != 0)
            fail(fmt::format("cannot encrypt {}", entry.name));
    }
    // A failed zip_close leaves the archive allocated, so fail can still read its error and
    // discard it.
    if (zip_close(archive) != 0) fail("cannot write");
    fs::rename(temporary, out);
}

std::vector<ZipEntry> entries_of_folder(const fs::path& folder) {
    std::vector<ZipEntry> entries;
    for (auto it = fs::recursive_directory_iterator(folder);
         it != fs::recursive_directory_iterator(); ++it) {
        const fs::file_status status = it->symlink_status();
        const std::string name = it->path().lexically_relative(folder).generic_string();
        if (fs::is_symlink(status)) throw ZipError(fmt::format("{} is a link", name));
        // The added slash is what write_encrypted_zip recognises a folder by. Whatever is neither
        // folder nor regular file, such as a socket, is left out.
        if (fs::is_directory(status))
            entries.push_back({name + "/", {}});
        else if (fs::is_regular_file(status))
            entries.push_back({name, it->path()});
    }
    // Directory listing order is unspecified; sorting fixes it and puts "sub/" before "sub/b.jpg".
    std::sort(entries.begin(), entries.end(),
              [](const ZipEntry& a, const ZipEntry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace zipfile
