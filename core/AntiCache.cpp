#include "core/AntiCache.h"

#include <fmt/format.h>

#include "platform/engine/Random.h"

std::string AntiCache::URLAntiCacheRandomizer(std::string_view url) {
    const int first = engine::random_int(suffix_min, suffix_max_excluded);
    const int second = engine::random_int(suffix_min, suffix_max_excluded);
    return fmt::format("{}?p={}{}", url, first, second);
}
