/*
 * Runs the loading cover through its life: it shows and takes taps from the start of the scene,
 * fades once unshow is called, and loses its two child objects two seconds later. The component
 * outlives those children, so calling unshow again must be harmless.
 */
#include <gtest/gtest.h>

#include "core/LoadingObj_withBackground_manager.h"
#include "core/scenes/LoadingCover.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"
#include "tests/core/PopupTestSupport.h"

namespace {

using popuptest::PopupTest;

TEST_F(PopupTest, LoadingCoverFadesOutAndGoesTwoSecondsLater) {
    open_scene("0_Main_vesk", {popup_templates::loading_cover()});
    engine::GameObject& cover = *engine_.find("loading_obj_with_whiteBG");
    auto& manager = *cover.get<LoadingObj_withBackground_manager>();
    ASSERT_TRUE(manager.bgObj && manager.progress_obj);
    EXPECT_TRUE(manager.bgObj->active_in_hierarchy()) << "visible when the scene starts";
    // The cover takes the taps meant for the scene behind it while it shows.
    drive("tap ui/loading_obj_with_whiteBG/bgObj\n");
    EXPECT_TRUE(manager.bgObj->get<widgets::BoxCollider>()->enabled());
    frames(30);
    // The angle is read after 30 frames, and any value but zero proves that the spinner started
    // without a call from the test.
    const float turned = manager.progress_obj->local_euler_angles().z;
    EXPECT_NE(turned, 0.0f) << "the spinner turns";

    manager.unshow();
    frames(20);
    EXPECT_LT(manager.bgObj->get<widgets::Sprite>()->alpha(), 1.0f);
    EXPECT_LT(manager.progress_obj->get<widgets::Panel>()->alpha(), 1.0f);
    // An ObjectRef tests false once its object is destroyed. That makes it the means to watch for
    // the removal, where a plain reference would dangle.
    engine::ObjectRef bg = manager.bgObj;
    // The 20 frames above count towards the two seconds, so this stops 1.95 s after unshow, with
    // the cover still there. The next 0.1 s reaches 2.05 s and passes the moment of removal.
    run_for(2.0 - 20 * testkit::kFrame - 0.05);
    EXPECT_TRUE(bg);
    run_for(0.1);
    EXPECT_FALSE(bg);
    EXPECT_FALSE(manager.progress_obj);
    EXPECT_TRUE(engine_.find("loading_obj_with_whiteBG")) << "the component stays";
    manager.unshow();  // a second call finds nothing left to fade
    run_for(2.1);
}

}  // namespace
