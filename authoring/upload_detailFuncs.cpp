/*
 * Packs, uploads, fetches back, checks and registers content for a calling routine. Each transfer
 * puts its request in the shared `www`, raises is_showing_percentage, starts a separate display
 * routine, waits for the reply, lowers the flag and leaves a verdict in a bool member that the
 * caller reads after awaiting. Because the request, the flag and the verdicts are shared,
 * transfers must be awaited one after another. Registration uses the same `www` but shows no
 * percentage. Archives and unpacked folders go under the persistent data folder.
 */
#include "authoring/upload_detailFuncs.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "authoring/ToolAdminToken.h"
#include "core/ListDataSet.h"
#include "core/Pelto_Statics.h"
#include "core/UnZipj.h"
#include "core/Zipj.h"
#include "platform/base/DateTime.h"
#include "platform/base/Log.h"
#include "platform/codec/PercentEncoding.h"
#include "platform/engine/Engine.h"

namespace {

namespace fs = std::filesystem;

constexpr float kPercent = 100.0f;

// A Ref that yields no label makes this a no-op, so the coroutines can report progress without
// checking their label first.
void set_text(const engine::Ref<widgets::Label>& label, const std::string& text) {
    if (widgets::Label* shown = label.get()) shown->set_text(text);
}

// The whole file, or nothing when it cannot be read.
std::optional<std::string> read_bytes(const std::string& path) {
    // Binary mode keeps the bytes exactly as stored; text mode on Windows would alter line
    // endings, and a zip would no longer match its file. An empty file gives an empty string, not
    // nullopt.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// The error_code overload turns a failed lookup into false instead of an exception. Links are
// followed, so a link to a regular file counts as a file.
bool is_file(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// What a reply that never came says, or the status and body of one that came.
std::string describe(const http::Pending& reply) {
    // Status 0 is read as no HTTP answer at all, since real status codes begin at 100; the error
    // text then replaces status and body.
    if (reply.status() == 0) return reply.error();
    return fmt::format("{} {}", reply.status(), reply.body());
}

}  // namespace

// ---- packing ------------------------------------------------------------------------------------

std::string upload_detailFuncs::persistent_path(std::string_view name) const {
    // Only builds the path and creates nothing on disk: `abc` gives the persistent data folder
    // followed by `/abc`.
    return engine().folders().persistent_data() + "/" + std::string(name);
}

// Copies both files into a scratch folder named after the key, zips that folder and deletes it.
// Key `abc` uses the folder `abc` and makes `abc.zip` beside it. The scratch folder is removed on
// success and on failure, while a finished zip is left for the caller to delete.
std::string upload_detailFuncs::compress_movie_n_wux(const std::string& folder_name,
                                                     const std::string& movie_path,
                                                     const std::string& wux_path) const {
    if (!is_file(movie_path) || !is_file(wux_path)) {
        // When both files are missing, only the video's path is logged, because the video is
        // tested first.
        base::log_warning(fmt::format("the package of {} lacks {}", folder_name,
                                      is_file(movie_path) ? wux_path : movie_path));
        return "";
    }
    const std::string folder = persistent_path(folder_name);
    const std::string zip = folder + std::string(kZipExtension);
    try {
        // Leftovers of an earlier run would be counted and zipped with the new files, so the
        // folder has to start empty.
        delete_all_folder(folder);
        fs::create_directories(folder);
        for (const fs::path& source : {fs::path(movie_path), fs::path(wux_path)})
            fs::copy_file(source, fs::path(folder) / source.filename(),
                          fs::copy_options::overwrite_existing);
    } catch (const fs::filesystem_error& error) {
        // The file calls above use their throwing forms, so this one handler covers creating the
        // folder and both copies; a half-filled folder is removed before leaving.
        base::log_error(
            fmt::format("the package of {} was not put together: {}", folder_name, error.what()));
        delete_all_folder(folder);
        return "";
    }
    // Two sources with the same file name would overwrite each other in the folder and leave one
    // file. Counting what arrived catches that, and && then skips the zipping.
    const bool two_files = get_fileCountof_folder(folder) == 2;
    const bool zipped = two_files && Zipj::do_compress(zip, folder, Pelto_Statics::zip_pw());
    // Has to follow do_compress, which reads the folder. It also frees the path, which the manager
    // later uses as the unpack folder of the download check.
    delete_all_folder(folder);
    if (!two_files)
        base::log_warning(fmt::format("the package of {} is not two files", folder_name));
    return zipped ? zip : "";
}

// Zips the pictures straight from their source folder, so there is no scratch copy to delete. The
// archive name is fixed, so each run writes to the same path, and the caller removes the archive.
std::string upload_detailFuncs::compress_thumbnails() const {
    const std::string zip = persistent_path(kThumbsArchiveName);
    if (!Zipj::do_compress_top_files(zip, Pelto_Statics::pc_thumb_path, Pelto_Statics::zip_pw()))
        return "";
    return zip;
}

// ---- transfers ----------------------------------------------------------------------------------

std::vector<http::Part> upload_detailFuncs::upload_parts(std::string file_name, std::string mime,
                                                         std::string bytes) const {
    // The token is read anew for each upload; this class keeps no copy of it between requests.
    return {
        http::Part::text(std::string(kFrameCountField),
                         std::to_string(engine().time().frame_count())),
        http::Part::text(std::string(ToolAdminToken::kField), ToolAdminToken::read(engine())),
        http::Part::file(std::string(kUploadField), std::move(file_name), std::move(mime),
                         std::move(bytes)),
    };
}

// The name sent comes from the key, not from the path: key `abc` with `.zip` is sent as `abc.zip`
// whatever the local file is called. The parameters are taken by value because the coroutine must
// own them while it is suspended.
engine::Routine upload_detailFuncs::Upload_file(std::string content_key, std::string extension,
                                                std::string url, engine::Ref<widgets::Label> label,
                                                std::string file_path, std::string title,
                                                std::string mime) {
    co_await upload_bytes_of(std::move(url), std::move(label), std::move(file_path),
                             content_key + extension, std::move(title), std::move(mime));
}

engine::Routine upload_detailFuncs::Upload_file(std::string url, engine::Ref<widgets::Label> label,
                                                std::string file_path, std::string title,
                                                std::string mime) {
    // The name is taken before file_path is moved into the call. Argument evaluation order is not
    // fixed, so deriving it inside the argument list could read an already emptied string.
    std::string name = fs::path(file_path).filename().string();
    co_await upload_bytes_of(std::move(url), std::move(label), std::move(file_path),
                             std::move(name), std::move(title), std::move(mime));
}

// Loads the whole file into memory and posts it. Both the early exit and the normal end assign
// is_upload_failed, so the caller can read the verdict as soon as its await returns.
engine::Routine upload_detailFuncs::upload_bytes_of(std::string url,
                                                    engine::Ref<widgets::Label> label,
                                                    std::string file_path, std::string file_name,
                                                    std::string title, std::string mime) {
    is_upload_failed = false;
    // Yields one frame before the blocking file read, so that label text set just before the call
    // can be drawn.
    co_await engine::next_frame();
    // A missing file and one that cannot be opened end the same way: no request is made, and `www`
    // still holds the previous one.
    std::optional<std::string> bytes = is_file(file_path) ? read_bytes(file_path) : std::nullopt;
    if (!bytes) {
        set_text(label, title + std::string(kFileMissing));
        is_upload_failed = true;
        co_return;
    }
    // file_name is copied and not moved, because the log line after the wait still needs it.
    www = http::client(engine()).post_multipart(
        url, upload_parts(file_name, std::move(mime), std::move(*bytes)));
    // Both `www` and the flag must be set before the display starts, since its loop tests them on
    // entry and would end at once.
    is_showing_percentage = true;
    start_routine(IEnum_show_upload_percentage(label, title));
    co_await http::wait(www);
    is_showing_percentage = false;
    // A refusal comes as an error status; a reply that is not a whole 2xx answer never counts
    // as stored.
    is_upload_failed = !www.is_success();
    base::log_info(fmt::format("upload of {}: {}", file_name, describe(www)));
}

// Follows the same course as an upload, with the reply written to a file. The verdict covers the
// transfer alone; size and entry count are left to is_intact_download.
engine::Routine upload_detailFuncs::downloadTest(engine::Ref<widgets::Label> label,
                                                 std::string file_name, std::string title) {
    is_donwload_test_failed = false;
    // Names reach here only after the content key passed its check.
    www = http::client(engine()).download(
        Pelto_Statics::url_downlaod_folder() + codec::percent_encode(file_name),
        persistent_path(file_name));
    is_showing_percentage = true;
    start_routine(IEnum_show_download_percentage(label, title));
    co_await http::wait(www);
    is_showing_percentage = false;
    is_donwload_test_failed = !www.is_success();
    // Logs the status alone, unlike describe(), which would add the body to the line.
    base::log_info(fmt::format("download test of {}: {}", file_name,
                               www.status() == 0 ? www.error() : std::to_string(www.status())));
}

// This wrapper and the next fix the direction flag, which chooses both the progress source and the
// wording.
engine::Routine upload_detailFuncs::IEnum_show_upload_percentage(engine::Ref<widgets::Label> label,
                                                                 std::string title) {
    co_await IEnum_show_percentage(std::move(label), std::move(title), true);
}

engine::Routine upload_detailFuncs::IEnum_show_download_percentage(
    engine::Ref<widgets::Label> label, std::string title) {
    co_await IEnum_show_percentage(std::move(label), std::move(title), false);
}

// Runs beside the transfer instead of being awaited by it, and redraws the label once per frame
// until the flag drops, `www` is empty or a newer display has started.
engine::Routine upload_detailFuncs::IEnum_show_percentage(engine::Ref<widgets::Label> label,
                                                          std::string title, bool upload) {
    // Taking a number retires any older display. If display 3 is still suspended when the next
    // transfer raises the flag again, the counter reads 4, so display 3 stops instead of writing
    // its old title over the new one.
    const int transfer = ++transfer_number_;
    while (is_showing_percentage && www && transfer == transfer_number_) {
        const float progress = upload ? www.upload_progress() : www.download_progress();
        // Rounding down keeps 100% for a finished transfer: a progress of 0.999 shows 99%, where
        // rounding to nearest would show 100%.
        const int percent = static_cast<int>(std::floor(progress * kPercent));
        set_text(label, title + std::string(upload ? kUploadProgress : kDownloadProgress) +
                            std::to_string(percent) + "%");
        // Without this yield the loop would hold the main thread, and the transfer's own wait
        // could not resume to lower the flag.
        co_await engine::next_frame();
    }
}

// ---- checks -------------------------------------------------------------------------------------

int upload_detailFuncs::get_file_count_fromUnZiped(const std::string& zip_path,
                                                   const std::string& folder) const {
    // Zero stands for failure here, so a caller that expects one or more entries sees a failed
    // unpack as a plain mismatch.
    if (!UnZipj::UnZipFiles(UnZipj::kStreamForm, zip_path, folder, Pelto_Statics::zip_pw(), true))
        return 0;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    int count = 0;
    // Sub-folders count as well as files, unlike in get_fileCountof_folder. A zip that wraps its
    // two files in one folder therefore gives 1, not 2.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        (void)entry;
        ++count;
    }
    return ec ? 0 : count;
}

// The cheap size test comes first, and the zip is unpacked only when it passes: 5000 bytes
// expected and 4096 fetched fails without unpacking.
bool upload_detailFuncs::is_intact_download(const std::string& zip_path, const std::string& folder,
                                            std::int64_t expected_bytes, int expected_files,
                                            std::int64_t& downloaded) const {
    std::error_code ec;
    const auto size = fs::file_size(zip_path, ec);
    // A size that cannot be read is passed on as -1, which no real file size equals.
    downloaded = ec ? -1 : static_cast<std::int64_t>(size);
    bool intact = downloaded == expected_bytes;
    if (intact) {
        const int count = get_file_count_fromUnZiped(zip_path, folder);
        intact = count == expected_files;
        if (!intact)
            base::log_warning(fmt::format("{} unpacked to {} entries instead of {}", zip_path,
                                          count, expected_files));
    } else {
        base::log_warning(fmt::format("{} came back with {} bytes instead of {}", zip_path,
                                      downloaded, expected_bytes));
    }
    delete_all_folder(folder);
    // Cleanup runs for both verdicts. The unpacking may already have deleted the zip, and this
    // form of remove does not treat a missing file as an error.
    fs::remove(zip_path, ec);
    return intact;
}

int upload_detailFuncs::get_fileCountof_folder(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_directory(path, ec)) return 0;
    int count = 0;
    // is_regular_file follows links, so the second test is what leaves links to files out of the
    // count.
    for (const auto& entry : fs::directory_iterator(path, ec))
        if (entry.is_regular_file(ec) && !entry.is_symlink(ec)) ++count;
    return count;
}

