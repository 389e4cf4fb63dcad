#pragma once
// A material as scene code makes one to hand on: a shader name, colours by property name
// ("_Color"), and whether it is hidden and never saved with a scene. Widgets draw with their
// own colour; a material is plain data for whoever takes it.
#include <map>
#include <string>

#include "platform/widgets/Color.h"

namespace widgets {

struct Material {
    std::string shader;
    std::map<std::string, Color, std::less<>> colors;
    bool hidden_and_unsaved = false;
};

}  // namespace widgets
