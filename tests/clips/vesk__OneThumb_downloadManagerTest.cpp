// The clip item loader against a test server: the cache rule (over 500 bytes), what a download
// leaves in the cache and when, the re-check's growing waits and their cap, the study-file
// prefetch, and pictures released and taken back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "clips/ContentFile_chekcer.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "platform/widgets/Texture.h"
#include "platform/widgets/UiRoot.h"
#include "tests/clips/ClipItemTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Loader = vesk__OneThumb_downloadManager;

class ThumbLoader : public cliptest::ClipItemTest {
  protected:
    // Plain pointers into objects that the engine holds. They may be used only while the scene
    // that contains the item is loaded.
    struct Item {
        Loader* loader;
        widgets::Texture* texture;
    };
    // A clip item: a loader on the item, its texture below it.
    Item item(const std::string& name = "item") {
        // The root is made when first needed, and all items of a test hang below it.
        if (root_ == nullptr) root_ = &widgets::make_ui_root(engine(), "UI Root");
        engine::GameObject& object = engine().create_object(name, root_);
        auto& loader = object.add<Loader>();
        auto& texture = engine().create_object("uiTex", &object).add<widgets::Texture>();
        return {&loader, &texture};
    }
    fs::path cached_thumb(const std::string& code) const {
        return fs::path(cache_folder()) / (code + ".jpg");
    }
    // A file of exactly `size` bytes that decodes: a small picture, padded after its end.
    std::string padded_picture(std::size_t size) {
        // A picture of 8 by 8 is small enough to be padded to 500 bytes. Its width also tells it
        // apart from the 64 wide pictures that the server gives out.
        std::string bytes = png(8, 8);
        EXPECT_LT(bytes.size(), size) << "the picture must be smaller than the padding target";
        bytes.resize(size, '\0');
        return bytes;
    }

    engine::GameObject* root_ = nullptr;
};

TEST_F(ThumbLoader, CachedThumbCountsOnlyAboveFiveHundredBytes) {
    struct Case {
        std::size_t bytes;
        bool fetched;
    };
    // Both sides of the limit: 500 bytes are not enough and cause a fetch, 501 are used as they
    // are.
    const Case cases[] = {{500, true}, {501, false}};
    for (const Case& c : cases) {
        const std::string code = "cached_" + std::to_string(c.bytes);
        // Written before the loader starts, so that its first look into the cache finds the file.
        testkit::write_all(cached_thumb(code), padded_picture(c.bytes));
        server_.serve_thumb(code, jpeg(64, 36));
        Item it = item(code);
        it.loader->start_getThumb(clip(code), it.texture);
        ASSERT_TRUE(paced_until([&] { return it.loader->shows_picture(); })) << c.bytes;
        EXPECT_EQ(server_.thumb_hits(code), c.fetched ? 1 : 0) << c.bytes << " bytes";
        // is_showing_thumb is set when the picture came from the cache and stays unset after a
        // download. The width checks the same from the picture itself: 8 is the cached one, 64 the
        // server's.
        EXPECT_EQ(it.loader->is_showing_thumb, !c.fetched) << c.bytes << " bytes";
        EXPECT_EQ(it.texture->image()->width, c.fetched ? 64 : 8) << c.bytes << " bytes";
    }
}

TEST_F(ThumbLoader, DownloadedThumbIsShownAndCachedWholeAndTheLoaderStartsOnce) {
    const std::string picture = jpeg(96, 54);
    server_.serve_thumb("hls01", picture);
    Item it = item();
    it.loader->start_getThumb(clip("hls01"), it.texture);
    // A second start on the same loader has no effect. The hit count below would be 2 if it began
    // another fetch.
    it.loader->start_getThumb(clip("hls01"), it.texture);
    EXPECT_TRUE(it.loader->is_operated);
    ASSERT_TRUE(paced_until([&] { return it.loader->shows_picture(); }));
    EXPECT_EQ(it.texture->image()->width, 96);
    // The cache must hold the bytes that the server sent, not a picture encoded anew, and the
    // temporary file must be gone afterwards.
    EXPECT_EQ(testkit::read_all(cached_thumb("hls01")), picture);
    EXPECT_FALSE(fs::exists(cached_thumb("hls01").string() + ".tmp"));
    // Long enough for the first re-check, which comes about 3 s after a fetch, to run and find
    // nothing left to do.
    paced_seconds(8.0);
    EXPECT_EQ(server_.thumb_hits("hls01"), 1) << "started once, and the re-check found it shown";
    EXPECT_EQ(it.loader->thumb_fetches(), 1);
}

