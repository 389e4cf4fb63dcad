#pragma once
// A developer test component with a result label; its button handler "onClick_check" does
// nothing, so the label keeps whatever the scene gave it.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Label.h"

class Check_test_manager : public engine::Component {
  public:
    engine::Ref<widgets::Label> label_result;

    Check_test_manager() { expose("onClick_check", &Check_test_manager::onClick_check); }

    void onClick_check() {}
};
