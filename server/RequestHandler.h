#pragma once
// Answers the requests of every site: the scripts the phones and tools call by name, and the
// files of each site's public tree (GET and HEAD). Paths with a component that is empty, ".",
// "..", or holds a backslash or NUL are refused as a whole (400) before any site is looked at.
// A request carrying "pw" with a wrong value is refused (403), and so is a script that needs "pw"
// and did not get it. A missing file is 404 with an empty body. Safe to call from many threads.
#include <string>

#include "server/Exchange.h"
#include "server/Sites.h"

namespace server {

struct HandlerSettings {
    std::string url_pw;  // the value of "pw" the clip scripts accept
};

class RequestHandler {
  public:
    RequestHandler(SiteSet& sites, HandlerSettings settings);

    // Never throws: an unexpected failure answers 500 and is logged without the request's body.
    Response handle(const Request& request) const;

  private:
    struct Script;
    Response route(const Request& request) const;
    Response serve_file(Site& site, const Request& request, std::string_view rest) const;
    bool pw_matches(const std::string& value) const;

    Response content_list(Site& site, const Request&, const FormFields&) const;
    Response content_list_by_date(Site& site, const Request&, const FormFields&) const;
    Response backup_list(Site& site, const Request&, const FormFields&) const;

    SiteSet& sites_;
    HandlerSettings settings_;
};

}  // namespace server
