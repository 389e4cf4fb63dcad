/*
 * Checks a study file and sends it, with its thumbnail, to the server. operate_search comes first:
 * it parses and validates the file into `ud` and sets content_file_name on success; get_thumb then
 * sets the thumbnail path that the upload reads. IEnum_upload runs thumbnail, content file and
 * database entry one after another, and IEnum_check_files_onServer asks for the same three. The
 * routines of a chain pass their outcome through the shared is_suceed, which each step resets and
 * the next one depends on, so two chains must not run at the same time on one object.
 */
#include "authoring/SubFuncs_vesk_uploader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "authoring/ToolAdminToken.h"
#include "clips/vesk_CatalogueError.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_ListDataSet.h"
#include "clips/vesk_wuxFile_manager.h"
#include "core/JCrypto.h"
#include "core/String_works.h"
#include "core/studyfile/Crypto_manager.h"
#include "core/studyfile/StudyFileReader.h"
#include "platform/base/DateTime.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/base/PathSegment.h"
#include "platform/base/TextFile.h"
#include "platform/base/Utf8.h"
#include "platform/codec/PercentEncoding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

namespace fs = std::filesystem;
using LANG = vesk_Statics::LANG_MODE;

constexpr std::string_view kSectionPrefix = "section_";
constexpr int kTopKeysBesideSections = 2;  // "title" and "subtitle"
// The starting values of the length's smallest start and largest end.
constexpr double kNoStartYet = 9999999.0;
constexpr double kNoEndYet = 0.0;
// Added before cutting to whole seconds, so any fraction counts as a second.
constexpr double kRoundUp = 0.99999;
// Far beyond any clip; keeps the whole-second count inside its integer.
constexpr double kLongestLength = 1e12;
constexpr int kSecondsPerMinute = 60;
constexpr std::size_t kTodayPieces = 3;
constexpr char kBlankMark = '_';
// Characters that no file code may hold: Windows refuses them in file names, and "#" and "%"
// change what an address means.
constexpr std::string_view kRefusedInCodes = "<>:\"|?*#%";

void set_status(const engine::Ref<widgets::Label>& status, std::string_view text) {
    if (widgets::Label* label = status.get()) label->set_text(std::string(text));
}

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw base::FileError(fmt::format("{} cannot be read", path));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw base::FileError(fmt::format("{} cannot be read", path));
    return bytes;
}

// The search resumes behind the inserted text, so one pass does not rescan its own output: turning
// double spaces into single ones makes two out of four, not one. `from` must not be empty, or the
// loop would not end.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string text_value(const nlohmann::json& file, const char* key) {
    const auto it = file.find(key);
    if (it == file.end()) throw UploaderError(fmt::format("the study file has no \"{}\"", key));
    if (!it->is_string()) throw UploaderError(fmt::format("\"{}\" is not a text", key));
    return it->get<std::string>();
}

}  // namespace

SubFuncs_vesk_uploader::SubFuncs_vesk_uploader() = default;

// ---- validation -------------------------------------------------------------------------------

