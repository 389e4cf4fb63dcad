#pragma once
// Hides a list of objects as soon as its scene is loaded, before any of the scene's start-up
// code runs: each object is switched off together with every object below it, so showing the
// object again later shows none of its children until they are shown too. Missing entries are
// skipped.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Set_invisible_Manager : public engine::Component {
  public:
    std::vector<engine::ObjectRef> to_invisible_objs;

  protected:
    void on_create() override;
};
