/*
 * A substring search, so the mark may stand anywhere in the name.
 */
#include "core/IS_THIS_VESK_SCENE.h"

#include "platform/engine/Engine.h"

bool IS_THIS_VESK_SCENE::is_this_vesk_scene() {
    return engine::current().active_scene_name().find(kClipSceneMark) != std::string::npos;
}