std::string SubFuncs_vesk_uploader::operate_search(const std::string& folder,
                                                   const std::string& input) {
    // State from an earlier search is dropped before anything can fail, so a failed search leaves
    // content_file_name empty, which is what makes both chains below do nothing.
    is_searching_error = false;
    wuxFile_fullPath.clear();
    content_file_name.clear();
    std::string name(base::trim(input));
    if (name.find(kStudyFileExtension) == std::string::npos) name += kStudyFileExtension;
    ud = vesk_Upload_dataSet();

    // Joined as plain text, so `folder` has to end with a separator.
    const fs::path path(folder + name);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        is_searching_error = true;
        return std::string(kNoFileMessage);
    }
    wuxFile_fullPath = path.string();
    std::string text;
    // Failures to read or parse throw UploaderError, and so does a missing or non-text title or
    // subtitle; an absent file and content that fails the checks come back as a message with
    // is_searching_error set.
    try {
        text = base::read_text_file(path);
    } catch (const base::FileError& error) {
        throw UploaderError(error.what());
    }
    nlohmann::json file;
    try {
        file = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw UploaderError(fmt::format("{} is not JSON: {}", name, error.what()));
    }
    if (!file.is_object()) throw UploaderError(fmt::format("{} is not a JSON object", name));
    const int key_count = static_cast<int>(file.size());
    const std::string title = text_value(file, "title");
    const std::string subtitle = text_value(file, "subtitle");

    std::string message;
    if (!check_title(title)) message = kTitleMessage;
    bool subtitle_good = check_subtitle(subtitle);
    bool sections_good = true;
    try {
        // A file with "title", "subtitle" and three sections has five keys, which gives 5 - 2 = 3.
        const int count = key_count - kTopKeysBesideSections;
        if (count < 1) throw StudyFileError("the study file has no section");
        const double length = get_video_length(Hash_to_DBarrays(file, count));
        if (length < 0) throw StudyFileError("the sections end before they start");
        // What the phones do with the file once it is on the server.
        vesk_wuxFile_manager::read_plain_text(text, vesk_wuxFile_manager::Mode::for_study);
        ud.vdo_length = float_videotime_to_str(length);
    } catch (const std::exception& error) {
        base::log_warning(fmt::format("{}: {}", name, error.what()));
        sections_good = false;
    }
    // Needs vdo_length, which the block above sets just on success, so this test is left out when
    // the sections failed.
    if (subtitle_good && sections_good && !phones_read_registered_subtitle()) subtitle_good = false;
    // The subtitle text is appended to a title text, but the section text replaces both, so
    // sections have to be put right before the other problems are named.
    if (!subtitle_good) message += kSubtitleMessage;
    if (!sections_good) message = kSectionMessage;
    if (!message.empty()) {
        is_searching_error = true;
        return message;
    }
    content_file_name = std::string(base::trim(ud.fileName));
    subtitle_chinese_info = ud.subtitle_chinese;
    return summary();
}

// Lets `ud` split the title, then tests the parts that the rest depends on: the code becomes a
// file name and part of an address, and the level has to map to a known grade. The order matters,
// as ud.fileName and ud.level are read after the split.
bool SubFuncs_vesk_uploader::check_title(std::string_view title) {
    if (!ud.operate_title(title)) return false;
    const std::string_view code = base::trim(ud.fileName);
    if (!is_usable_file_code(code)) {
        base::log_warning(fmt::format(
            "the file code \"{}\" holds white space or characters no file name may hold", code));
        return false;
    }
    if (vesk_ListDataSet::str_to_level(base::trim(ud.level)) == vesk_ListDataSet::Level::ERROR) {
        base::log_warning(fmt::format("the level \"{}\" is not 1, 2 or 3", ud.level));
        return false;
    }
    return true;
}

bool SubFuncs_vesk_uploader::check_subtitle(std::string_view subtitle) {
    if (!ud.operate_subtitle(subtitle)) return false;
    if (ud.subtitle_part_count != vesk_Upload_dataSet::kAuthoredParts) {
        base::log_warning(fmt::format("the subtitle has {} parts instead of {}",
                                      ud.subtitle_part_count, vesk_Upload_dataSet::kAuthoredParts));
        return false;
    }
    return true;
}

// Rehearses the reading of the catalogue entry: it joins the raw subtitle and the length just as
// content_form does and lets a throwaway record split them. Meaningful only after ud.vdo_length is
// set.
bool SubFuncs_vesk_uploader::phones_read_registered_subtitle() const {
    vesk_ListDataSet record;
    record.raw_subtitle =
        ud.raw_subTitles + std::string(vesk_Upload_dataSet::kPartSeparator) + ud.vdo_length;
    try {
        record.make_db_from_rawSubtitle();
    } catch (const vesk_CatalogueError& error) {
        base::log_warning(fmt::format("the phones would not read the subtitle: {}", error.what()));
        return false;
    }
    return true;
}

