#pragma once
// An object's visible text, for the scripted driver and tree dumps. Widgets that show text
// (labels, inputs) implement it on their component; inputs also accept typing.
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class TextHolder {
  public:
    virtual ~TextHolder() = default;

    virtual std::string shown_text() const = 0;

    virtual bool accepts_typing() const { return false; }
    // As if the user cleared the field and typed `text`. Only called when accepts_typing().
    virtual void type_text(std::string_view /*text*/) {}
};

// The first live component of the object that holds text, else nullptr.
TextHolder* text_holder_of(const GameObject& object);

}  // namespace engine
