#pragma once
// Fetching a clip's encrypted study file into the temporary cache, shared by every hand-off to
// the study scene and by the item loader's prefetch. The address is the study-file folder of the
// language and server in use + the file code + ".wuxcr"; a reply is stored only when it came
// whole with a 2xx status, is not empty and reads in full, written to a temporary name and
// renamed to the record's cache path, so a failed or broken download never replaces the copy
// that is there. Stateless.
#include <string>

namespace http {
class Pending;
}
class vesk_ListDataSet;

class StudyFileDownload {
  public:
    // The study file's address on the makers' server.
    static std::string url_of(const vesk_ListDataSet& record);
    // Stores the finished reply at the record's cache path under `cache_folder`; true when the
    // file is there afterwards. Every refusal is logged with its reason.
    static bool store_reply(const http::Pending& reply, const vesk_ListDataSet& record,
                            const std::string& cache_folder);
};
