#pragma once
// The database flag panel, for a tool scene to place: a panel "db_updator_objs" carrying
// DB_updator_manager and DB_updator_subFuncs, with the list input "input_text", the progress line
// "label_progree_update" and its buttons named after the operation they call (mark as test,
// unmark, add and take out the new-player mark, clear, close). It uses the scene's loading
// overlay. It is built hidden.
namespace engine {
class GameObject;
}

namespace authoring_scenes {

inline constexpr const char* kDbUpdatorName = "db_updator_objs";

engine::GameObject& add_db_updator_panel(engine::GameObject& parent, float y,
                                         engine::GameObject& loading);

}  // namespace authoring_scenes