std::string SubFuncs_vesk_uploader::summary() const {
    const std::pair<const char*, std::string> lines[] = {
        {"▶ 컨텐츠 제목: ", ud.intro_title},
        {"▶ 중국어: ", ud.subtitle_chinese},
        {"▶ 레벨: ", ud.level},
        {"▶ 구간수: ", ud.section_count_forShowing},
        {"▶ 카테고리: ", ud.category},
        {"▶ 동영상 이름: ", ud.content_name + " " + ud.content_index},
        {"▶ 키워드: ", ud.content_keywords},
        {"▶ 핵심 구간: ", ud.zhongyao_section},
        {"▶ 핵심 구간 키워드: ", ud.zhongyao_section_keyword},
        {"▶ 영상 길이: ", ud.vdo_length},
    };
    std::string text;
    for (const auto& [label, value] : lines)
        text += std::string(label) + value + "\r\n";
    return text;
}

// Reads section_1 to section_N in number order, whatever order the file has them in. A gap is
// fatal: with section_1 and section_3 the count is 2 and the missing section_2 throws. A count
// below 1 gives an empty list.
std::vector<Section_DBs> SubFuncs_vesk_uploader::Hash_to_DBarrays(const nlohmann::json& file,
                                                                  int count) {
    std::vector<Section_DBs> sections;
    sections.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 1; k <= count; ++k) {
        const std::string key = std::string(kSectionPrefix) + std::to_string(k);
        const auto it = file.find(key);
        if (it == file.end()) throw StudyFileError(fmt::format("the study file lacks \"{}\"", key));
        if (!it->is_string()) throw StudyFileError(fmt::format("\"{}\" is not a JSON text", key));
        sections.push_back(StudyFileReader::read_section(it->get_ref<const std::string&>(), k));
    }
    return sections;
}

double SubFuncs_vesk_uploader::get_video_length(const std::vector<Section_DBs>& sections) {
    double start = kNoStartYet;
    double end = kNoEndYet;
    for (const Section_DBs& section : sections) {
        start = std::min(start, static_cast<double>(section.timeA));
        end = std::max(end, static_cast<double>(section.timeB));
    }
    return end - start;
}

// Minutes and two-digit seconds, rounded up: 62.5 becomes 63.49999, cut to 63, hence "1:03", while
// exactly 60 becomes 60.99999 and stays "1:00". Minutes are not folded into hours, so an hour
// reads "60:00".
std::string SubFuncs_vesk_uploader::float_videotime_to_str(double seconds) {
    if (!(seconds > 0)) seconds = 0;  // NaN too
    seconds = std::min(seconds, kLongestLength);
    const auto whole = static_cast<long long>(seconds + kRoundUp);
    return fmt::format("{}:{:02}", whole / kSecondsPerMinute, whole % kSecondsPerMinute);
}

// Depends on content_file_name from a good operate_search. big_thumb_path is set before the file
// is looked for, so IEnum_upload_thumbFile has this path even when null is returned; null stands
// for a missing file and for one that does not decode, the latter with a log entry.
std::shared_ptr<const widgets::Image> SubFuncs_vesk_uploader::get_thumb(const std::string& folder) {
    big_thumb_path =
        folder + std::string(base::trim(content_file_name)) + std::string(kThumbExtension);
    std::error_code ec;
    if (!fs::is_regular_file(big_thumb_path, ec)) return nullptr;
    widgets::DecodeResult decoded = widgets::decode_image_file(big_thumb_path);
    if (!decoded.image)
        base::log_warning(fmt::format("thumbnail {}: {}", big_thumb_path, decoded.error));
    return decoded.image;
}

