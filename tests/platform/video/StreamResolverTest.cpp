/*
 * Checks three steps that work on text alone: taking the video id out of a watch link, turning a
 * link and the settings into a source, and deciding whether a source may be played. The backup
 * resolver joins the first two, since the id becomes the file name of the backup movie. No engine
 * or fixture is needed, because the settings are passed in as an object. Cases sit in tables where
 * nullptr marks a refusal.
 */
#include <gtest/gtest.h>

#include "platform/base/Settings.h"
#include "platform/codec/WatchLink.h"
#include "platform/video/MediaSource.h"
#include "platform/video/StreamResolver.h"

namespace {

using codec::watch_link_video_id;
using video::check_media_source;
using video::resolve_stream_link;

TEST(StreamResolver, VideoIdsOfWatchLinks) {
    struct Case {
        const char* link;
        const char* id;  // nullptr: none
    };
    // The host is matched without regard to case, but the id keeps its own: Abc stays Abc. Outer
    // spaces, a missing scheme, other parameters and a fragment are tolerated. The parameter must
    // be named exactly v, so vv is refused. Escapes are not decoded, so a percent sign, dot or
    // slash makes the id invalid, which matters because the id ends up in a path.
    for (const Case& c : {
             Case{"https://www.youtube.com/watch?v=a1B2c3-_x9Z", "a1B2c3-_x9Z"},
             Case{"http://youtube.com/watch?v=abc&t=42s", "abc"},
             Case{"  https://m.youtube.com/watch?feature=share&v=abc#top \n", "abc"},
             Case{"www.youtube.com/watch?v=abc&list=PL1", "abc"},
             Case{"HTTPS://WWW.YOUTUBE.COM/watch?v=Abc", "Abc"},
             Case{"https://youtu.be/abc?t=3", "abc"},
             Case{"youtu.be/abc/", "abc"},
             Case{"https://youtu.be/", nullptr},
             Case{"https://www.youtube.com/watch?v=", nullptr},
             Case{"https://www.youtube.com/watch?vv=abc", nullptr},
             Case{"https://www.youtube.com/results?v=abc", nullptr},
             Case{"https://example.com/watch?v=abc", nullptr},
             Case{"https://www.youtube.com/watch?v=a%2Fb", nullptr},
             Case{"https://www.youtube.com/watch?v=../x", nullptr},
             Case{"https://youtu.be/a.b", nullptr},
             Case{"", nullptr},
         }) {
        const auto id = watch_link_video_id(c.link);
        if (c.id == nullptr)
            EXPECT_FALSE(id.has_value()) << c.link << " gave " << id.value_or("");
        else
            EXPECT_EQ(id.value_or("<none>"), c.id) << c.link;
    }
    // The longest accepted id has 64 characters.
    EXPECT_FALSE(watch_link_video_id("https://youtu.be/" + std::string(65, 'a')));
    EXPECT_TRUE(watch_link_video_id("https://youtu.be/" + std::string(64, 'a')));
}

TEST(StreamResolver, BackupMovieIsTheDefaultAndDirectPlaysTheLinkItself) {
    base::Settings settings;
    // The outer spaces and the final slash are deliberate: both must go, or the joined address
    // would hold a space or a double slash.
    settings.set("backup_host", " http://127.0.0.1:8080/backup/ ");
    // No stream_resolver is set yet, so this takes the default.
    const auto backup = resolve_stream_link("https://youtu.be/Xy_1", settings);
    // On failure the error text takes the place of the address, so the test output shows the
    // reason.
    EXPECT_EQ(backup.source.value_or(backup.error),
              "http://127.0.0.1:8080/backup/backup_movie/Xy_1.mp4");

    settings.set("stream_resolver", "direct");
    EXPECT_EQ(resolve_stream_link(" https://cdn.test/a.mp4 ", settings).source.value_or(""),
              "https://cdn.test/a.mp4");
    // Direct does not mean unchecked: a link that is neither a file nor a web address is still
    // refused.
    EXPECT_FALSE(resolve_stream_link("edl://x", settings).source);

    settings.set("stream_resolver", "magic");
    const auto unknown = resolve_stream_link("https://youtu.be/Xy_1", settings);
    EXPECT_FALSE(unknown.source);
    // The message has to name the setting, so that whoever mistyped its value can find it.
    EXPECT_NE(unknown.error.find("stream_resolver"), std::string::npos);

    settings.set("stream_resolver", 3);  // a setting of the wrong type is an error, not a crash
    EXPECT_FALSE(resolve_stream_link("https://youtu.be/Xy_1", settings).source);
}

TEST(MediaSource, OnlyFilesAndWebAddressesAreAccepted) {
    struct Case {
        const char* text;
        const char* location;  // nullptr: refused
        // Read only for accepted rows; in refused ones the value has no effect.
        bool local;
    };
    for (const Case& c : {
             Case{"/data/contents/a/movie.mp4", "/data/contents/a/movie.mp4", true},
             Case{"file:///data/a b.mp4", "/data/a b.mp4", true},
             Case{"relative/movie.mp4", "relative/movie.mp4", true},
             Case{" https://host/backup_movie/x.mp4\n", "https://host/backup_movie/x.mp4", false},
             Case{"HTTP://host/x.mp4", "HTTP://host/x.mp4", false},
             Case{"file://relative.mp4", nullptr, false},
             Case{"file:///a/edl://b.mp4", nullptr, false},
             Case{"http://", nullptr, false},
             Case{"https:///x.mp4", nullptr, false},
             Case{"https://host/a b.mp4", nullptr, false},
             Case{"edl://%10%/etc/passwd", nullptr, false},
             Case{"av://lavfi:anullsrc", nullptr, false},
             Case{"ytdl://abc", nullptr, false},
             Case{"/data/a\x01.mp4", nullptr, false},
             Case{"   ", nullptr, false},
         }) {
        const video::SourceCheck check = check_media_source(c.text);
        if (c.location == nullptr) {
            EXPECT_FALSE(check.source) << c.text;
            EXPECT_FALSE(check.error.empty()) << c.text;
        } else {
            // Must stop the test here, because the next lines read through the source.
            ASSERT_TRUE(check.source) << c.text << ": " << check.error;
            EXPECT_EQ(check.source->location, c.location);
            EXPECT_EQ(check.source->local, c.local) << c.text;
        }
    }
}

}  // namespace
