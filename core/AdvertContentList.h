#pragma once
// The advert content list and its cache file: the one reader that the advert list and the
// pushed-sentence card share. The list is a JSON array with one object per advert; every value
// is a text or a number (taken by its decimal text), null counts as missing. JSON escapes are
// decoded by the JSON reader, so any valid JSON text reads. The cache holds the last list that
// read, as UTF-8 JSON with those escapes decoded, and is replaced whole (temporary file, then
// rename) only after a reply has read. An element whose content key is no plain file name is
// left out with a log line; any other fault fails the whole list, so no partial list is returned.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ListDataSet.h"

class AdvertContentList {
  public:
    using Records = std::vector<std::shared_ptr<ListDataSet>>;

    struct Read {
        Records records;
        std::string decoded_text;  // what the cache holds
    };

    // The records in list order; AdvertListError on any fault.
    static Records parse(std::string_view text);
    // The records and the text for the cache; AdvertListError on any fault.
    static Read read(std::string_view text);

    // The cache file in the download folder: `download_folder` + "/bytes.wux".
    static std::filesystem::path cache_file(const std::string& download_folder);
    // The cached records; nothing when the file is missing, unreadable or does not read as a
    // list. A leading byte-order mark is allowed.
    static std::optional<Records> read_cache(const std::filesystem::path& file);
    // Creates the folder when missing and replaces the file whole; base::FileError on failure,
    // leaving the old file.
    static void write_cache(const std::filesystem::path& file, std::string_view decoded_text);
};
