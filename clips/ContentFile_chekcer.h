#pragma once
// Where a clip's encrypted study file is cached and whether it is usable. The cache path is the
// temporary cache folder + "/" + file code + the record's update date as a file time (100 ns
// units since 1601-01-01 UTC; a date without zone counts as UTC) + ".wuxcr", so a record whose
// update date changes names a new file. A file code that is no plain file name gives no path.
// Created per use; by default over the current engine's temporary cache folder.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/DateTime.h"

class vesk_ListDataSet;

class ContentFile_chekcer {
  public:
    // Throws std::logic_error when no engine exists.
    ContentFile_chekcer();
    explicit ContentFile_chekcer(std::string cache_folder)
        : cache_folder_(std::move(cache_folder)) {}

    // The cache path; the empty text (with a log line) when the file code is refused.
    std::string get_conthen_targetPath(const vesk_ListDataSet& record) const;
    // True when a file exists at the cache path.
    bool did_download_this_contentFile(const vesk_ListDataSet& record) const;
    // True when the fast read of the cached file succeeds; any failure is logged (debug) and
    // reported as false, never thrown.
    bool is_wuxFile_noProblem(const vesk_ListDataSet& record) const;
    // True when the full read of the cached file (decrypt, parse, sections sorted, the start
    // rules) succeeds: the one test of whether a cached study file can be studied. Failures are
    // logged (debug) and reported as false, never thrown. Being a check, it leaves the section
    // count of the clip being studied (vesk_Statics::section_count) as it was.
    bool is_wuxFile_usable(const vesk_ListDataSet& record) const;
    // The same test for downloaded bytes before they are stored.
    static bool is_cipher_text_usable(std::string_view cipher_text);

    static std::int64_t file_time_of(const base::DateTime& date);

  private:
    bool reads(const vesk_ListDataSet& record, bool is_fast_mode) const;

    std::string cache_folder_;
};