TEST_F(ThumbLoader, FailedOrBrokenRepliesLeaveTheCachedCopyAlone) {
    // An error status with a picture for a body, and a 2xx body that is no picture.
    server_.serve_thumb("err_500", jpeg(64, 36), 500);
    server_.serve_thumb("not_jpeg", std::string(2000, 'x'));
    for (const char* code : {"err_500", "not_jpeg"}) {
        Item it = item(code);
        it.loader->start_getThumb(clip(code), it.texture);
    }
    // Waits for a second request for each clip. It shows that the first reply was judged a
    // failure, so by then a wrongly stored file would already exist.
    ASSERT_TRUE(paced_until(
        [&] { return server_.thumb_hits("err_500") >= 2 && server_.thumb_hits("not_jpeg") >= 2; }));
    EXPECT_FALSE(fs::exists(cached_thumb("err_500"))) << "a failed reply is never cached";
    EXPECT_FALSE(fs::exists(cached_thumb("not_jpeg"))) << "nor a body that is no picture";
}

// A clip for which the server has no thumbnail. The test notes the game time of each request and
// checks the gaps between them, so real machine speed does not enter into it.
TEST_F(ThumbLoader, MissingThumbIsAskedAgainAfterGrowingWaitsAndThenGivenUp) {
    Item it = item();
    it.loader->start_getThumb(clip("gone"), it.texture);
    std::vector<double> asked_at;
    const double started = engine().time().game_time();
    auto note = [&] {
        // Adds one time for each new hit since the last call. It runs inside the wait condition,
        // so a request is noted on the pass where it is first seen.
        while (static_cast<int>(asked_at.size()) < server_.thumb_hits("gone"))
            asked_at.push_back(engine().time().game_time() - started);
    };
    ASSERT_TRUE(paced_until([&] {
        note();
        return static_cast<int>(asked_at.size()) == Loader::kMaxThumbFetches;
    }));
    // Longer than the longest wait: no further request comes.
    paced_seconds(Loader::kMaxRecheckSeconds + 10.0);
    // Once more after the long wait, so that a request beyond the cap would be recorded and fail
    // the count.
    note();
    ASSERT_EQ(static_cast<int>(asked_at.size()), Loader::kMaxThumbFetches)
        << "a cap, not a request every 3 s for ever";
    const double first_wait = asked_at[1] - asked_at[0];
    EXPECT_GE(first_wait, 2.5);
    EXPECT_LE(first_wait, 3.6);
    // Starts at 2 because a gap can be compared only when there is one before it. After a wait of
    // 3 s about 6 s must follow, then 12 s, unless kMaxRecheckSeconds is smaller.
    for (std::size_t i = 2; i < asked_at.size(); ++i) {
        const double wait = asked_at[i] - asked_at[i - 1];
        const double before = asked_at[i - 1] - asked_at[i - 2];
        EXPECT_NEAR(wait, std::min(2.0 * before, Loader::kMaxRecheckSeconds), 0.2)
            << "wait " << i << " doubles the one before";
    }
    EXPECT_FALSE(it.loader->shows_picture());
    EXPECT_FALSE(fs::exists(cached_thumb("gone")));
    // Giving up has to end the routines as well, not just the requests.
    EXPECT_EQ(engine().running_routines(), 0u) << "the loader has given up";
}

TEST_F(ThumbLoader, CachedThumbThatDoesNotDecodeIsFetchedAgain) {
    // At 900 bytes the file passes the size rule, so only the failed decoding can send the loader
    // to the server. The good picture must then replace it.
    testkit::write_all(cached_thumb("broken"), std::string(900, 'z'));
    const std::string picture = jpeg(64, 36);
    server_.serve_thumb("broken", picture);
    Item it = item();
    it.loader->start_getThumb(clip("broken"), it.texture);
    ASSERT_TRUE(paced_until([&] { return it.loader->shows_picture(); }));
    EXPECT_EQ(server_.thumb_hits("broken"), 1);
    EXPECT_EQ(testkit::read_all(cached_thumb("broken")), picture);
}

TEST_F(ThumbLoader, PrefetchedStudyFileOpensWithoutARequest) {
    server_.serve_thumb("hls02", jpeg(64, 36));
    server_.serve_study_file("hls02", study_file());
    Item first = item("first");
    first.loader->start_getThumb(clip("hls02"), first.texture);
    // Just below the shortest prefetch delay, so a request seen by now would have come too early.
    paced_seconds(2.4);
    EXPECT_EQ(server_.study_hits("hls02"), 0) << "the prefetch waits 2.5 to 3.5 s";
    ASSERT_TRUE(paced_until([&] { return first.loader->is_success_download_contentFile; }));
    EXPECT_EQ(server_.study_hits("hls02"), 1);
    // Reads the same folder as the loader. The file must be usable in the eyes of a separate
    // checker, and not just marked as done by the loader that fetched it.
    const ContentFile_chekcer cache(cache_folder());
    EXPECT_TRUE(cache.is_wuxFile_usable(*clip("hls02")));

    // Another item of the same clip (a tap's hand-off checks the same way) finds it.
    Item second = item("second");
    second.loader->start_getThumb(clip("hls02"), second.texture);
    // Well past the longest prefetch delay of 3.5 s, so a second request would have been counted
    // by now.
    paced_seconds(6.0);
    EXPECT_EQ(server_.study_hits("hls02"), 1) << "the cached, readable file needs no request";
    EXPECT_EQ(server_.thumb_hits("hls02"), 1) << "nor its thumbnail";
}

