#include "server/RequestHandler.h"

#include <array>
#include <exception>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "server/PathCheck.h"

namespace server {
namespace {

constexpr std::string_view json_type = "application/json; charset=utf-8";
constexpr std::string_view text_type = "text/plain; charset=utf-8";
constexpr std::string_view form_type = "application/x-www-form-urlencoded";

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

struct RequestHandler::Script {
    SiteKind kind;
    std::string_view name;  // path below the site's prefix
    std::string_view method;
    bool needs_pw;
    Response (RequestHandler::*run)(Site&, const Request&, const FormFields&) const;
};

RequestHandler::RequestHandler(SiteSet& sites, HandlerSettings settings)
    : sites_(sites), settings_(std::move(settings)) {}

Response RequestHandler::handle(const Request& request) const {
    try {
        return route(request);
    } catch (const std::exception& error) {
        engine::log_error(
            fmt::format("{} {} failed: {}", request.method, request.path, error.what()));
    } catch (...) {
        engine::log_error(fmt::format("{} {} failed", request.method, request.path));
    }
    return Response::empty(500);
}

bool RequestHandler::pw_matches(const std::string& value) const {
    return same_secret(value, settings_.url_pw);
}

Response RequestHandler::route(const Request& request) const {
    static constexpr std::array<Script, 4> scripts{{
        {SiteKind::clip, "get_vesk_content_list.php", "POST", true, &RequestHandler::content_list},
        {SiteKind::clip, "get_vesk_content_list_by_showToday.php", "POST", true,
         &RequestHandler::content_list_by_date},
        {SiteKind::clip, "Movie_Backup/_phps/get_backup_list.php", "GET", false,
         &RequestHandler::backup_list},
        {SiteKind::advert, "get_content_list.php", "GET", false, &RequestHandler::content_list},
    }};

    if (!starts_with(request.path, "/") || !split_safe_path(request.path.substr(1)))
        return Response::empty(400);
    std::string_view rest;
    Site* site = sites_.match(request.path, rest);
    if (site == nullptr) return Response::empty(404);

    FormFields form = request.multipart_fields;
    if (request.method == "POST" && starts_with(request.content_type, form_type)) {
        auto parsed = FormFields::parse_urlencoded(request.body);
        if (!parsed) return Response::empty(400);
        form = std::move(*parsed);
    }
    for (const FormFields* fields : {&request.query, static_cast<const FormFields*>(&form)})
        for (const std::string& pw : fields->all("pw"))
            if (!pw_matches(pw)) return Response::empty(403);

    for (const Script& script : scripts) {
        if (script.kind != site->info().kind || script.name != rest) continue;
        bool method_ok =
            request.method == script.method || (script.method == "GET" && request.method == "HEAD");
        if (!method_ok) return Response::empty(405);
        if (script.needs_pw && !request.query.has("pw") && !form.has("pw"))
            return Response::empty(403);
        return (this->*script.run)(*site, request, form);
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

Response RequestHandler::content_list(Site& site, const Request&, const FormFields&) const {
    return Response::shared(site.contents()->list_json(ListOrder::registration),
                            std::string(json_type));
}

Response RequestHandler::content_list_by_date(Site& site, const Request&, const FormFields&) const {
    return Response::shared(site.contents()->list_json(ListOrder::show_today),
                            std::string(json_type));
}

Response RequestHandler::backup_list(Site& site, const Request&, const FormFields&) const {
    std::ifstream in(site.private_dir() / "backup_list.txt", std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    return Response::text(text.str(), std::string(text_type));
}

}  // namespace server
