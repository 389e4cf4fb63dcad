#pragma once
// The advert upload's worker, on the same object as upload_manager: it packs the package zip and
// the thumbnail archive with the package password, uploads files with the admin token, fetches
// them back from the server's download folder and counts what they unpack to, and posts the
// register or update form. Each transfer leaves its verdict in is_upload_failed or
// is_donwload_test_failed and, while it runs, its percentage on the status line given.
//
// Temporary files live in the persistent data folder. The request in `www` belongs to this
// component and ends with it. Everything runs on the engine's main thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/http/Client.h"
#include "platform/widgets/Label.h"

class ListDataSet;

class upload_detailFuncs : public engine::Component {
  public:
    // ---- what the server takes and answers ----
    static constexpr std::string_view kUploadField = "file";
    static constexpr std::string_view kFrameCountField = "frameCount";
    static constexpr std::string_view kUploadType = "content_script";
    static constexpr std::string_view kDbAddSuccess = "db add success";
    static constexpr std::string_view kZipExtension = ".zip";
    static constexpr std::string_view kThumbsArchiveName = "thumbs.zip";
    static constexpr std::string_view kThumbsFolderName = "thumbs";

    // ---- status texts ----
    static constexpr std::string_view kUploadProgress = " 업로드: ";
    static constexpr std::string_view kDownloadProgress = " 다운로드 테스트: ";
    static constexpr std::string_view kFileMissing =
        " 를(을) 찾을 수없습니다. 업로드에 실패하였습니다";

    bool is_upload_failed = false;
    bool is_donwload_test_failed = false;
    bool is_showing_percentage = false;
    http::Pending www;

    // ---- packing ----
    // The package zip of `folder_name` (the content key) holding exactly the video and the study
    // file at its top level; "" (logged) when either is missing or anything fails.
    std::string compress_movie_n_wux(const std::string& folder_name, const std::string& movie_path,
                                     const std::string& wux_path) const;
    // The thumbnail archive of the pictures directly in the PC thumbnail folder (sub-folders are
    // not the phones' thumbnails); "" (logged) when there is none or the zip fails.
    std::string compress_thumbnails() const;

    // ---- transfers ----
    // Uploads `file_path` as `content_key` + `extension`.
    engine::Routine Upload_file(std::string content_key, std::string extension, std::string url,
                                engine::Ref<widgets::Label> label, std::string file_path,
                                std::string title, std::string mime);
    // Uploads `file_path` under its own name.
    engine::Routine Upload_file(std::string url, engine::Ref<widgets::Label> label,
                                std::string file_path, std::string title, std::string mime);
    // Fetches the download folder's `file_name` into the persistent data folder.
    engine::Routine downloadTest(engine::Ref<widgets::Label> label, std::string file_name,
                                 std::string title);

    // ---- checks ----
    // Unpacks the zip (deleted afterwards) with the package password into `folder` and counts
    // the entries directly in it; an unpack that fails or makes nothing counts 0.
    int get_file_count_fromUnZiped(const std::string& zip_path, const std::string& folder) const;
    // Whether a fetched zip is the one uploaded: `expected_bytes` long (its size left in
    // `downloaded`) and unpacking into `folder` to exactly `expected_files` entries. The zip and
    // the folder are gone afterwards.
    bool is_intact_download(const std::string& zip_path, const std::string& folder,
                            std::int64_t expected_bytes, int expected_files,
                            std::int64_t& downloaded) const;
    // Regular files directly in `path`; 0 when it is no folder.
    static int get_fileCountof_folder(const std::string& path);
    // Deletes `folder` with everything in it, when it exists (logged, never thrown).
    static void delete_all_folder(const std::string& folder);

    // ---- names and forms ----
    static std::string get_movie_fullPath(const ListDataSet& record);
    static std::string get_today_in8digit();
    // The register (new) or update form, fields in order, the admin token last.
    std::vector<http::FormField> register_form(const ListDataSet& record, std::int64_t zip_size,
                                               bool is_update) const;
    // The upload form's parts: the frame counter, the admin token, the file.
    std::vector<http::Part> upload_parts(std::string file_name, std::string mime,
                                         std::string bytes) const;
    std::string persistent_path(std::string_view name) const;

    // ---- registration ----
    // Posts the register (new upload) or update form with the zip's size and says on the labels
    // how it went; leaves is_register_succeed.
    engine::Routine register_to_newUpload(engine::Ref<widgets::Label> stage,
                                          engine::Ref<widgets::Label> status,
                                          std::int64_t zip_size);
    engine::Routine register_to_update(engine::Ref<widgets::Label> stage,
                                       engine::Ref<widgets::Label> status, std::int64_t zip_size);
    bool is_register_succeed = false;

    engine::Routine IEnum_show_upload_percentage(engine::Ref<widgets::Label> label,
                                                 std::string title);
    engine::Routine IEnum_show_download_percentage(engine::Ref<widgets::Label> label,
                                                   std::string title);

  private:
    engine::Routine register_content(engine::Ref<widgets::Label> stage,
                                     engine::Ref<widgets::Label> status, std::int64_t zip_size,
                                     bool is_update);
    engine::Routine upload_bytes_of(std::string url, engine::Ref<widgets::Label> label,
                                    std::string file_path, std::string file_name, std::string title,
                                    std::string mime);
    engine::Routine IEnum_show_percentage(engine::Ref<widgets::Label> label, std::string title,
                                          bool upload);
    // Which transfer the percentage shown belongs to; an older display stops.
    int transfer_number_ = 0;
};
