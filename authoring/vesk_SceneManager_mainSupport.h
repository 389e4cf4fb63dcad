#pragma once
// The controller of the tool hub "main_support": its buttons open the companion application's
// clip uploader, the today's-clip scheduler, the test-content marker, the fallback-video list
// builder, the companion converter, the text-card maker, the clip presenter's settings and the
// other hub "Suppoter_main".
#include "platform/engine/Component.h"

class vesk_SceneManager_mainSupport : public engine::Component {
  public:
    vesk_SceneManager_mainSupport();

    void onClick_upload();
    void onClick_showToday();
    void onClick_makeToTest();
    void onClick_restoreSystem();
    void onClick_uploadFlutter();
    void onClick_txtMaker();
    void onClick_ymMain();
    void onClick_goto_supporterMain();
};
