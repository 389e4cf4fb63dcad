/*
 * Turns a link into a playable source or an error text, never both. The settings choose between
 * checking the link itself and building a backup address from its video id.
 */
#include "platform/video/StreamResolver.h"

#include <algorithm>
#include <cctype>
#include <span>

#include <fmt/format.h>

#include "platform/base/Settings.h"
#include "platform/codec/WatchLink.h"
#include "platform/video/MediaSource.h"

namespace video {

StreamResolverKind stream_resolver_kind(const base::Settings& settings) {
    const std::string text = settings.get_string("stream_resolver", "backup_movie");
    if (text == "backup_movie") return StreamResolverKind::backup_movie;
    if (text == "direct") return StreamResolverKind::direct;
    throw base::SettingsError(fmt::format(
        "setting \"stream_resolver\" is \"{}\"; it must be backup_movie or direct", text));
}

LinkResolution resolve_stream_link(std::string_view link, const base::Settings& settings) {
    StreamResolverKind resolver;
    std::string host;
    // A SettingsError from either read becomes the result's error text, so a bad setting reaches
    // the caller the same way as a bad link.
    try {
        resolver = stream_resolver_kind(settings);
        host = settings.get_string("backup_host");
    } catch (const base::SettingsError& e) {
        return {std::nullopt, e.what()};
    }
    if (resolver == StreamResolverKind::direct) {
        // The check sees the link as given; the source handed back has its surrounding blanks
        // removed.
        const SourceCheck check = check_media_source(link);
        if (!check.source) return {std::nullopt, check.error};
        return {std::string(trim_blanks(link)), {}};
    }
    const auto id = codec::watch_link_video_id(link);
    if (!id)
        return {std::nullopt,
                fmt::format("\"{}\" is not a video link that can be played", trim_blanks(link))};
    // Trailing slashes go, since the format below adds its own: host "media//" with id "abc" gives
    // "media/backup_movie/abc.mp4".
    std::string_view base = trim_blanks(host);
    while (base.ends_with('/'))
        base.remove_suffix(1);
    // Tested after trimming, so a host made only of slashes is refused too.
    if (base.empty())
        return {std::nullopt,
                "setting \"backup_host\" is empty: no video backup host to play from"};
    return {fmt::format("{}/backup_movie/{}.mp4", base, *id), {}};
}

LinkResolution resolve_stream_link(std::string_view link) {
    return resolve_stream_link(link, base::settings());
}

}  // namespace video
