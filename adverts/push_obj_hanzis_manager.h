#pragma once
// The row of character cells on the pushed-sentence card: the card's label objects, one per
// character, in order. A view holder with no behaviour of its own.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class push_obj_hanzis_manager : public engine::Component {
  public:
    push_obj_hanzis_manager() = default;
    push_obj_hanzis_manager(const push_obj_hanzis_manager&) = default;

    // Set in the scene.
    std::vector<engine::ObjectRef> hanzis;
};
