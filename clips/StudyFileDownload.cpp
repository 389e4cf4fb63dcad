/*
 * Builds the address of a record's study file and puts a finished reply at the cache path that
 * ContentFile_chekcer gives for that record. A reply passes three gates in turn: the status, body
 * and path test, a trial read of the bytes, and the write.
 */
#include "clips/StudyFileDownload.h"

#include <fmt/format.h>

#include "clips/ContentFile_chekcer.h"
#include "clips/vesk_ListDataSet.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/PathSegment.h"
#include "platform/base/TextFile.h"
#include "platform/http/Pending.h"

std::string StudyFileDownload::url_of(const vesk_ListDataSet& record) {
    return vesk_Statics::clip_reader_url(vesk_Statics::url_content_filePath(),
                                         vesk_Statics::url_content_filePath_bluehost(),
                                         vesk_Statics::url_content_filePath_eng()) +
           base::url_segment(record.common_fileName) + vesk_Statics::contentFile_extension;
}

bool StudyFileDownload::store_reply(const http::Pending& reply, const vesk_ListDataSet& record,
                                    const std::string& cache_folder) {
    const ContentFile_chekcer checker(cache_folder);
    const std::string path = checker.get_conthen_targetPath(record);
    if (!reply.is_success() || reply.body().empty() || path.empty()) {
        base::log_debug(fmt::format("study file {} not stored (status {}): {}",
                                      record.common_fileName, reply.status(), reply.error()));
        return false;
    }
    // Tested on the bytes in memory, before the write, so a body that does not read never reaches
    // the cache path.
    if (!ContentFile_chekcer::is_cipher_text_usable(reply.body())) {
        base::log_warning(
            fmt::format("study file {} not stored: it does not read", record.common_fileName));
        return false;
    }
    try {
        base::write_file_atomically(path, reply.body());
    } catch (const base::FileError& e) {
        base::log_warning(fmt::format("study file {} not stored: {}", record.common_fileName,
                                      e.what()));
        return false;
    }
    base::log_debug(
        fmt::format("study file {}: {} bytes", record.common_fileName, reply.body().size()));
    // The result comes from asking the checker again, not from the write having returned, so true
    // means that the same test used before a hand-off finds the file.
    return checker.did_download_this_contentFile(record);
}
