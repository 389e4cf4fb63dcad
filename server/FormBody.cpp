/*
 * Collects a body piece by piece through take() and settles it in finish(), where a returned
 * Response refuses the request. Both steps put the fields to the same access rule.
 */
#include "server/FormBody.h"

namespace server {

FormBody::FormBody(bool urlencoded, const AccessCheck& access, std::size_t check_at)
    : urlencoded_(urlencoded), access_(access), check_at_(check_at) {}

std::optional<Response> FormBody::take(std::string_view piece) {
    received_ += piece.size();
    if (urlencoded_) text_.append(piece);
    // The early check runs once, on the first piece that passes the limit.
    if (checked_ || received_ <= check_at_) return std::nullopt;
    checked_ = true;
    // The fields that are whole: those before the last "&".
    std::size_t end = text_.rfind('&');
    auto fields = FormFields::parse_urlencoded(
        std::string_view(text_).substr(0, end == std::string::npos ? 0 : end));
    if (!fields) return Response::empty(400);
    return access_.check_fields(*fields, true);
}

std::optional<Response> FormBody::finish(Form& form) {
    if (urlencoded_) {
        auto fields = FormFields::parse_urlencoded(text_);
        if (!fields) return Response::empty(400);
        form.fields = std::move(*fields);
        text_.clear();
        text_.shrink_to_fit();
    }
    return access_.check_fields(form.fields, true);
}

}  // namespace server
