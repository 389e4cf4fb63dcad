#pragma once
// A clip's watch link to its video id, the key of the fallback-video list. Watch links of the
// video platform's hosts (web, mobile, short links) give the "v" parameter or the short link's
// path, whatever other parameters come before or after it. Any other text (a bare id, say) keeps
// its text without the watch prefix, cut before its first "feature", "list" or "t" parameter
// (matched by the whole parameter name, so "&tab=" stays). The list builder keys the list with
// this same function, so ids match. Stateless.
#include <string>
#include <string_view>

class YoutubeURL_to_symbol {
  public:
    static constexpr std::string_view kWatchPrefix = "https://www.youtube.com/watch?v=";

    static std::string URL_to_symbol(std::string_view url);
};
