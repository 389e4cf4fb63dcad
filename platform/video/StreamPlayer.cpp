/*
 * Resolves a link and hands the outcome to the base player, as a source to open or an error to
 * raise.
 */
#include "platform/video/StreamPlayer.h"

#include "platform/video/StreamResolver.h"

namespace video {

void StreamPlayer::open(std::string_view link) {
    link_ = std::string(link);
    LinkResolution resolution = resolve_stream_link(link);
    if (!resolution.source) {
        resolved_.clear();
        fail_source(std::move(resolution.error));
        return;
    }
    resolved_ = std::move(*resolution.source);
    open_source(resolved_);
    // Must follow open_source(), which empties the queue.
    queue(link_resolved, "link resolved");
    if (play_on_open) play();
}

}  // namespace video
