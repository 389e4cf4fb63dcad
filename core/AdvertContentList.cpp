/*
 * Reads a JSON list of adverts into ListDataSet records and keeps a copy of the list on disk. Text
 * goes through json_of, records_of and record_of, and a fault on the way throws. read also returns
 * the text meant for write_cache, a separate call for the caller to make once read has succeeded.
 * read_cache sends the stored text through the same path, so a cached list meets the same checks
 * as a fresh one.
 */
#include "core/AdvertContentList.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/AdvertListError.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/base/PathSegment.h"
#include "platform/base/TextFile.h"
#include "platform/base/Utf8.h"

namespace {

// Keys keep the order they came in, so the cache reads like the reply.
using Json = nlohmann::ordered_json;

constexpr const char* kCacheName = "bytes.wux";

// The value of `key` as text, or nothing when it is missing or null.
std::optional<std::string> text_of(const Json& element, const char* key, std::size_t index) {
    const auto found = element.find(key);
    if (found == element.end() || found->is_null()) return std::nullopt;
    if (found->is_string()) return found->get<std::string>();
    // Numbers are taken by their JSON text, 12 as "12" and 1.5 as "1.5"; a boolean, array or
    // object falls through to the throw.
    if (found->is_number_integer() || found->is_number_unsigned() || found->is_number_float())
        return found->dump();
    throw AdvertListError(
        fmt::format("advert {}: \"{}\" is neither a text nor a number", index, key));
}

std::string required(const Json& element, const char* key, std::size_t index) {
    auto value = text_of(element, key, index);
    if (!value) throw AdvertListError(fmt::format("advert {}: \"{}\" is missing", index, key));
    return std::move(*value);
}

// Fields are read in a fixed order and the first fault throws, so an element with several faults
// reports one. `index` counts from 0.
std::shared_ptr<ListDataSet> record_of(const Json& element, std::size_t index) {
    if (!element.is_object())
        throw AdvertListError(fmt::format("advert {} is not an object", index));
    auto record = std::make_shared<ListDataSet>();
    record->common_fileName = required(element, "filename", index);
    record->content_title = required(element, "name", index);
    record->content_subtitle = required(element, "subname", index);
    record->sentence_count = required(element, "sentence_count", index);
    record->download_site = required(element, "download_site", index);
    record->fileSize = ListDataSet::byte_to_fileSize(required(element, "bytes", index));
    // The optional group ends at its first missing key.
    if (auto transform = text_of(element, "transform", index)) {
        record->transform = std::move(*transform);
        // When "etc" is missing, "ios_check" is not looked at even if present, and the record
        // keeps its default.
        if (auto etc = text_of(element, "etc", index)) {
            record->etc = std::move(*etc);
            // A JSON number 1 sets the flag as the text "1" does, since text_of yields the same
            // string; 1.0 becomes "1.0" and does not.
            if (auto ios = text_of(element, "ios_check", index))
                record->ios_check = base::trim(*ios) == "1";
        }
    }
    record->level = ListDataSet::str_to_level(required(element, "level", index));
    record->uploadTime = ListDataSet::str_date_to_dateTime(required(element, "upload_date", index));
    record->updateTime = ListDataSet::str_date_to_dateTime(required(element, "update_date", index));
    // Going through text lets the score arrive either as a JSON number or as a string.
    const auto score = base::parse_int32(required(element, "score", index));
    if (!score)
        throw AdvertListError(
            fmt::format("advert {}: \"score\" is not a 32-bit whole number", index));
    record->score_by_tavi = *score;
    record->check_print();
    return record;
}

AdvertContentList::Records records_of(const Json& list) {
    if (!list.is_array()) throw AdvertListError("the advert list is not a JSON array");
    AdvertContentList::Records records;
    records.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto record = record_of(list[i], i);
        // Tested after the whole record has been read, so a broken element fails the list even if
        // its key would have been left out. After a skip, positions shift: with element 1 left
        // out, records[1] comes from element 2.
        if (!base::is_safe_path_segment(record->common_fileName)) {
            base::log_warning(
                fmt::format("advert {} left out: its content key is no plain name", i));
            continue;
        }
        records.push_back(std::move(record));
    }
    return records;
}

Json json_of(std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        throw AdvertListError(fmt::format("the advert list is not JSON: {}", error.what()));
    }
}

}  // namespace

AdvertContentList::Records AdvertContentList::parse(std::string_view text) {
    return records_of(json_of(text));
}

AdvertContentList::Read AdvertContentList::read(std::string_view text) {
    const Json list = json_of(text);
    // Building the records first means a faulty list throws before there is any text to cache. The
    // text is written from the whole list, so it still holds elements that records_of left out,
    // and reading the cache leaves them out again.
    Read result{records_of(list), {}};
    // The reader has checked the text's UTF-8, so writing it out cannot fail.
    result.decoded_text = list.dump(-1, ' ', false);
    return result;
}

std::filesystem::path AdvertContentList::cache_file(const std::string& download_folder) {
    return std::filesystem::path(download_folder) / kCacheName;
}

std::optional<AdvertContentList::Records> AdvertContentList::read_cache(
    const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file is an ordinary case and returns without a log line.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    try {
        return parse(base::read_text_file(file));
    } catch (const std::exception& error) {
        // AdvertListError from parse lands here too, so a damaged cache counts as no cache and
        // does not stop the caller.
        base::log_warning(fmt::format("advert list cache unusable: {}", error.what()));
        return std::nullopt;
    }
}

void AdvertContentList::write_cache(const std::filesystem::path& file,
                                    std::string_view decoded_text) {
    std::error_code ec;
    // The error code is not looked at: without a folder, the write below fails and reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    base::write_file_atomically(file, decoded_text);
}
