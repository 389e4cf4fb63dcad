/*
 * Exposes the thumbnail start by name and passes the tile's clip and texture to the loader on the
 * same object, or logs a warning without one.
 */
#include "clips/Relate_oneItem_manager.h"

#include "clips/vesk__OneThumb_downloadManager.h"
#include "platform/base/Log.h"

Relate_oneItem_manager::Relate_oneItem_manager() {
    expose("start_getThumb", &Relate_oneItem_manager::start_getThumb);
}

void Relate_oneItem_manager::start_getThumb() {
    auto* loader = object().get<vesk__OneThumb_downloadManager>();
    if (loader == nullptr) {
        base::log_warning("a related-clip tile has no thumbnail loader");
        return;
    }
    loader->start_getThumb(this_listDataset, tex_thumb.get());
}
