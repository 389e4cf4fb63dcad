#pragma once
// What the request handler checks requests against and the limits of what it stores.
#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

struct UploadLimits {
    std::size_t picture_max_bytes = 16u << 20;     // "makers_server_picture_max_bytes"
    std::size_t study_file_max_bytes = 16u << 20;  // "makers_server_study_file_max_bytes"
    std::size_t archive_max_bytes = 256u << 20;    // "makers_server_archive_max_bytes"
    // A thumbnail archive may unpack to no more than this ("makers_server_unpacked_max_bytes")
    // in no more entries than this ("makers_server_unpacked_max_entries").
    std::uint64_t unpacked_max_bytes = 1ull << 30;
    std::size_t unpacked_max_entries = 10000;
};

struct HandlerSettings {
    std::string url_pw;  // the value of "pw" the clip scripts accept
    // The "admin_token" every write, upload and registration must carry; when empty, every one
    // of them is refused.
    std::string admin_token;
    std::string zip_password;            // advert thumbnail archives are unpacked with it
    std::string advert_ios_check = "1";  // "ios_check" of a newly added advert
    UploadLimits uploads;
};

}  // namespace server
