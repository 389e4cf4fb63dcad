/*
 * Keeps decoded images in a map by path and shares them with callers. The engine's release hook
 * calls trim on this object, so the destructor must take the hook out again, and the engine has to
 * outlive the cache.
 */
#include "platform/widgets/TextureCache.h"

#include <fmt/format.h>

namespace widgets {

TextureCache::TextureCache(engine::Engine& engine)
    : engine_(engine), hook_(engine.add_asset_release_hook([this] { trim(); })) {}

TextureCache::~TextureCache() {
    engine_.remove_asset_release_hook(hook_);
}

DecodeResult TextureCache::load(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec) return {nullptr, fmt::format("{} cannot be read", file.string())};
    const auto written = std::filesystem::last_write_time(file, ec);
    if (ec) return {nullptr, fmt::format("{} cannot be read", file.string())};
    // "a/./b.png" and "a/b.png" share an entry; the path is only tidied as text, so links are not
    // followed.
    const std::string key = file.lexically_normal().string();
    if (auto it = entries_.find(key); it != entries_.end()) {
        if (it->second.bytes == bytes && it->second.written == written)
            return {it->second.image, {}};
        entries_.erase(it);
    }
    DecodeResult result = decode_image_file(file);
    if (result.image) entries_[key] = {bytes, written, result.image};
    return result;
}

std::size_t TextureCache::trim() {
    // A count of 1 means that the map holds the only reference.
    return std::erase_if(entries_,
                         [](const auto& entry) { return entry.second.image.use_count() == 1; });
}

}  // namespace widgets
