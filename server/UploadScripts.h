#pragma once
// The upload scripts. The file part "file" is stored under the base name it was sent with, its
// extension made that of its kind, once that passes the name check, in the folder that its kind
// names, whole or not at all:
//   clip sites, by the part's type: "content_thumb_wuxlor" -> thumbs/ (".jpg"),
//     "content_script_wuxlor" -> contents/ (".wuxcr"), "content_script_wuxlor_flutter" ->
//     contents/for_flutter/ (".wuxcrf")
//   advert sites, by the name: "thumbs.zip" -> contents/ (and unpacked into contents/thumbs/,
//     archive and folder replaced together or not at all), other ".zip" -> contents/, ".wux" ->
//     the private tree (study files are not served)
// Each kind has its size cap. Any other type or name is refused. The kind, name and cap are
// judged from the part's head, before any of its bytes is stored (upload_target()).
#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>

#include "server/MultipartReader.h"
#include "server/Script.h"

namespace server {

// The form field that carries an upload.
inline constexpr std::string_view kUploadField = "file";

struct UploadTarget {
    std::filesystem::path file;  // where the upload is put
    std::size_t max_bytes = 0;
    bool thumbs_archive = false;
};

// Where the file part `head` of an upload to `site` goes, or the answer that refuses it.
std::variant<UploadTarget, Response> upload_target(const Site& site,
                                                   const HandlerSettings& settings,
                                                   const PartHead& head);

Response clip_file_upload(const ScriptCall& call);
Response advert_file_upload(const ScriptCall& call);

}  // namespace server
