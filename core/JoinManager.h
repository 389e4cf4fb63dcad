#pragma once
// A developer placeholder of a sign-up screen: references to its loading object, message label,
// the two inputs and the ranking button, set in the scene. It has no behaviour.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextInput.h"

class JoinManager : public engine::Component {
  public:
    engine::ObjectRef loadingObj;
    engine::Ref<widgets::Label> label_msg;
    engine::Ref<widgets::TextInput> input_home;
    engine::Ref<widgets::TextInput> input_nickname;
    engine::ObjectRef btn_ranking;
};
