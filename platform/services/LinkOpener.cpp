/*
 * Filters links by scheme, remembers the accepted one and passes it to the installed opener. The
 * check comes before the store, so a refused link changes neither last_ nor the browser.
 */
#include "platform/services/LinkOpener.h"

#include <algorithm>
#include <cctype>

#include "platform/base/Log.h"

namespace services {
namespace {

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
        return std::tolower(static_cast<unsigned char>(c)) == lower;
    });
}

}  // namespace

bool LinkOpener::is_web_link(std::string_view link) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (starts_with_nocase(link, scheme) && link.size() > scheme.size()) return true;
    return false;
}

bool LinkOpener::open(std::string_view link) {
    if (!is_web_link(link)) {
        base::log_warning("a link that is not a web address was not opened");
        return false;
    }
    last_ = std::string(link);
    if (!system_) {
        base::log_info("no window: the link is not opened in a browser");
        return true;
    }
    if (system_(last_)) return true;
    base::log_warning("the system did not open the link");
    return false;
}

}  // namespace services
