#pragma once
// Cache-busting suffix: the address followed by "?p=" and two random integers in
// [1000000, 8000000) written one after the other (14 digits), appended as is even when the
// address already holds a query.
#include <string>
#include <string_view>

class AntiCache {
  public:
    static constexpr int kSuffixMin = 1000000;
    static constexpr int kSuffixMaxExcluded = 8000000;

    static std::string URLAntiCacheRandomizer(std::string_view url);
};
