#pragma once
// The clip uploader's companion on "0_Upload_SceneManager": it validates one local study file
// (search, summary, clip length, thumbnail, representative sentence) and runs the two server
// chains, the upload (thumbnail, encrypted study file, then a new or updated database row) and
// the check (thumbnail, study file, database row). Each chain step leaves its verdict in
// is_suceed and only a success starts the next. Every write carries the admin token.
//
// A file validates only when every phone would list it and open it: a plain file code, a level
// of 1 to 3, a subtitle of exactly five parts that the phones' raw-subtitle reader takes once the
// length is appended, and at least one section that the phones' study-file reader reads. The
// trimmed file code names every file, form and check.
//
// Requests are routine locals, so they end with their routine (and with this component).
// Everything runs on the engine's main thread.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "authoring/vesk_Upload_dataSet.h"
#include "core/studyfile/Section_DBs.h"
#include "core/vesk_Statics.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/http/Client.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"

// A study file that cannot be read as one (unreadable, not a JSON object, no "title" or
// "subtitle"), or a representative sentence that does not split into its three pieces.
struct UploaderError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SubFuncs_vesk_uploader : public engine::Component {
  public:
    // ---- the validator's messages ----
    static constexpr std::string_view kNoFileMessage = "파일을 찾을 수 없습니다.";
    static constexpr std::string_view kTitleMessage = "제목 입력에 문제가 있습니다.\r\n\r\n";
    static constexpr std::string_view kSubtitleMessage =
        "설명 혹은 키워드 혹은 URL 혹은 핵심구간 정보 입력에 문제가 있습니다.";
    static constexpr std::string_view kSectionMessage =
        "구간 정보에 문제가 있는것 같습니다.\r\n\r\n";
    static constexpr std::string_view kStudyFileExtension = ".wux";
    static constexpr std::string_view kThumbExtension = ".jpg";

    // ---- the chains' step labels and the database verdicts ----
    static constexpr std::string_view kStepThumb = "1. 첫 번째 썸네일을 업로드합니다.";
    static constexpr std::string_view kStepContent = "3. 컨텐츠 파일을 업로드합니다.";
    static constexpr std::string_view kStepRegister = "4. 컨텐츠를 등록합니다.";
    static constexpr std::string_view kCheckThumb = "1. 썸네일1 파일을 확인합니다.";
    static constexpr std::string_view kCheckContent = "3. 컨텐츠 파일을 확인합니다.";
    static constexpr std::string_view kCheckDb = "4. 데이터베이스를 확인합니다.";
    static constexpr std::string_view kDbRegistered = "서버에 해당 컨텐츠는 등록되어 있습니다.";
    static constexpr std::string_view kDbMissing = "서버에 해당 컨텐츠는 등록되어 있지 않습니다.";
    static constexpr std::string_view kDbMany =
        "서버에 해당 컨텐츠가 여러번 등록되었습니다. 해람에게 확인바람~~";

    // ---- what the server's scripts answer and take ----
    static constexpr std::string_view kUploadSuccess = "upload success";
    static constexpr std::string_view kDbAddSuccess = "db add success";
    static constexpr std::string_view kOneFile = "good, we have one file.";
    static constexpr std::string_view kNoFile = "no file";
    static constexpr std::string_view kUploadField = "file";
    static constexpr std::string_view kThumbType = "content_thumb_wuxlor";
    static constexpr std::string_view kScriptType = "content_script_wuxlor";
    static constexpr std::string_view kScriptTypeForFlutter = "content_script_wuxlor_flutter";
    static constexpr std::string_view kTestMark = "test";
    static constexpr std::string_view kListScript = "get_vesk_content_list.php";

    // The six addresses of a language mode and test toggle.
    struct Scripts {
        std::string upload_file;
        std::string register_new;
        std::string update;
        std::string thumb_folder;
        std::string content_folder;
        std::string check_db;
    };

    SubFuncs_vesk_uploader();

