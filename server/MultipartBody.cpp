/*
 * Sorts the parts of a multipart body into form fields, one stored upload, or nothing. take()
 * feeds raw bytes to the reader, which calls back into begin_part(), part_data() and end_part() on
 * this same object; into_ carries the choice made at the head to the calls that follow. An answer
 * from a callback travels back out through take().
 */
#include "server/MultipartBody.h"

#include <variant>

#include <fmt/format.h>

#include "server/Script.h"
#include "server/UploadScripts.h"

namespace server {

MultipartBody::MultipartBody(std::string_view boundary, const AccessCheck& access, const Site* site,
                             const HandlerSettings& settings, std::size_t text_max_bytes)
    : reader_(boundary, *this),
      access_(access),
      site_(site),
      settings_(settings),
      text_max_bytes_(text_max_bytes) {}

std::optional<Response> MultipartBody::take(std::string_view piece) {
    return reader_.feed(piece);
}

// `form` is filled only when both checks pass. The collected form is moved out, so one object
// serves one body.
std::optional<Response> MultipartBody::finish(Form& form) {
    if (auto refused = reader_.finish()) return refused;
    if (auto refused = access_.check_fields(form_.fields, true)) return refused;
    form = std::move(form_);
    return std::nullopt;
}

std::optional<Response> MultipartBody::begin_part(const PartHead& head) {
    if (!head.file_name) {
        into_ = Into::text;
        text_name_ = head.name;
        text_.clear();
        return std::nullopt;
    }
    // Set before the checks, so each early return below leaves the part's bytes to be dropped.
    into_ = Into::nowhere;
    if (site_ == nullptr || head.name != kUploadField) return std::nullopt;
    for (const FilePart& part : form_.files)
        if (part.name == kUploadField) return std::nullopt;  // the first one is the upload
    // The fields read so far must satisfy the rule, so a client has to send them ahead of the
    // file.
    if (auto refused = access_.check_fields(form_.fields, true)) return refused;
    auto target = upload_target(*site_, settings_, head);
    if (auto* refused = std::get_if<Response>(&target)) return *refused;
    file_max_bytes_ = std::get<UploadTarget>(target).max_bytes;
    form_.files.push_back({head.name, *head.file_name, head.content_type, 0,
                           std::make_shared<ScratchFile>(site_->incoming_dir())});
    into_ = Into::file;
    return std::nullopt;
}

std::optional<Response> MultipartBody::part_data(std::string_view piece) {
    switch (into_) {
        case Into::text:
            // Counts across all text parts and is not reset: with a cap of 100, parts of 60 and 50
            // bytes are refused at 110.
            text_bytes_ += piece.size();
            if (text_bytes_ > text_max_bytes_)
                return text_reply(fmt::format("form refused: over {} bytes", text_max_bytes_), 413);
            text_.append(piece);
            return std::nullopt;
        case Into::file: {
            FilePart& part = form_.files.back();
            // Checked before the append, so the scratch file never outgrows the cap; exactly the
            // cap is accepted.
            if (part.size + piece.size() > file_max_bytes_)
                return text_reply(fmt::format("upload refused: over {} bytes", file_max_bytes_),
                                  413);
            part.stored->append(piece);
            part.size += piece.size();
            return std::nullopt;
        }
        case Into::nowhere:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Response> MultipartBody::end_part() {
    if (into_ == Into::text) {
        form_.fields.add(std::move(text_name_), std::move(text_));
        text_ = {};
        if (form_.fields.fields().size() > kMaxFormFields) return Response::empty(400);
        into_ = Into::nowhere;
        return access_.check_fields(form_.fields, false);
    }
    into_ = Into::nowhere;
    return std::nullopt;
}

}  // namespace server
