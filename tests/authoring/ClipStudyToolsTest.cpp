// The editor's clip study with the screen-transform updater: the button shows when the test
// panel turned the clip updater on, a tap stores the placement for the clip's series, and the
// study opened again places its screen there; a failed store leaves the study as it was. The
// updater's requests go to a server of the test's own.
#include <gtest/gtest.h>

#include <mutex>

#include "authoring/Update_screenTransform_manager.h"
#include "authoring/scenes/StudyTools.h"
#include "tests/clips/ClipStudyTestSupport.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/OffscreenShot.h"

namespace {

// The fixture loads the study scene once against a local server that records each posted body and
// answers with a status the test chooses. A tap on the update button posts the placement; on
// success the scene is loaded again, which replaces scene_ and raises study_loads_, while on
// failure the count stays put. Tests therefore follow the outcome through the load count, the
// recorded posts and the placement text in record_.
class ClipStudyTools : public studytest::ClipStudyTest {
  protected:
    ClipStudyTools() {
        // The route is set before start(), and the settings come after it because the address
        // needs the port the server was given.
        server_.route("/wuxlor/", [this](const testkit::HttpTestRequest& request) {
            std::lock_guard lock(mutex_);
            posts_.push_back(request.body);
            return testkit::HttpTestReply::of(status_, "text/plain", "db add success");
        });
        EXPECT_TRUE(server_.start());
        base::Settings s = studytest::test_settings();
        s.set("main_host", "http://127.0.0.1:" + std::to_string(server_.port()));
        base::install_settings(s);
        // These flags, the cached study file and the clip's source are in place before load_scene
        // below, so the study finds them when it is built.
        vesk_Statics::is_using_testServer = true;
        vesk_Statics::is_update_screenTransform_byAdmin = true;
        cache_study_file(*record_, studytest::file_sections(3));
        source(clip());
        engine_.prefs().set_string(VEsk_study_drag_manager::kGuidePref, "TRUE");
        // Runs on each load and overwrites scene_, so object pointers kept from before a reload
        // must not be used after it.
        engine_.register_scene(clip_scenes::kStudySceneName, [this](engine::Engine& e) {
            scene_ = authoring_scenes::build_clip_study_with_tools(e);
            ++study_loads_;
        });
        engine_.register_scene(clip_scenes::kAfterStudySceneName, clip_scenes::build_after_study);
        engine_.load_scene(clip_scenes::kStudySceneName);
        frames(2);
    }
    std::size_t posts() {
        std::lock_guard lock(mutex_);
        return posts_.size();
    }

    testkit::HttpTestServer server_;
    std::mutex mutex_;
    std::vector<std::string> posts_;
    // Set before the tap. The reply body stays "db add success" even with 500, so the failure test
    // rests on the status alone.
    int status_ = 200;
};

TEST_F(ClipStudyTools, AStoredPlacementPlacesTheScreenWhenTheStudyOpensAgain) {
    ASSERT_EQ(study_loads_, 1);
    EXPECT_FLOAT_EQ(scene_.screenObj->object().local_position().y, 210.0f) << "the record's";
    drive("expect active btn_update_screenTransform\n");
    // Differs from the record in position and size, so x -16, y 250.5 and 640 by 360 must come
    // back as "-16/250.5/640/360".
    scene_.screenObj->object().set_local_position({-16.0f, 250.5f, 0.0f});
    scene_.screenObj->set_size(640, 360);
    testkit::OffscreenShot().shoot(engine_, dir_.path(), "clip_study_tools");
    drive("tap btn_update_screenTransform\n");
    ASSERT_TRUE(frames_until([&] { return study_loads_ == 2; }, 600));
    frames(2);
    EXPECT_EQ(record_->transform, "-16/250.5/640/360");
    EXPECT_FLOAT_EQ(scene_.screenObj->object().local_position().x, -16.0f);
    EXPECT_FLOAT_EQ(scene_.screenObj->object().local_position().y, 250.5f);
    EXPECT_EQ(scene_.screenObj->width(), 640);
    EXPECT_EQ(scene_.screenObj->height(), 360);
    // Held while posts_ is read directly; calling posts() here would lock the same non-recursive
    // mutex twice.
    std::lock_guard lock(mutex_);
    ASSERT_EQ(posts_.size(), 1u);
    // The body is form-encoded: %5B%5D is [] and %2F is the slash between the four values.
    EXPECT_NE(posts_[0].find("filenames%5B%5D=studyclip&transform=-16%2F250.5%2F640%2F360"),
              std::string::npos);
}

TEST_F(ClipStudyTools, AFailedStoreGivesTheButtonBackAndTheStudyStays) {
    status_ = 500;
    drive("tap btn_update_screenTransform\n");
    ASSERT_TRUE(frames_until([&] { return posts() == 1; }, 600));
    // The server records the post before the client has handled the reply, so the label needs a
    // wait of its own.
    ASSERT_TRUE(frames_until(
        [&] {
            return scene_.btn_update_screenTransform->find_child("Label")
                       ->get<widgets::Label>()
                       ->text() == Update_screenTransform_manager::kFailed;
        },
        600));
    // Gives a mistaken reload time to happen before the load count is checked.
    frames(5);
    EXPECT_EQ(study_loads_, 1);
    EXPECT_EQ(record_->transform, "0/210/720/405");
    drive("tap btn_update_screenTransform\n");
    ASSERT_TRUE(frames_until([&] { return posts() == 2; }, 600)) << "the button works again";
}

}  // namespace
