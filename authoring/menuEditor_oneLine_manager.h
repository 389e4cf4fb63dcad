#pragma once
// One editable row of the category menu editor: the category code, the row's title, its ordering
// weight and whether the row's clips go by latest upload. The row's object is a copy of the
// editor's row template; its fields point at the copy's own inputs and toggle.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Toggle.h"

class menuEditor_oneLine_manager : public engine::Component {
  public:
    // Set in the template.
    engine::Ref<widgets::TextInput> input_code;
    engine::Ref<widgets::TextInput> input_title;
    engine::Ref<widgets::TextInput> input_weight;
    engine::Ref<widgets::Toggle> is_latest_order_toggle;
};
