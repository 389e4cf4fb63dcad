/*
 * Decides on a request in two steps that build on each other. check_query must come first: it
 * compares the query's values and refuses when no admin token is configured, and check_fields
 * relies on both when it later asks only whether a field was present.
 */
#include "server/AccessCheck.h"

namespace server {
namespace {

constexpr std::string_view kPwField = "pw";
constexpr std::string_view kTokenField = "admin_token";

// A missing field is not wrong here. Every repeat is compared, so one right value does not cover
// for a wrong one.
bool any_wrong(const FormFields& fields, std::string_view name, std::string_view secret) {
    for (const auto& [key, value] : fields.fields())
        if (key == name && !same_secret(value, secret)) return true;
    return false;
}

}  // namespace

bool same_secret(std::string_view a, std::string_view b) {
    // Differing lengths set diff at once, yet the loop still runs over all of a; positions past
    // the end of b compare with 0.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : 0));
    return diff == 0;
}

AccessCheck::AccessCheck(const HandlerSettings& settings, AccessRule rule, const FormFields& query)
    : settings_(settings), rule_(rule), query_(query) {}

std::optional<Response> AccessCheck::check_query() const {
    if (any_wrong(query_, kPwField, settings_.url_pw)) return Response::empty(403);
    if (rule_.needs_admin_token &&
        (settings_.admin_token.empty() || any_wrong(query_, kTokenField, settings_.admin_token)))
        return Response::empty(403);
    return std::nullopt;
}

std::optional<Response> AccessCheck::check_fields(const FormFields& fields, bool final) const {
    if (any_wrong(fields, kPwField, settings_.url_pw)) return Response::empty(403);
    if (rule_.needs_admin_token && any_wrong(fields, kTokenField, settings_.admin_token))
        return Response::empty(403);
    if (!final) return std::nullopt;
    if (rule_.needs_pw && !query_.has(kPwField) && !fields.has(kPwField))
        return Response::empty(403);
    if (rule_.needs_admin_token && !query_.has(kTokenField) && !fields.has(kTokenField))
        return Response::empty(403);
    return std::nullopt;
}

}  // namespace server