void upload_detailFuncs::delete_all_folder(const std::string& folder) {
    std::error_code ec;
    // symlink_status looks at the link itself, so even a link with no target counts as existing
    // and gets deleted; remove_all then removes the link and not what it points to.
    if (!fs::exists(fs::symlink_status(folder, ec))) return;
    fs::remove_all(folder, ec);
    if (ec) base::log_warning(fmt::format("{} was not deleted: {}", folder, ec.message()));
}

// ---- names and forms ----------------------------------------------------------------------------

std::string upload_detailFuncs::get_movie_fullPath(const ListDataSet& record) {
    // Name and extension are joined first, because path's `/` operator would put a separator
    // between them.
    return (fs::path(Pelto_Statics::pc_movie_path) /
            (record.common_fileName + Pelto_Statics::movie_extension))
        .string();
}

std::string upload_detailFuncs::get_today_in8digit() {
    // Uses the local calendar day, not UTC. The zero padding keeps the width at eight digits:
    // month 3 and day 7 end the string with `0307`.
    const auto today = base::DateTime::now_local().calendar_date();
    return fmt::format("{:04}{:02}{:02}", today.year, today.month, today.day);
}

std::vector<http::FormField> upload_detailFuncs::register_form(const ListDataSet& record,
                                                               std::int64_t zip_size,
                                                               bool is_update) const {
    const std::string bytes = std::to_string(zip_size);
    const std::string level = std::to_string(record.level_to_int());
    std::string sentences = record.sentence_count;
    // Lower-cases ASCII letters only, without depending on the C locale as tolower does. Digits
    // and the bytes of UTF-8 text pass unchanged, so `12A` becomes `12a`.
    for (char& c : sentences)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const std::string today = get_today_in8digit();
    const std::string site = Pelto_Statics::url_target_download();
    const std::string token = ToolAdminToken::read(engine());
    // The two forms carry the same values but differ in order and in the date's field name,
    // update_date or upload_date. A new field has to be added to both lists.
    if (is_update)
        return {{"filename", record.common_fileName},
                {"name", record.content_title},
                {"subname", record.content_subtitle},
                {"level", level},
                {"sentence_count", sentences},
                {"update_date", today},
                {"bytes", bytes},
                {"download_site", site},
                {std::string(ToolAdminToken::kField), token}};
    return {{"bytes", bytes},
            {"filename", record.common_fileName},
            {"name", record.content_title},
            {"subname", record.content_subtitle},
            {"level", level},
            {"sentence_count", sentences},
            {"upload_date", today},
            {"download_site", site},
            {std::string(ToolAdminToken::kField), token}};
}

