/*
 * Turns four named button calls into scene changes: the constructor exposes each handler under a
 * string name, and each handler passes its own ToolScenes constant to ToolScenes::open.
 */
#include "authoring/support_mains.h"

#include "authoring/ToolScenes.h"

// The strings are separate from the method names, so renaming a method leaves its exposed name
// unchanged.
support_mains::support_mains() {
    expose("onClick_upload_kr", &support_mains::onClick_upload_kr);
    expose("onClick_upload_eng", &support_mains::onClick_upload_eng);
    expose("onClick_goto_menu_edit", &support_mains::onClick_goto_menu_edit);
    expose("onClick_goto_mainSupport", &support_mains::onClick_goto_mainSupport);
}

void support_mains::onClick_upload_kr() {
    ToolScenes::open(engine(), ToolScenes::kUploaderKorean);
}

void support_mains::onClick_upload_eng() {
    ToolScenes::open(engine(), ToolScenes::kUploaderEnglish);
}

void support_mains::onClick_goto_menu_edit() {
    ToolScenes::open(engine(), ToolScenes::kMenuEditor);
}

void support_mains::onClick_goto_mainSupport() {
    ToolScenes::open(engine(), ToolScenes::kMainSupportHub);
}
