#pragma once
// One row of the advert list: its widgets and its advert. The row object holds the container
// `root` (what the list's culling switches on and off) with the background "SpriteBG", the go
// button and the delete button under it, so the row of any of those is the parent of its
// parent; the tap area bound to "onTap_list" lies directly under the row object.
#include "core/Pelto_Statics.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

class ListItem_manager : public engine::Component {
  public:
    // Set in the template.
    engine::Ref<widgets::Label> label_title;
    engine::Ref<widgets::Label> label_subtitle;
    engine::Ref<widgets::Label> label_level;
    engine::Ref<widgets::Label> label_sentenceCount;
    engine::Ref<widgets::Sprite> spriteBG;
    engine::ObjectRef goBtn;
    engine::ObjectRef deleteBtn;
    engine::ObjectRef root;

    // Set when the row is made.
    Pelto_Statics::Record listDataSet;
    bool is_new_item = false;

    // The row of a button or background inside its container: the parent of its parent, when
    // that carries a row; else null.
    static ListItem_manager* row_of(const engine::GameObject& child);
};