// ---- registration -------------------------------------------------------------------------------

engine::Routine upload_detailFuncs::register_to_newUpload(engine::Ref<widgets::Label> stage,
                                                          engine::Ref<widgets::Label> status,
                                                          std::int64_t zip_size) {
    co_await register_content(std::move(stage), std::move(status), zip_size, false);
}

engine::Routine upload_detailFuncs::register_to_update(engine::Ref<widgets::Label> stage,
                                                       engine::Ref<widgets::Label> status,
                                                       std::int64_t zip_size) {
    co_await register_content(std::move(stage), std::move(status), zip_size, true);
}

// Shared body of both registrations. The verdict starts false and turns true on one path alone, so
// each early or failed ending reads as a failure.
engine::Routine upload_detailFuncs::register_content(engine::Ref<widgets::Label> stage,
                                                     engine::Ref<widgets::Label> status,
                                                     std::int64_t zip_size, bool is_update) {
    is_register_succeed = false;
    // Read from the shared selection here, separately from the manager's read at the start of the
    // run, so the two agree only while the selection stays the same.
    const Pelto_Statics::Record record = Pelto_Statics::target_listDataSet;
    set_text(stage, "(5/5)");
    set_text(status, "서버에 등록중입니다");
    if (!record) {
        set_text(status, "서버에 등록에 실패 1");
        co_return;
    }
    www = http::client(engine()).post_form(
        is_update ? Pelto_Statics::url_register_update() : Pelto_Statics::url_register_new(),
        register_form(*record, zip_size, is_update));
    co_await http::wait(www);
    base::log_info(fmt::format("{} of {}: {}", is_update ? "update" : "registration",
                               record->common_fileName, describe(www)));
    // The status alone does not decide: a 200 reply without the success phrase in its body falls
    // through to the last branch and counts as a refusal.
    if (www.status() == 0) {
        set_text(status, "서버에 등록에 실패 1");
    } else if (www.is_success() && www.body().find(kDbAddSuccess) != std::string::npos) {
        is_register_succeed = true;
        set_text(status, "서버에 등록에 성공, 모두완료!");
    } else {
        // The endings tell the failures apart on the label: `1` means no record or no reply, `!` a
        // refused new registration, and neither a refused update.
        set_text(status, is_update ? "서버에 등록에 실패" : "서버에 등록에 실패 !");
    }
}
