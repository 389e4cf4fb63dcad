#pragma once
// A developer test of a download's progress: from the start of its scene, every frame while a
// request is held, `label_progress` shows its progress (0 to 1, as a decimal number). The
// button target "onClick_download" (a routine) asks `url` on the makers' main host with a GET
// and waits for it; the request is kept until the next download and ends with the component.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/http/Pending.h"
#include "platform/widgets/Label.h"

class download_testManager : public engine::Component {
  public:
    // Set in the scene.
    engine::Ref<widgets::Label> label_progress;
    std::string url = "/wuxlor/peltamor_vidad/contents/newpolo.zip";

    http::Pending www;

    download_testManager();

    engine::Routine onClick_download();

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_show_progress();
};
