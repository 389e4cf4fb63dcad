#pragma once
// The upload scripts. The file part "file" is stored under the base name it was sent with, once
// that passes the name check, in the folder that its kind names, whole or not at all:
//   clip sites, by the part's type: "content_thumb_wuxlor" -> thumbs/,
//     "content_script_wuxlor" -> contents/, "content_script_wuxlor_flutter" ->
//     contents/for_flutter/
//   advert sites, by the name: "thumbs.zip" -> contents/ (and unpacked into contents/thumbs/),
//     other ".zip" -> contents/, ".wux" -> the private tree (study files are not served)
// Each kind has its size cap. Any other type or name is refused.
#include "server/Script.h"

namespace server {

Response clip_file_upload(const ScriptCall& call);
Response advert_file_upload(const ScriptCall& call);

}  // namespace server
