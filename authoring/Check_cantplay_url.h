#pragma once
// The link list of the playability check: every record of the clip main scene's cached content
// list, in list order, as its file code, a tab, its video link and a CR LF. A record whose raw
// subtitle does not split has no link (the line keeps its tab). Stateless.
#include <string>

class Check_cantplay_url {
  public:
    // Empty when there is no readable cached list in `persistent_data`.
    static std::string get_all_cantplay_list(const std::string& persistent_data);
};
