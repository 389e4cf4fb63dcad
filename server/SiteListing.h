#pragma once
// The admin listing of one site's rows (makers_server --list): a line of the column names, then
// one line a row in registration order, fields separated by tabs, with tab, carriage return,
// line end and backslash written as "\t", "\r", "\n" and "\\"; then, when the site has any,
// the failure reports of the phones as "reports" and one "filename<TAB>count" line each.
// No row is changed: a data root or site that does not exist is an error.
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace server {

struct ListingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void print_site_rows(const std::filesystem::path& data_root, std::string_view site_folder,
                     std::ostream& out);

}  // namespace server