// Compares two pairs of counts: characters with syllables, and blank marks with the characters
// that fill them. "我__/喝茶/wo he cha" passes, with 3 characters and 3 syllables, 2 marks and 2
// fillers. A mismatch returns false; a missing part throws.
bool SubFuncs_vesk_uploader::operate_check_chinese_and_pinyin(std::string_view today_part) {
    const auto pieces = String_works::get_divided_views(today_part, "/");
    if (!pieces || pieces->size() < kTodayPieces)
        throw UploaderError("the representative sentence lacks its blanks or its pinyin");
    const std::string_view sentence = base::trim((*pieces)[0]);
    const std::string_view blanks = base::trim((*pieces)[1]);
    std::string pinyin(base::trim((*pieces)[2]));
    // Two passes reduce a run of up to four spaces to one, which matters because the syllables are
    // counted by splitting at single spaces.
    pinyin = replace_all(replace_all(std::move(pinyin), "  ", " "), "  ", " ");
    const auto syllables = String_works::get_divided_views(pinyin, " ");
    if (!syllables) throw UploaderError("the representative sentence's pinyin has one syllable");
    // Counting bytes is enough here: "_" is ASCII and cannot occur inside a multi-byte UTF-8
    // character. The lengths in the comparison are in characters, not bytes.
    const auto blank_marks =
        static_cast<std::size_t>(std::count(sentence.begin(), sentence.end(), kBlankMark));
    return base::utf8_length(sentence) == syllables->size() &&
           blank_marks == base::utf8_length(blanks);
}

std::string SubFuncs_vesk_uploader::get_today_in8digit() {
    return vesk_DownloadDB_process::dateTime_to_yyyymmdd(base::DateTime::now_local());
}

// The code ends up in local file names, upload names and addresses, hence the strict test. Reading
// by code point lets the white space test see characters outside ASCII as well.
bool SubFuncs_vesk_uploader::is_usable_file_code(std::string_view code) {
    if (!base::is_safe_path_segment(code)) return false;
    for (std::size_t pos = 0; pos < code.size();) {
        const char32_t cp = base::utf8_next(code, pos);
        if (base::is_white_space(cp) || cp < 0x20 || cp == 0x7F ||
            cp == base::kReplacementCharacter)
            return false;
        // Without the ASCII limit the cast to char would cut larger code points: 个 (U+4E2A) would
        // become 0x2A, which is "*", and be refused.
        if (cp < 0x80 && kRefusedInCodes.find(static_cast<char>(cp)) != std::string_view::npos)
            return false;
    }
    return true;
}

// ---- the requests' parts ----------------------------------------------------------------------

SubFuncs_vesk_uploader::Scripts SubFuncs_vesk_uploader::scripts() {
    using S = vesk_Statics;
    // Filled by position, so the order here has to stay that of the Scripts members. Each
    // uploader_url call also takes its four candidates in one fixed order: the plain one,
    // bluehost, English, Japanese.
    return {
        S::uploader_url(S::url_upload_file(), S::url_upload_file_bluehost(),
                        S::url_upload_file_bluehost_eng(), S::url_upload_file_bluehost_jp()),
        S::uploader_url(S::url_register_new(), S::url_register_new_bluehost(),
                        S::url_register_new_eng(), S::url_register_new_jp()),
        S::uploader_url(S::url_update(), S::url_update_bluehost(), S::url_update_eng(),
                        S::url_update_jp()),
        S::uploader_url(S::url_thumb_path(), S::url_thumb_path_bluehost(), S::url_thumb_path_eng(),
                        S::url_thumb_path_jp()),
        S::uploader_url(S::url_content_filePath(), S::url_content_filePath_bluehost(),
                        S::url_content_filePath_eng(), S::url_content_filePath_jp()),
        S::uploader_url(S::url_checkDB(), S::url_checkDB_bluehost(), S::url_checkDB_eng(),
                        S::url_checkDB_jp()),
    };
}

std::vector<http::FormField> SubFuncs_vesk_uploader::content_form(
    bool is_new_register, const std::string& kept_marks) const {
    // One form serves both scripts; the name of the date field is what differs between a
    // registration and an update. kept_marks follows the length directly, so it has to be empty or
    // start with the part separator, as marks_to_keep returns it.
    return {
        {"filename", content_file_name},
        {"level", std::string(base::trim(ud.level))},
        {"sentence_count", ud.section_count_forShowing},
        {"raw_subtitles", ud.raw_subTitles + std::string(vesk_Upload_dataSet::kPartSeparator) +
                              ud.vdo_length + kept_marks},
        {is_new_register ? "upload_date" : "update_date", get_today_in8digit()},
        {"pw", vesk_Statics::url_pw()},
        {"etc", vesk_Statics::is_testFile_upload ? std::string(kTestMark) : std::string()},
        {std::string(ToolAdminToken::kField), ToolAdminToken::read(engine())},
    };
}

