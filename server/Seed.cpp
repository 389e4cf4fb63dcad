/*
 * Fills a new data root from the seed folder, and can later move the backup list to another base
 * address. seed_data_root() lets a Seeder build everything in a folder beside the target and
 * renames it at the end, so a half-built root never stands under the target's name. The Seeder
 * writes clips first and collects their video ids and lengths, from which the fallback videos and
 * their list are made. Pictures and videos are queued in media_ along the way and made together
 * before the adverts are packed.
 */
#include "server/Seed.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/studyfile/Crypto_manager.h"
#include "core/studyfile/StudyFileReader.h"
#include "platform/base/DateTime.h"
#include "platform/base/Log.h"
#include "platform/codec/WatchLink.h"
#include "platform/zip/ZipWriter.h"
#include "server/MediaMaker.h"
#include "server/PathCheck.h"
#include "server/Sites.h"

namespace server {
namespace {

namespace fs = std::filesystem;

// Seconds of video after a lesson's last section.
constexpr double kVideoTailSeconds = 1.0;

// `site` is a folder below the data root; `list` and `study` are paths below the seed folder.
struct ClipSeed {
    const char* site;
    const char* list;
    const char* study;
};
constexpr ClipSeed kClipSeeds[] = {
    {"main/vesk_chinese_test", "clips/contentList_kor.json", "clips/study_kor"},
    {"main/vesk_chinese_eng", "clips/contentList_eng.json", "clips/study_eng"},
};
// One file copied as it is: `source` lies below the seed folder, `name` in the site's public
// folder.
struct FileSeed {
    const char* source;
    const char* site;
    const char* name;
};
constexpr FileSeed kFileSeeds[] = {
    {"clips/update.txt", "main/vesk_chinese_test", "update.txt"},
    {"clips/menu_edited.txt", "main/vesk_chinese_eng", "menu_edited.txt"},
};
// The site whose reader script answers the fallback-video list.
constexpr const char* kBackupListSite = "main/vesk_chinese_test";
// Both sites get the same adverts, packages and thumbnails.
constexpr const char* kAdvertSites[] = {"main/peltamor_vidad", "main/peltamor_vidad_ztest"};
constexpr const char* kAdvertList = "adverts/contentList.json";
constexpr const char* kAdvertStudy = "adverts/study";

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SeedError(fmt::format("cannot read {}", path.string()));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Flushing here brings out a failed write, such as a full disk, while it can still be thrown;
    // the stream's destructor would swallow it.
    if (!out.flush()) throw SeedError(fmt::format("cannot write {}", path.string()));
}

// The list's rows, every value a text, every file code a plain name.
std::vector<ContentTable::Row> read_rows(const fs::path& path) {
    // With exceptions off, malformed JSON gives a discarded value. That is no array either, so one
    // test covers both cases.
    nlohmann::json list = nlohmann::json::parse(read_text(path), nullptr, false);
    if (!list.is_array()) throw SeedError(fmt::format("{} is not a JSON array", path.string()));
    std::vector<ContentTable::Row> rows;
    for (const auto& element : list) {
        if (!element.is_object())
            throw SeedError(fmt::format("{}: an element is not an object", path.string()));
        ContentTable::Row row;
        for (const auto& [key, value] : element.items()) {
            if (!value.is_string())
                throw SeedError(fmt::format("{}: \"{}\" is not a text", path.string(), key));
            row[key] = value.get<std::string>();
        }
        // operator[] adds an empty text when the key is missing, so a row without a file code goes
        // through the same check as one with a bad code.
        if (!is_safe_name(row["filename"]))
            throw SeedError(
                fmt::format("{}: file code \"{}\" refused", path.string(), row["filename"]));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The study file of `code`, checked with the reader; returns its text and its last end time.
std::pair<std::string, double> read_study_file(const fs::path& folder, const std::string& code) {
    fs::path path = folder / (code + ".wux");
    std::string text = read_text(path);
    try {
        // The maximum is taken because the last section in the text need not end last: ends of 4,
        // 9.5 and 7 give 9.5. A file without sections gives 0.
        double end = 0;
        for (const auto& section : StudyFileReader(text).read_sections())
            end = std::max(end, static_cast<double>(section.timeB));
        return {text, end};
    } catch (const StudyFileError& error) {
        // The reader's error is thrown again with the path in front, so the message tells which
        // study file is at fault.
        throw SeedError(fmt::format("{}: {}", path.string(), error.what()));
    }
}

// Seed-only keys of the advert list, resolved when seeding and never served: a day counted back
// from the seeding day (so some adverts are always new), and an advert whose package the
// server lacks.
constexpr const char* kSeedUploadDaysAgo = "seed_upload_days_ago";
constexpr const char* kSeedUpdateDaysAgo = "seed_update_days_ago";
constexpr const char* kSeedNoPackage = "seed_no_package";

// The local day `days` before today as "yyyyMMdd".
std::string days_ago(const std::string& days) {
    int count = 0;
    const auto [end, error] = std::from_chars(days.data(), days.data() + days.size(), count);
    // from_chars stops at the first character that is no digit, so the end is compared too: "3x"
    // is refused, and so are an empty text and "-1".
    if (error != std::errc() || end != days.data() + days.size() || count < 0)
        throw SeedError(fmt::format("\"{}\" is no count of days", days));
    const base::DateTime today = base::DateTime::now_local().date();
    const base::DateTime day = today.plus(-std::chrono::hours(24) * count).value_or(today);
    // The zero padding keeps the text at eight characters; day 5 of month 3 ends in "0305".
    return fmt::format("{:04}{:02}{:02}", day.year(), day.month(), day.day());
}

// Turns the seed-only keys of `row` into its dates; true when the server keeps no package.
bool resolve_seed_keys(ContentTable::Row& row) {
    // The upload key comes first because the update date may be taken from it. The seed-only keys
    // are erased so that they do not reach the content table.
    if (auto found = row.find(kSeedUploadDaysAgo); found != row.end()) {
        row["upload_date"] = days_ago(found->second);
        // With only an upload key of 10, both dates are ten days back. With an update key of 2 as
        // well, the block below sets the update date to two days back.
        if (!row.count(kSeedUpdateDaysAgo)) row["update_date"] = row["upload_date"];
        row.erase(kSeedUploadDaysAgo);
    }
    if (auto found = row.find(kSeedUpdateDaysAgo); found != row.end()) {
        row["update_date"] = days_ago(found->second);
        row.erase(kSeedUpdateDaysAgo);
    }
    // Only the presence of the key counts; its value is not looked at.
    const bool without_package = row.erase(kSeedNoPackage) > 0;
    return without_package;
}

// The id of the clip's watch link (raw subtitle part [2]) as the app's stream player reads it,
// so the seeded backup videos are the ones the app asks for; empty when there is none.
std::string video_id_of(const std::string& raw_subtitles) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    const std::string mark = "♨";
    while (true) {
        std::size_t at = raw_subtitles.find(mark, start);
        // The last part has no mark after it, so npos is passed as the length and takes the rest.
        // "a♨b♨link" gives three parts, and the link is at index 2.
        parts.push_back(raw_subtitles.substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos) break;
        // The mark takes several bytes in UTF-8, so the search goes on after its whole length and
        // not after one char.
        start = at + mark.size();
    }
    // A text with fewer than two marks has no part [2], and so no watch link.
    if (parts.size() < 3) return {};
    return codec::watch_link_video_id(parts[2]).value_or("");
}

// Builds one data root in a single run(). `root` is the folder under construction, not
// options.data_root, and `options` is kept by reference, so it must outlive the Seeder.
class Seeder {
  public:
    Seeder(const SeedOptions& options, const fs::path& root)
        : options_(options),
          root_(root),
          sites_(root),
          media_(options.ffmpeg, options.media_cache) {}

    // The order matters. The clips fill the id list that the fallback videos are made from, and
    // run_all() has to come after the last add call and before finish_adverts(), which packs and
    // copies the media files.
    void run() {
        for (const ClipSeed& seed : kClipSeeds)
            seed_clips(seed);
        for (const FileSeed& seed : kFileSeeds)
            write_text(sites_.by_folder(seed.site).public_dir() / seed.name,
                       read_text(options_.seed_dir / seed.source));
        seed_fallback_videos();
        std::vector<ContentTable::Row> adverts = prepare_adverts();
        media_.run_all();
        finish_adverts(adverts);
        // The staging folder lies inside the root being built, so it is removed before the root is
        // moved into place.
        fs::remove_all(staging());
    }

  private:
    fs::path staging() const { return root_ / "seeding"; }

    void seed_clips(const ClipSeed& seed) {
        Site& site = sites_.by_folder(seed.site);
        for (ContentTable::Row& row : read_rows(options_.seed_dir / seed.list)) {
            const std::string code = row["filename"];
            auto [text, end] = read_study_file(options_.seed_dir / seed.study, code);
            // The public folder gets only the encrypted text, under the extension ".wuxcr".
            // seed_data_root() has checked the key's length before this runs.
            write_text(site.public_dir() / "contents" / (code + ".wuxcr"),
                       Crypto_manager::Encrypt(text, options_.clip_key));
            media_.add_thumbnail(site.public_dir() / "thumbs" / (code + ".jpg"), code, shade_++);
            std::string id = video_id_of(row["raw_subtitles"]);
            if (is_safe_name(id)) {
                // count() is asked before operator[] below, which would add the id and hide that
                // it is new.
                if (!video_length_.count(id)) video_order_.push_back(id);
                // Clips that share a video id share one video, made long enough for the longest.
                // Last sections ending at 10 and 14 seconds give 15 with the tail.
                video_length_[id] = std::max(video_length_[id], end + kVideoTailSeconds);
            } else {
                // A clip without a usable id is still seeded; it just gets no fallback video.
                base::log_warning(fmt::format("seed: clip {} has no usable video id", code));
            }
            if (!site.contents()->insert(row))
                throw SeedError(fmt::format("{}: file code \"{}\" comes twice", seed.list, code));
        }
    }

    void seed_fallback_videos() {
        std::string base =
            options_.backup_base.empty() ? std::string(kSeededBackupBase) : options_.backup_base;
        // Trailing slashes go, because the address below adds its own: "/backup/" and "/backup"
        // give the same list.
        while (!base.empty() && base.back() == '/')
            base.pop_back();
        std::string list;
        // The ids are walked in the order the clips first named them; the map alone would give
        // them sorted.
        for (const std::string& id : video_order_) {
            media_.add_video(
                sites_.by_folder("backup").public_dir() / "backup_movie" / (id + ".mp4"),
                video_length_[id], id, shade_++);
            if (!list.empty()) list += "☠";
            // An entry is the id, the mark and the address, with "☠" between entries. The base
            // stands right after the mark and is followed by a slash, which is the pattern that
            // rebase_backup_list() and the backup list script search for.
            list += fmt::format("{}{}{}/backup_movie/{}.mp4", id, kBackupAddressMark, base, id);
        }
        write_text(sites_.by_folder(kBackupListSite).private_dir() / kBackupListFile, list);
    }

    // Writes each advert's study text to the staging folder and queues its video and thumbnail
    // there. The rows are not stored yet, since their "bytes" column needs the finished package.
    std::vector<ContentTable::Row> prepare_adverts() {
        std::vector<ContentTable::Row> rows = read_rows(options_.seed_dir / kAdvertList);
        fs::create_directories(staging());
        for (ContentTable::Row& row : rows) {
            const std::string key = row["filename"];
            // Remembered by key, because the seed-only key is gone from the row after this call.
            if (resolve_seed_keys(row)) without_package_.insert(key);
            auto [text, end] = read_study_file(options_.seed_dir / kAdvertStudy, key);
            write_text(staging() / (key + ".wux"), text);
            // The video runs one second past the last section: an end of 12.5 gives 13.5 seconds.
            media_.add_video(staging() / (key + ".mp4"), end + kVideoTailSeconds, key, shade_++);
            media_.add_thumbnail(staging() / (key + ".jpg"), key, shade_++);
        }
        return rows;
    }

    // Packs each advert once in the staging folder and then copies the results to each advert
    // site.
    void finish_adverts(std::vector<ContentTable::Row>& rows) {
        std::vector<zipfile::ZipEntry> thumbs;
        for (ContentTable::Row& row : rows) {
            const std::string key = row["filename"];
            fs::path package = staging() / (key + ".zip");
            zipfile::write_encrypted_zip(package,
                                         {{key + ".mp4", staging() / (key + ".mp4")},
                                          {key + ".wux", staging() / (key + ".wux")}},
                                         options_.zip_password);
            // The size is read from the finished zip and set before the row is stored. An advert
            // marked as having no package gets a size as well.
            row["bytes"] = std::to_string(fs::file_size(package));
            thumbs.push_back({key + ".jpg", staging() / (key + ".jpg")});
        }
        // A single archive holds the thumbnails of all adverts; the separate pictures are copied
        // as well.
        zipfile::write_encrypted_zip(staging() / "thumbs.zip", thumbs, options_.zip_password);
        for (const char* folder : kAdvertSites) {
            Site& site = sites_.by_folder(folder);
            fs::path contents = site.public_dir() / "contents";
            fs::create_directories(contents / "thumbs");
            for (ContentTable::Row& row : rows) {
                const std::string key = row["filename"];
                // Only the package is held back. The thumbnail and the row are still written, so
                // the advert is listed although its zip is missing.
                if (!without_package_.count(key))
                    fs::copy_file(staging() / (key + ".zip"), contents / (key + ".zip"));
                fs::copy_file(staging() / (key + ".jpg"), contents / "thumbs" / (key + ".jpg"));
                if (!site.contents()->insert(row))
                    throw SeedError(fmt::format("{}: key \"{}\" comes twice", kAdvertList, key));
            }
            fs::copy_file(staging() / "thumbs.zip", contents / "thumbs.zip");
        }
    }

    const SeedOptions& options_;
    fs::path root_;
    SiteSet sites_;
    MediaMaker media_;
    // Goes up by one with each picture or video, so no two of them in a run get the same number.
    unsigned shade_ = 0;
    // Each video id once, in the order first met.
    std::vector<std::string> video_order_;
    // Seconds of video needed for each id, the tail included.
    std::map<std::string, double> video_length_;
    std::set<std::string> without_package_;
};

}  // namespace

SeedOptions SeedOptions::from_settings(const base::Settings& settings,
                                       std::filesystem::path data_root) {
    // The ffmpeg and media cache options are not set here and keep the values SeedOptions starts
    // with.
    SeedOptions options;
    options.seed_dir = std::filesystem::path(VESK_ASSETS_DIR) / "seed";
    options.data_root = std::move(data_root);
    options.clip_key = settings.get_string("vesk_crypto_pw");
    options.zip_password = settings.get_string("pelto_zip_pw");
    options.backup_base = settings.get_string("backup_host");
    return options;
}

void rebase_backup_list(const std::filesystem::path& data_root, std::string_view old_base,
                        std::string_view new_base) {
    fs::path list = data_root / kBackupListSite / "private" / kBackupListFile;
    std::error_code ec;
    // A data root without a list has nothing to rebase, so this is no error.
    if (!fs::exists(list, ec)) return;
    std::string text = read_text(list);
    // The slash at the end makes the whole base match: an old base "/b" does not touch
    // "☣/backup/".
    const std::string from = fmt::format("☣{}/", old_base);
    const std::string to = fmt::format("☣{}/", new_base);
    // Going on after the inserted text matters when the new base begins with the old one. From
    // "/b" to "/b/c", the new "☣/b/c/" contains the old "☣/b/", and searching it again would never
    // end.
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    // The text is written beside the list and renamed over it, so a reader finds either the old
    // list or the new one, never a part.
    fs::path temporary = list;
    temporary += ".writing";
    write_text(temporary, text);
    fs::rename(temporary, list);
}

void seed_data_root(const SeedOptions& options) {
    const fs::path target = options.data_root;
    std::error_code ec;
    // An empty folder is accepted as a target; a file, or a folder with anything in it, is not.
    if (fs::exists(target, ec) && !(fs::is_directory(target, ec) && fs::is_empty(target, ec)))
        throw SeedError(fmt::format("{} exists and is not empty; seeding needs a fresh folder",
                                    target.string()));
    if (options.clip_key.size() != Crypto_manager::kKeySize)
        throw SeedError("the clip key (setting \"vesk_crypto_pw\") must be 16 bytes");
    // The suffix is joined to the name itself, so the folder is a sibling of the target and the
    // rename stays in the same parent. The process id keeps two seeding processes apart, and what
    // an earlier process with the same id left behind is cleared first.
    fs::path building = target;
    building += fmt::format(".seeding-{}", ::getpid());
    fs::remove_all(building);
    try {
        fs::create_directories(building);
        // The Seeder is a temporary, so it and the sites it holds are gone before the folder is
        // renamed.
        Seeder(options, building).run();
        // remove() fails on a folder that is not empty, so files put there while seeding ran stop
        // the swap and are not lost.
        if (fs::exists(target, ec)) fs::remove(target);
        fs::rename(building, target);
    } catch (const SeedError&) {
        // The error code form keeps a failed clean-up from replacing the error being reported.
        fs::remove_all(building, ec);
        throw;
    } catch (const std::exception& error) {
        fs::remove_all(building, ec);
        // Library errors, such as those of the filesystem calls, are turned into SeedError, so
        // callers can catch one type.
        throw SeedError(error.what());
    }
}

}  // namespace server