    // ---- state of the latest search (validation) ----
    vesk_Upload_dataSet ud;
    bool is_searching_error = false;
    std::string wuxFile_fullPath;
    std::string content_file_name;  // the trimmed file code of the latest good search
    std::string subtitle_chinese_info;
    std::string big_thumb_path;

    // ---- verdicts of the chains ----
    bool is_upload_sucess = false;
    bool is_check_sucess = false;
    std::string result_checkDB;

    // ---- validation ----
    // The summary, or an error message (is_searching_error set). Throws UploaderError for a
    // file that cannot be read as a study file at all.
    std::string operate_search(const std::string& folder, const std::string& input);
    // Section k of the file's "section_k" for k = 1..count; StudyFileError for a missing key or
    // a section that does not read.
    static std::vector<Section_DBs> Hash_to_DBarrays(const nlohmann::json& file, int count);
    // Largest end less smallest start, in seconds.
    static double get_video_length(const std::vector<Section_DBs>& sections);
    // "M:SS", any fraction counting as a whole second; a negative length reads 0:00.
    static std::string float_videotime_to_str(double seconds);
    // The thumbnail of content_file_name in `folder` (sets big_thumb_path); null when it is
    // missing or does not decode.
    std::shared_ptr<const widgets::Image> get_thumb(const std::string& folder);
    // Characters against syllables and blanks against blanked characters; UploaderError when
    // the part has no two "/" or its pinyin no space.
    static bool operate_check_chinese_and_pinyin(std::string_view today_part);
    // Today's local date, yyyyMMdd.
    static std::string get_today_in8digit();
    // A code that can name files on every system and sit in an address as it is.
    static bool is_usable_file_code(std::string_view code);

    // ---- upload and check chains ----
    // Upload chain; leaves is_upload_sucess.
    engine::Routine IEnum_upload(engine::Ref<widgets::Label> status, bool is_new_register);
    engine::Routine IEnum_upload_thumbFile();
    engine::Routine IEnum_upload_contentFile();
    // Writes the server form of the study file into the persistent data folder; its path.
    // Throws base::FileError or CryptoError.
    std::string apply_crypto_to_contentFile(const std::string& code, const std::string& path,
                                            bool is_for_flutter);
    engine::Routine IEnum_register_new_content();
    engine::Routine IEnum_update_content();
    // Check chain in the scene's language mode; leaves is_check_sucess.
    engine::Routine IEnum_check_files_onServer(engine::ObjectRef loading,
                                               engine::Ref<widgets::Label> status,
                                               vesk_Statics::LANG_MODE mode);
    engine::Routine IEnum_checkFile_on_server(std::string address);
    engine::Routine IEnum_checkDB_on_server(std::string address);

    // ---- the requests' parts, as sent ----
    // For vesk_Statics' language mode and test toggle.
    static Scripts scripts();
    // The register (or update) form, fields in order, the admin token last. `kept_marks` are
    // appended to the raw subtitle after the length.
    std::vector<http::FormField> content_form(bool is_new_register,
                                              const std::string& kept_marks = {}) const;
    std::vector<http::FormField> check_db_form() const;
    // A HEAD reply that proves the file: a 2xx status and a "Content-Length" above 0.
    static bool is_present(long status, const std::optional<std::string>& content_length);
    // A 2xx reply holding `success`.
    static bool is_success_reply(const http::Pending& reply, std::string_view success);
    // The content list script in the folder of `script` (an update script's address).
    static std::string list_script_beside(const std::string& script);
    // The marks of the server's row of `code` that an update must keep ("♨" + mark each).
    static std::optional<std::string> marks_to_keep(const std::string& list_text,
                                                    const std::string& code);

  private:
    engine::Routine IEnum_post_content(std::string address, bool is_new_register,
                                       std::string kept_marks = {});
    engine::Routine IEnum_post_file(std::string file_name, std::string content_type,
                                    std::string bytes);
    bool check_title(std::string_view title);
    bool check_subtitle(std::string_view subtitle);
    bool phones_read_registered_subtitle() const;
    std::string summary() const;

    bool is_suceed = false;
};