std::vector<http::FormField> SubFuncs_vesk_uploader::check_db_form() const {
    return {{"filename", content_file_name}, {"pw", vesk_Statics::url_pw()}};
}

// A 2xx status alone is not enough: without a Content-Length, or with one that is not a number
// above zero, the file counts as absent. Status 200 with "0" gives false.
bool SubFuncs_vesk_uploader::is_present(long status,
                                        const std::optional<std::string>& content_length) {
    if (status < 200 || status >= 300 || !content_length) return false;
    const auto bytes = base::parse_int64(base::trim(*content_length));
    return bytes && *bytes > 0;
}

// The script's own text has the last word, since a successful HTTP status may still carry a
// failure message.
bool SubFuncs_vesk_uploader::is_success_reply(const http::Pending& reply,
                                              std::string_view success) {
    return reply.is_success() && reply.body().find(success) != std::string::npos;
}

// Keeps everything up to the last slash: "dir/update.php" becomes "dir/" plus kListScript, and a
// name without a slash becomes kListScript alone.
std::string SubFuncs_vesk_uploader::list_script_beside(const std::string& script) {
    const std::size_t slash = script.rfind('/');
    if (slash == std::string::npos) return std::string(kListScript);
    return script.substr(0, slash + 1) + std::string(kListScript);
}

// Three outcomes the caller must tell apart: nothing when the list does not read, an empty text
// when no row of this code has the mark, and separator plus mark when one has. Nothing has to stop
// the update, as treating it like an empty text could erase a mark unnoticed.
std::optional<std::string> SubFuncs_vesk_uploader::marks_to_keep(const std::string& list_text,
                                                                 const std::string& code) {
    vesk_DownloadDB_process::Records records;
    try {
        records = vesk_DownloadDB_process::jsonTxt_to_listDataSet(list_text);
    } catch (const vesk_CatalogueError& error) {
        base::log_warning(fmt::format("the server's content list does not read: {}", error.what()));
        return std::nullopt;
    }
    const std::string& mark = vesk_Statics::mark_CAN_PLAY_WITH_NEW_PLUGIN;
    for (const auto& record : records)
        if (record->common_fileName == code && record->raw_subtitle.find(mark) != std::string::npos)
            return std::string(vesk_Upload_dataSet::kPartSeparator) + mark;
    return std::string();
}

// ---- the upload chain -------------------------------------------------------------------------

engine::Routine SubFuncs_vesk_uploader::IEnum_upload(engine::Ref<widgets::Label> status,
                                                     bool is_new_register) {
    is_upload_sucess = false;
    co_await engine::next_frame();
    if (content_file_name.empty()) {
        base::log_warning("nothing to upload: no study file passed the search");
        co_await engine::next_frame();
        co_return;
    }
    set_status(status, kStepThumb);
    co_await IEnum_upload_thumbFile();
    // The database entry comes last, so it is not written unless both files it refers to have been
    // accepted.
    if (is_suceed) {
        set_status(status, kStepContent);
        co_await IEnum_upload_contentFile();
    }
    if (is_suceed) {
        set_status(status, kStepRegister);
        if (is_new_register)
            co_await IEnum_register_new_content();
        else
            co_await IEnum_update_content();
        if (is_suceed) is_upload_sucess = true;
    }
    co_await engine::next_frame();
}

