#include "server/UploadScripts.h"

#include <fcntl.h>

#include <cstdio>
#include <mutex>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/zip/Unzip.h"
#include "server/FileStore.h"
#include "server/PathCheck.h"

namespace server {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUploadField = "file";
constexpr std::string_view kThumbsArchive = "thumbs.zip";
// The longest file name the file systems in use take.
constexpr std::size_t kMaxNameBytes = 255;

enum class Tree { public_tree, private_tree };

struct Destination {
    Tree tree;
    const char* folder;  // below the tree
    std::size_t UploadLimits::*cap;
};

struct ClipKind {
    std::string_view content_type;
    Destination destination;
};

constexpr ClipKind clip_kinds[] = {
    {"content_thumb_wuxlor", {Tree::public_tree, "thumbs", &UploadLimits::picture_max_bytes}},
    {"content_script_wuxlor", {Tree::public_tree, "contents", &UploadLimits::study_file_max_bytes}},
    {"content_script_wuxlor_flutter",
     {Tree::public_tree, "contents/for_flutter", &UploadLimits::study_file_max_bytes}},
};

constexpr Destination kAdvertPackage{Tree::public_tree, "contents",
                                     &UploadLimits::archive_max_bytes};
constexpr Destination kAdvertStudyFile{Tree::private_tree, "contents",
                                       &UploadLimits::study_file_max_bytes};

// Archive uploads replace a whole folder; one at a time.
std::mutex archive_mutex;

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

fs::path folder_of(const Site& site, const Destination& destination) {
    return (destination.tree == Tree::public_tree ? site.public_dir() : site.private_dir()) /
           destination.folder;
}

const FilePart* upload_of(const ScriptCall& call) {
    for (const FilePart& part : call.form.files)
        if (part.name == kUploadField) return &part;
    return nullptr;
}

// The checks every upload passes before anything is written: a "file" part with a plain base
// name. Sets `name`; an answer when the upload is refused.
std::optional<Response> refuse_upload(const ScriptCall& call, const FilePart*& part,
                                      std::string& name) {
    part = upload_of(call);
    if (part == nullptr) return missing_field(kUploadField);
    name = std::string(base_name(part->file_name));
    if (!is_safe_name(name)) return text_reply("upload refused: the file name is not plain", 400);
    if (name.size() > kMaxNameBytes)
        return text_reply("upload refused: the file name is too long", 400);
    return std::nullopt;
}

std::optional<Response> refuse_size(const ScriptCall& call, const FilePart& part,
                                    const Destination& destination) {
    std::size_t cap = call.settings.uploads.*destination.cap;
    if (part.data.size() > cap)
        return text_reply(fmt::format("upload refused: over {} bytes", cap), 413);
    return std::nullopt;
}

Response store(const ScriptCall& call, const FilePart& part, const std::string& name,
               const Destination& destination) {
    if (auto refused = refuse_size(call, part, destination)) return *refused;
    replace_file(call.site.incoming_dir(), folder_of(call.site, destination) / name, part.data);
    return text_reply("upload success");
}

// Swaps the unpacked folder in for the live one in one step, so readers never miss it.
void swap_in(const fs::path& unpacked, const fs::path& live) {
    std::error_code ec;
    if (fs::exists(live, ec)) {
        if (::renameat2(AT_FDCWD, unpacked.c_str(), AT_FDCWD, live.c_str(), RENAME_EXCHANGE) != 0)
            throw FileStoreError(fmt::format("cannot replace {}", live.string()));
    } else {
        fs::create_directories(live.parent_path());
        fs::rename(unpacked, live);
    }
}

// thumbs.zip: kept as it is and unpacked into contents/thumbs/, both or neither.
Response store_thumbs_archive(const ScriptCall& call, const FilePart& part) {
    if (auto refused = refuse_size(call, part, kAdvertPackage)) return *refused;
    std::lock_guard lock(archive_mutex);
    ScratchFile archive(call.site.incoming_dir());
    archive.write(part.data, fs::perms::owner_read | fs::perms::owner_write |
                                 fs::perms::group_read | fs::perms::others_read);
    fs::path unpacked = archive.path();
    unpacked += ".unpacked";
    struct Remove {
        fs::path path;
        ~Remove() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } cleanup{unpacked};
    const UploadLimits& limits = call.settings.uploads;
    try {
        zipfile::extract_all(archive.path(), unpacked, call.settings.zip_password,
                             {limits.unpacked_max_bytes, limits.unpacked_max_entries});
    } catch (const zipfile::ZipError& error) {
        base::log_warning(fmt::format("thumbnail archive refused: {}", error.what()));
        return text_reply("upload refused: the archive cannot be unpacked", 400);
    }
    fs::path contents = folder_of(call.site, kAdvertPackage);
    archive.keep_as(contents / kThumbsArchive);
    swap_in(unpacked, contents / "thumbs");
    return text_reply("upload success");
}

}  // namespace

Response clip_file_upload(const ScriptCall& call) {
    const FilePart* part = nullptr;
    std::string name;
    if (auto refused = refuse_upload(call, part, name)) return *refused;
    for (const ClipKind& kind : clip_kinds)
        if (part->content_type == kind.content_type)
            return store(call, *part, name, kind.destination);
    return text_reply("upload refused: unknown kind of file", 415);
}

Response advert_file_upload(const ScriptCall& call) {
    const FilePart* part = nullptr;
    std::string name;
    if (auto refused = refuse_upload(call, part, name)) return *refused;
    if (name == kThumbsArchive) return store_thumbs_archive(call, *part);
    if (ends_with(name, ".zip")) return store(call, *part, name, kAdvertPackage);
    if (ends_with(name, ".wux")) return store(call, *part, name, kAdvertStudyFile);
    return text_reply("upload refused: unknown kind of file", 415);
}

}  // namespace server
