#pragma once
// The decoded images of one engine's files (engine.local<TextureCache>()): a file is decoded once
// and shared for as long as something shows it; a file changed since (size or time) is decoded
// again. The engine's "release unreferenced assets" drops every image nothing else holds.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/widgets/Image.h"

namespace widgets {

class TextureCache {
  public:
    explicit TextureCache(engine::Engine& engine);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Failures are not kept: the next load tries the file again.
    DecodeResult load(const std::filesystem::path& file);
    // Returns how many images were dropped.
    std::size_t trim();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::uintmax_t bytes;
        std::filesystem::file_time_type written;
        std::shared_ptr<const Image> image;
    };

    engine::Engine& engine_;
    engine::HookId hook_;
    std::map<std::string, Entry> entries_;
};

}  // namespace widgets