// Sends the file at big_thumb_path byte for byte, under the content's code plus the thumbnail
// extension. The co_return in the catch leaves is_suceed false, which ends the chain.
engine::Routine SubFuncs_vesk_uploader::IEnum_upload_thumbFile() {
    is_suceed = false;
    std::string bytes;
    try {
        bytes = read_bytes(big_thumb_path);
    } catch (const base::FileError& error) {
        base::log_warning(fmt::format("the thumbnail was not uploaded: {}", error.what()));
        co_return;
    }
    co_await IEnum_post_file(content_file_name + std::string(kThumbExtension),
                             std::string(kThumbType), std::move(bytes));
}

// The mode picks three things that have to match: the encryption, the extension and the content
// type. The encrypted copy is written to disk first and its bytes are read back for the request; a
// failure in either part ends the step with is_suceed false.
engine::Routine SubFuncs_vesk_uploader::IEnum_upload_contentFile() {
    is_suceed = false;
    const bool for_flutter = vesk_Statics::final_lANG_MODE == LANG::JP;
    std::string bytes;
    try {
        bytes = read_bytes(
            apply_crypto_to_contentFile(content_file_name, wuxFile_fullPath, for_flutter));
    } catch (const std::exception& error) {
        base::log_warning(fmt::format("the study file was not uploaded: {}", error.what()));
        co_return;
    }
    const std::string& extension = for_flutter ? vesk_Statics::contentFile_extension_forFlutter
                                               : vesk_Statics::contentFile_extension;
    co_await IEnum_post_file(content_file_name + extension,
                             std::string(for_flutter ? kScriptTypeForFlutter : kScriptType),
                             std::move(bytes));
}

// Leaves the authored file as it is and writes an encrypted copy named after the code into the
// persistent data folder, replacing one from an earlier upload. Errors are not caught here;
// IEnum_upload_contentFile turns them into a failed step.
std::string SubFuncs_vesk_uploader::apply_crypto_to_contentFile(const std::string& code,
                                                                const std::string& path,
                                                                bool is_for_flutter) {
    const std::string text = base::read_text_file(path);
    const std::string folder = engine().folders().persistent_data();
    const std::string target =
        folder + "/" + code +
        (is_for_flutter ? vesk_Statics::contentFile_extension_forFlutter : ".wuxcr");
    base::write_file_atomically(
        target, is_for_flutter ? JCrypto::apply_crypto_and_save_it(text)
                               : Crypto_manager::Encrypt(text, vesk_Statics::crypto_pw()));
    return target;
}

// Shared last stage of both file uploads. The arguments are taken by value because a coroutine can
// outlive its caller's temporaries; file_name is not moved into the part, as the log line still
// needs it.
engine::Routine SubFuncs_vesk_uploader::IEnum_post_file(std::string file_name,
                                                        std::string content_type,
                                                        std::string bytes) {
    is_suceed = false;
    const std::vector<http::Part> parts{
        http::Part::text(std::string(ToolAdminToken::kField), ToolAdminToken::read(engine())),
        http::Part::file(std::string(kUploadField), file_name, std::move(content_type),
                         std::move(bytes)),
    };
    http::Pending reply = http::client(engine()).post_multipart(scripts().upload_file, parts);
    co_await http::wait(reply);
    is_suceed = is_success_reply(reply, kUploadSuccess);
    base::log_info(
        fmt::format("upload of {}: {} {}", file_name, reply.status(),
                    reply.is_error() && reply.status() == 0 ? reply.error() : reply.body()));
}

engine::Routine SubFuncs_vesk_uploader::IEnum_register_new_content() {
    co_await IEnum_post_content(scripts().register_new, true);
}

engine::Routine SubFuncs_vesk_uploader::IEnum_update_content() {
    // Stays false through both early returns below, so an update whose marks cannot be learned is
    // not sent and counts as failed.
    is_suceed = false;
    const std::string update = scripts().update;
    // The flag tools mark rows in their raw subtitle; the update rewrites it, so the marks that
    // the row holds now are read first and sent again.
    http::Pending list = http::client(engine()).post_form(list_script_beside(update),
                                                          {{"pw", vesk_Statics::url_pw()}});
    co_await http::wait(list);
    if (list.is_error()) {
        base::log_warning(fmt::format(
            "no update of {}: the server's content list could not be read to keep its marks "
            "({} {})",
            content_file_name, list.status(), list.error()));
        co_return;
    }
    const std::optional<std::string> marks = marks_to_keep(list.body(), content_file_name);
    if (!marks) co_return;
    co_await IEnum_post_content(update, false, *marks);
}

