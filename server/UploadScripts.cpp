/*
 * Takes an uploaded file from a parsed form and puts it in the folder its site and kind call for.
 * upload_target settles the stored path and size cap from the part's head alone, without needing
 * its bytes; store_upload asks it again for the finished part, checks the size and moves the
 * scratch file into place. Clip sites choose the kind by content type, advert sites by the ending
 * of the file name. An advert's thumbs.zip takes a longer path that also replaces the unpacked
 * thumbnail folder, under one lock shared by all sites.
 */
#include "server/UploadScripts.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/zip/Unzip.h"
#include "server/FileStore.h"
#include "server/PathCheck.h"

namespace server {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kThumbsArchive = "thumbs.zip";
constexpr const char* kThumbsFolder = "thumbs";
// The longest file name the file systems in use take.
constexpr std::size_t kMaxNameBytes = 255;

enum class Tree { public_tree, private_tree };

// The cap is a pointer to a member of UploadLimits, so these constant tables name which limit
// applies while its value comes from the settings of the call.
struct Destination {
    Tree tree;
    const char* folder;     // below the tree
    const char* extension;  // of the stored file; null: the name's own (already its kind's)
    std::size_t UploadLimits::*cap;
};

struct ClipKind {
    std::string_view content_type;
    Destination destination;
};

constexpr ClipKind kClipKinds[] = {
    {"content_thumb_wuxlor",
     {Tree::public_tree, "thumbs", ".jpg", &UploadLimits::picture_max_bytes}},
    {"content_script_wuxlor",
     {Tree::public_tree, "contents", ".wuxcr", &UploadLimits::study_file_max_bytes}},
    {"content_script_wuxlor_flutter",
     {Tree::public_tree, "contents/for_flutter", ".wuxcrf", &UploadLimits::study_file_max_bytes}},
};

constexpr Destination kAdvertPackage{Tree::public_tree, "contents", nullptr,
                                     &UploadLimits::archive_max_bytes};
constexpr Destination kAdvertStudyFile{Tree::private_tree, "contents", nullptr,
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

// `name` with its last extension replaced by `extension`.
std::string with_extension(const std::string& name, const char* extension) {
    if (extension == nullptr) return name;
    // Only the last extension goes: "a.b.png" with ".jpg" becomes "a.b.jpg".
    return fs::path(name).stem().string() + extension;
}

const Destination* clip_destination(std::string_view content_type) {
    for (const ClipKind& kind : kClipKinds)
        if (content_type == kind.content_type) return &kind.destination;
    return nullptr;
}

// The comparison is case-sensitive, so "A.ZIP" is an unknown kind. Packages go to the public tree,
// study files to the private one.
const Destination* advert_destination(std::string_view name) {
    if (ends_with(name, ".zip")) return &kAdvertPackage;
    if (ends_with(name, ".wux")) return &kAdvertStudyFile;
    return nullptr;
}

const FilePart* upload_of(const ScriptCall& call) {
    for (const FilePart& part : call.form.files)
        if (part.name == kUploadField) return &part;
    return nullptr;
}

Response upload_success() {
    return text_reply("upload success");
}

// Puts the unpacked folder in place of `live` in one step, so readers never miss it; `undo`
// puts the old one back the same way.
void exchange_folders(const fs::path& unpacked, const fs::path& live, bool live_existed) {
    // After an exchange the old folder sits at the unpacked path, where undo_exchange can fetch it
    // back. Both calls need the two paths on the same file system.
    if (live_existed) {
        if (::renameat2(AT_FDCWD, unpacked.c_str(), AT_FDCWD, live.c_str(), RENAME_EXCHANGE) != 0)
            throw FileStoreError(
                fmt::format("cannot replace {}: {}", live.string(), std::strerror(errno)));
    } else if (::rename(unpacked.c_str(), live.c_str()) != 0) {
        throw FileStoreError(
            fmt::format("cannot put {} in place: {}", live.string(), std::strerror(errno)));
    }
}

// Failure is logged, not thrown: this runs while the error from storing the archive is being
// handled, and that error is the one to reach the caller.
void undo_exchange(const fs::path& unpacked, const fs::path& live, bool live_existed) {
    int rc = live_existed
                 ? ::renameat2(AT_FDCWD, unpacked.c_str(), AT_FDCWD, live.c_str(), RENAME_EXCHANGE)
                 : ::rename(live.c_str(), unpacked.c_str());
    if (rc != 0)
        base::log_error(fmt::format("the thumbnail folder {} could not be put back: {}",
                                    live.string(), std::strerror(errno)));
}

// thumbs.zip: kept as it is and unpacked into contents/thumbs/. The folder is swapped first and
// swapped back when the archive cannot follow, so the two are replaced together or not at all.
Response store_thumbs_archive(const ScriptCall& call, const FilePart& part,
                              const UploadTarget& target) {
    // Held from unpacking to storing the archive, so two uploads cannot leave one's folder beside
    // the other's archive.
    std::lock_guard lock(archive_mutex);
    ScratchFile& archive = *part.stored;
    fs::path unpacked = archive.path();
    // += appends to the name without a separator, so the folder lies next to the scratch file, not
    // below it.
    unpacked += ".unpacked";
    struct Remove {
        fs::path path;
        // Runs on every way out: it clears a partly unpacked folder, the old thumbnails after an
        // exchange, or the new ones after an undo. After a first upload the path is gone and
        // nothing is removed. The error code keeps a failed removal from throwing out of the
        // destructor.
        ~Remove() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } cleanup{unpacked};
    const UploadLimits& limits = call.settings.uploads;
    try {
        // Unpacking comes before any change to the live folder, so a bad archive is answered with
        // 400 and the old thumbnails stay.
        zipfile::extract_all(archive.path(), unpacked, call.settings.zip_password,
                             {limits.unpacked_max_bytes, limits.unpacked_max_entries});
    } catch (const zipfile::ZipError& error) {
        base::log_warning(fmt::format("thumbnail archive refused: {}", error.what()));
        return text_reply("upload refused: the archive cannot be unpacked", 400);
    }
    const fs::path live = target.file.parent_path() / kThumbsFolder;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as existing and is
    // exchanged; a plain rename of a folder onto it would fail.
    const bool live_existed = fs::exists(fs::symlink_status(live, ec));
    // On a site's first upload the contents folder may not exist yet, and the rename needs it.
    fs::create_directories(live.parent_path());
    exchange_folders(unpacked, live, live_existed);
    try {
        archive.keep_as(target.file);
    } catch (const FileStoreError&) {
        undo_exchange(unpacked, live, live_existed);
        throw;
    }
    return upload_success();
}

Response store_upload(const ScriptCall& call) {
    const FilePart* part = upload_of(call);
    if (part == nullptr) return missing_field(kUploadField);
    PartHead head{part->name, part->file_name, part->content_type};
    auto target = upload_target(call.site, call.settings, head);
    if (auto* refused = std::get_if<Response>(&target)) return *refused;
    const UploadTarget& to = std::get<UploadTarget>(target);
    // A size equal to the cap is accepted. A part without a stored file gets the same 413 answer.
    if (part->stored == nullptr || part->size > to.max_bytes)
        return text_reply(fmt::format("upload refused: over {} bytes", to.max_bytes), 413);
    // Comes before both branches, so the scratch file is finished before it is unpacked or moved.
    part->stored->finish(kPublicFileMode);
    if (to.thumbs_archive) return store_thumbs_archive(call, *part, to);
    part->stored->keep_as(to.file);
    return upload_success();
}

}  // namespace

std::variant<UploadTarget, Response> upload_target(const Site& site,
                                                   const HandlerSettings& settings,
                                                   const PartHead& head) {
    std::string name(base_name(head.file_name.value_or("")));
    if (!is_safe_name(name)) return text_reply("upload refused: the file name is not plain", 400);
    const Destination* destination = site.info().kind == SiteKind::clip
                                         ? clip_destination(head.content_type)
                                         : advert_destination(name);
    if (destination == nullptr) return text_reply("upload refused: unknown kind of file", 415);
    name = with_extension(name, destination->extension);
    if (!is_safe_name(name)) return text_reply("upload refused: the file name is not plain", 400);
    // Measured after the extension is replaced, since that can lengthen the name: 250 characters
    // plus ".wux" make 254, but with ".wuxcrf" they make 257 and are refused.
    if (name.size() > kMaxNameBytes)
        return text_reply("upload refused: the file name is too long", 400);
    UploadTarget target;
    target.file = folder_of(site, *destination) / name;
    // -> binds tighter than .*, so this reads the limit that the destination's cap points to.
    target.max_bytes = settings.uploads.*destination->cap;
    // Advert names keep their own extension, so the comparison sees the name as sent, without its
    // folders.
    target.thumbs_archive = site.info().kind == SiteKind::advert && name == kThumbsArchive;
    return target;
}

// Shares its whole path with advert_file_upload; the rules applied follow from the kind of
// call.site, not from which of the two was called.
Response clip_file_upload(const ScriptCall& call) {
    return store_upload(call);
}

Response advert_file_upload(const ScriptCall& call) {
    return store_upload(call);
}

}  // namespace server
