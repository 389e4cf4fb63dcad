// Watch links come from the content list and sources from files and servers: any bytes must be
// refused or give a backup address whose id is plain letters, digits, "-" and "_".
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/base/Settings.h"
#include "platform/codec/WatchLink.h"
#include "platform/video/MediaSource.h"
#include "platform/video/StreamResolver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto id = codec::watch_link_video_id(text)) {
        if (id->empty() || id->size() > codec::kMaxVideoIdLength) __builtin_trap();
        for (char c : *id)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'))
                __builtin_trap();
    }
    static const base::Settings settings = [] {
        base::Settings s;
        s.set("backup_host", "http://backup.test");
        return s;
    }();
    const video::LinkResolution resolution = video::resolve_stream_link(text, settings);
    if (resolution.source && !resolution.source->starts_with("http://backup.test/backup_movie/"))
        __builtin_trap();
    const video::SourceCheck check = video::check_media_source(text);
    if (check.source && check.source->location.find("://") != std::string::npos &&
        check.source->local)
        __builtin_trap();
    if (!check.source && check.error.empty()) __builtin_trap();
    return 0;
}
