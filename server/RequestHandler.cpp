#include "server/RequestHandler.h"

#include <exception>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "server/PathCheck.h"
#include "server/RequestForm.h"
#include "server/Script.h"

namespace server {
namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// Compares without an early exit, so the time taken tells nothing of where a guess went wrong.
bool same_secret(std::string_view a, std::string_view b) {
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : 0));
    return diff == 0;
}

}  // namespace

RequestHandler::RequestHandler(SiteSet& sites, HandlerSettings settings)
    : sites_(sites), settings_(std::move(settings)) {}

Response RequestHandler::handle(const Request& request) const {
    try {
        return route(request);
    } catch (const std::exception& error) {
        base::log_error(
            fmt::format("{} {} failed: {}", request.method, request.path, error.what()));
    } catch (...) {
        base::log_error(fmt::format("{} {} failed", request.method, request.path));
    }
    return Response::empty(500);
}

Response RequestHandler::route(const Request& request) const {
    if (!starts_with(request.path, "/") || !split_safe_path(request.path.substr(1)))
        return Response::empty(400);
    std::string_view rest;
    Site* site = sites_.match(request.path, rest);
    if (site == nullptr) return Response::empty(404);

    auto form = read_form(request.content_type, request.body);
    if (!form) return Response::empty(400);
    for (const FormFields* fields : {&request.query, static_cast<const FormFields*>(&form->fields)})
        for (const std::string& pw : fields->all("pw"))
            if (!same_secret(pw, settings_.url_pw)) return Response::empty(403);

    for (const Script& script : script_table()) {
        if (script.kind != site->info().kind || script.name != rest) continue;
        bool method_ok =
            request.method == script.method || (script.method == "GET" && request.method == "HEAD");
        if (!method_ok) return Response::empty(405);
        if (script.needs_pw && !request.query.has("pw") && !form->fields.has("pw"))
            return Response::empty(403);
        if (script.needs_admin_token) {
            auto token = form->fields.first("admin_token");
            if (settings_.admin_token.empty() || !token ||
                !same_secret(*token, settings_.admin_token))
                return Response::empty(403);
        }
        return script.run({*site, request, *form, settings_});
    }
    return serve_file(*site, request, rest);
}

Response RequestHandler::serve_file(Site& site, const Request& request,
                                    std::string_view rest) const {
    if (request.method != "GET" && request.method != "HEAD") return Response::empty(405);
    auto components = split_safe_path(rest);
    if (!components) return Response::empty(400);
    Response response;
    response.file = PublicFile::open(site.public_dir(), *components);
    if (!response.file) return Response::empty(404);
    response.content_type = content_type_for(components->back());
    return response;
}

}  // namespace server