// Two failures share one rule: a reply that is no study file, and no study file on the server at
// all. Both are asked for once more and then dropped, and nothing is stored.
TEST_F(ThumbLoader, StudyFileThatDoesNotReadIsNeverCachedAndAskedForTwiceAtMost) {
    server_.serve_thumb("bad_study", jpeg(64, 36));
    server_.serve_study_file("bad_study", "not a study file");
    server_.serve_thumb("no_study", jpeg(64, 36));
    Item bad = item("bad");
    bad.loader->start_getThumb(clip("bad_study"), bad.texture);
    Item none = item("none");
    none.loader->start_getThumb(clip("no_study"), none.texture);
    // The two attempts are over after at most 3.5 + 4.5 = 8 s. The remaining time would reveal a
    // third.
    paced_seconds(20.0);
    EXPECT_EQ(server_.study_hits("bad_study"), 2) << "once, and once more 3.5 to 4.5 s later";
    EXPECT_EQ(server_.study_hits("no_study"), 2);
    const ContentFile_chekcer cache(cache_folder());
    EXPECT_FALSE(cache.did_download_this_contentFile(*clip("bad_study")));
    EXPECT_FALSE(cache.did_download_this_contentFile(*clip("no_study")));
    EXPECT_FALSE(bad.loader->is_success_download_contentFile);
}

TEST_F(ThumbLoader, ReleasedPictureComesBackFromTheCacheAndAHiddenItemTakesNone) {
    server_.serve_thumb("hls03", jpeg(64, 36));
    Item it = item();
    it.loader->start_getThumb(clip("hls03"), it.texture);
    ASSERT_TRUE(paced_until([&] { return it.loader->shows_picture(); }));
    // The texture's parent is the item itself, so this hides the whole clip item, as when it
    // scrolls out of sight.
    it.texture->object().parent()->set_active(false);
    it.loader->release_picture();
    EXPECT_EQ(it.texture->image(), nullptr) << "the picture is let go";
    // The item must be visible again before restore_picture, because a hidden item takes no
    // picture.
    it.texture->object().parent()->set_active(true);
    it.loader->restore_picture();
    ASSERT_TRUE(paced_until([&] { return it.loader->shows_picture(); }));
    EXPECT_EQ(it.texture->image()->width, 64);
    EXPECT_EQ(server_.thumb_hits("hls03"), 1) << "from the cache, not the server";

    // An item hidden while its picture arrives keeps none until it is shown.
    server_.serve_thumb("hls04", jpeg(64, 36));
    Item hidden = item("hidden");
    hidden.texture->object().parent()->set_active(false);
    hidden.loader->start_getThumb(clip("hls04"), hidden.texture);
    // The cached file is the sign that the download has arrived, since the hidden item itself
    // shows nothing that could be waited for.
    ASSERT_TRUE(paced_until([&] { return fs::exists(cached_thumb("hls04")); }));
    // Gives the loader a few frames in which it could still put the picture on, so the null check
    // does not pass merely by being early.
    paced_frames(5);
    EXPECT_EQ(hidden.texture->image(), nullptr);
    hidden.texture->object().parent()->set_active(true);
    hidden.loader->restore_picture();
    ASSERT_TRUE(paced_until([&] { return hidden.loader->shows_picture(); }));
}

TEST_F(ThumbLoader, LeavingTheSceneEndsTheLoadersWork) {
    server_.serve_thumb("hls05", jpeg(64, 36));
    engine().register_scene("other", [](engine::Engine&) {});
    Item it = item();
    it.loader->start_getThumb(clip("hls05"), it.texture);
    const std::size_t running = engine().running_routines();
    // Taken before the scene changes. It proves that there was work to end, otherwise the zero
    // below would mean nothing.
    EXPECT_GE(running, 3u) << "the fetch, its re-check and the prefetch";
    engine().load_scene("other");
    // The change of scene is given two frames to take effect before the routines are counted.
    paced_frames(2);
    EXPECT_EQ(engine().running_routines(), 0u);
    // Longer than the longest prefetch delay, so a prefetch that had survived the scene would have
    // reached the server.
    paced_seconds(5.0);
    EXPECT_EQ(server_.study_hits("hls05"), 0);
}

}  // namespace