// The address and the flag have to agree, since the flag chooses the date field that the script at
// the address receives.
engine::Routine SubFuncs_vesk_uploader::IEnum_post_content(std::string address,
                                                           bool is_new_register,
                                                           std::string kept_marks) {
    is_suceed = false;
    http::Pending reply =
        http::client(engine()).post_form(address, content_form(is_new_register, kept_marks));
    co_await http::wait(reply);
    is_suceed = is_success_reply(reply, kDbAddSuccess);
    base::log_info(fmt::format(
        "{} of {}: {} {}", is_new_register ? "registration" : "update", content_file_name,
        reply.status(), reply.is_error() && reply.status() == 0 ? reply.error() : reply.body()));
}

// ---- the check chain --------------------------------------------------------------------------

engine::Routine SubFuncs_vesk_uploader::IEnum_check_files_onServer(
    engine::ObjectRef loading, engine::Ref<widgets::Label> status, vesk_Statics::LANG_MODE mode) {
    result_checkDB.clear();
    is_check_sucess = false;
    // The loading object is switched on here and off in the last line, which is reached after a
    // failed step too, since steps report through is_suceed and do not return from this routine.
    if (engine::GameObject* object = loading.get()) object->set_active(true);
    is_suceed = false;
    if (!content_file_name.empty()) {
        const Scripts where = scripts();
        const std::string code = codec::percent_encode(content_file_name);
        set_status(status, kCheckThumb);
        co_await IEnum_checkFile_on_server(where.thumb_folder + code +
                                           std::string(kThumbExtension));
        if (is_suceed) {
            set_status(status, kCheckContent);
            // The extension follows the `mode` argument, while the upload goes by
            // vesk_Statics::final_lANG_MODE, so the caller has to pass the mode the file was
            // uploaded in.
            co_await IEnum_checkFile_on_server(where.content_folder + code +
                                               (mode == LANG::JP
                                                    ? vesk_Statics::contentFile_extension_forFlutter
                                                    : vesk_Statics::contentFile_extension));
        }
        if (is_suceed) {
            set_status(status, kCheckDb);
            co_await IEnum_checkDB_on_server(where.check_db);
            if (is_suceed) is_check_sucess = true;
        }
    }
    co_await engine::next_frame();
    if (engine::GameObject* object = loading.get()) object->set_active(false);
}

// A HEAD request brings the headers without the file, which is enough for is_present to judge.
engine::Routine SubFuncs_vesk_uploader::IEnum_checkFile_on_server(std::string address) {
    is_suceed = false;
    http::Pending reply = http::client(engine()).head(std::move(address));
    co_await http::wait(reply);
    is_suceed = is_present(reply.status(), reply.header("Content-Length"));
}

// Sets both is_suceed and result_checkDB. One entry is a success; the other answers are failures
// with their own text. An empty result_checkDB afterwards means that the request itself failed.
engine::Routine SubFuncs_vesk_uploader::IEnum_checkDB_on_server(std::string address) {
    result_checkDB.clear();
    is_suceed = false;
    http::Pending reply = http::client(engine()).post_form(std::move(address), check_db_form());
    co_await http::wait(reply);
    if (reply.is_error()) {
        base::log_warning(
            fmt::format("the database check failed: {} {}", reply.status(), reply.error()));
        co_return;
    }
    // kOneFile is looked for first and wins if a reply holds both texts; a reply with neither is
    // reported as kDbMany.
    if (reply.body().find(kOneFile) != std::string::npos) {
        is_suceed = true;
        result_checkDB = kDbRegistered;
    } else if (reply.body().find(kNoFile) != std::string::npos) {
        result_checkDB = kDbMissing;
    } else {
        result_checkDB = kDbMany;
    }
}
