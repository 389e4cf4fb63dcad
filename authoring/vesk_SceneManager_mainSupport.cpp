/*
 * Turns each button of the hub into a scene change: the constructor exposes the handlers by name,
 * and each handler passes one ToolScenes constant to ToolScenes::open. The class keeps no state of
 * its own, so the handlers do not depend on each other or on any order.
 */
#include "authoring/vesk_SceneManager_mainSupport.h"

#include "authoring/ToolScenes.h"

vesk_SceneManager_mainSupport::vesk_SceneManager_mainSupport() {
    // The strings are the names by which a handler is reached from outside the class, so renaming
    // a method must leave its string as it is, or change both ends together.
    expose("onClick_upload", &vesk_SceneManager_mainSupport::onClick_upload);
    expose("onClick_showToday", &vesk_SceneManager_mainSupport::onClick_showToday);
    expose("onClick_makeToTest", &vesk_SceneManager_mainSupport::onClick_makeToTest);
    expose("onClick_restoreSystem", &vesk_SceneManager_mainSupport::onClick_restoreSystem);
    expose("onClick_uploadFlutter", &vesk_SceneManager_mainSupport::onClick_uploadFlutter);
    expose("onClick_txtMaker", &vesk_SceneManager_mainSupport::onClick_txtMaker);
    expose("onClick_ymMain", &vesk_SceneManager_mainSupport::onClick_ymMain);
    expose("onClick_goto_supporterMain",
           &vesk_SceneManager_mainSupport::onClick_goto_supporterMain);
}

void vesk_SceneManager_mainSupport::onClick_upload() {
    // Opens the Japanese uploader in particular; the other handlers have no language in their
    // constant.
    ToolScenes::open(engine(), ToolScenes::kUploaderJapanese);
}

void vesk_SceneManager_mainSupport::onClick_showToday() {
    ToolScenes::open(engine(), ToolScenes::kShowToday);
}

void vesk_SceneManager_mainSupport::onClick_makeToTest() {
    ToolScenes::open(engine(), ToolScenes::kMakeToTest);
}

void vesk_SceneManager_mainSupport::onClick_restoreSystem() {
    ToolScenes::open(engine(), ToolScenes::kRestoreSystem);
}

void vesk_SceneManager_mainSupport::onClick_uploadFlutter() {
    ToolScenes::open(engine(), ToolScenes::kUploadFlutter);
}

void vesk_SceneManager_mainSupport::onClick_txtMaker() {
    ToolScenes::open(engine(), ToolScenes::kTextCardMaker);
}

void vesk_SceneManager_mainSupport::onClick_ymMain() {
    ToolScenes::open(engine(), ToolScenes::kPresenterSettings);
}

void vesk_SceneManager_mainSupport::onClick_goto_supporterMain() {
    ToolScenes::open(engine(), ToolScenes::kSupporterHub);
}
