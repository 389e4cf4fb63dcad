#pragma once
// What the request handler checks requests against and the limits of what it reads and stores.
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

// Bodies that are not uploads are read whole into memory, so each has a cap of its own.
struct FormLimits {
    // The body of a read script or a file request, and the text fields of an upload; also how
    // far into any form "pw" and "admin_token" must have come
    // ("makers_server_small_form_max_bytes").
    std::size_t small_max_bytes = 16u << 10;
    // The form of a write script: a day list or fallback-video list of every clip fits
    // ("makers_server_write_form_max_bytes").
    std::size_t write_max_bytes = 8u << 20;
};

struct HandlerSettings {
    std::string url_pw;  // the value of "pw" the clip scripts accept
    // The "admin_token" every write, upload and registration must carry; when empty, every one
    // of them is refused.
    std::string admin_token;
    std::string zip_password;            // advert thumbnail archives are unpacked with it
    std::string advert_ios_check = "1";  // "ios_check" of a newly added advert
    UploadLimits uploads;
    FormLimits forms;
    // "http://host:port" of the server itself: a fallback-video address seeded without a host
    // ("/backup/...") is answered on it. Empty: such addresses are answered as they are stored.
    std::string own_base;
};

}  // namespace server
