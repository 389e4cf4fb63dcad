#pragma once
// A tile of the related-clips popup: the clip's thumbnail and its key sentence with every blank
// drawn double, and a mark on the tile of the clip being studied. The tile's object also carries
// the thumbnail loader (vesk__OneThumb_downloadManager) and the culler's mark.
//
// Operations that the culler may name: "start_getThumb".
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Texture.h"

class vesk_ListDataSet;

class Relate_oneItem_manager : public engine::Component {
  public:
    // Set in the template.
    engine::Ref<widgets::Texture> tex_thumb;
    engine::Ref<widgets::Label> label_subtitle;
    engine::ObjectRef this_content_mark;
    // The tile's clip.
    std::shared_ptr<vesk_ListDataSet> this_listDataset;

    Relate_oneItem_manager();

    // The loader on this object, with this_listDataset and tex_thumb (once).
    void start_getThumb();
};
