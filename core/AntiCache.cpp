/*
 * Builds a fresh address on each call: drawing 1234567 and 7654321 appends "?p=12345677654321".
 */
#include "core/AntiCache.h"

#include <fmt/format.h>

#include "platform/engine/Random.h"

std::string AntiCache::URLAntiCacheRandomizer(std::string_view url) {
    const int first = engine::random_int(kSuffixMin, kSuffixMaxExcluded);
    const int second = engine::random_int(kSuffixMin, kSuffixMaxExcluded);
    return fmt::format("{}?p={}{}", url, first, second);
}
