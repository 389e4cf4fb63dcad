#pragma once
// Zips for tests, hostile ones included: entries with any name (".." steps, absolute names),
// link entries, and traditional PKWARE passwords, written with libzip directly.
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace testkit {

struct ZipItem {
    std::string name;
    std::string bytes;
    bool link = false;  // a Unix symbolic link whose target is `bytes`
};

inline void write_zip(const std::filesystem::path& path, const std::vector<ZipItem>& items,
                      const std::string& password) {
    std::filesystem::create_directories(path.parent_path());
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) throw std::runtime_error("cannot create " + path.string());
    for (const ZipItem& item : items) {
        zip_source_t* source = zip_source_buffer(archive, item.bytes.data(), item.bytes.size(), 0);
        const zip_int64_t added =
            zip_file_add(archive, item.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (added < 0) throw std::runtime_error("cannot add " + item.name);
        const auto index = static_cast<zip_uint64_t>(added);
        if (!password.empty())
            zip_file_set_encryption(archive, index, ZIP_EM_TRAD_PKWARE, password.c_str());
        if (item.link)
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace testkit
