#pragma once
// The two-button yes/no popup. The popup's object stays active; `root` is active while it shows
// (Back-key handlers close an open popup first). Each button sends its own method name to its own
// target. An empty message keeps the label's text: the scene's preset question, or the last one.
//
// Operations that buttons may name: "unshow", "destroyme", "destroy_this", "onclick_exit".
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Label.h"

class TwoBtn_popupManager : public engine::Component {
  public:
    // Set in the scene.
    engine::ObjectRef root;
    engine::ObjectRef btnY;
    engine::ObjectRef btnN;
    engine::Ref<widgets::Label> labelMSG;
    engine::ObjectRef obj_to_show;

    TwoBtn_popupManager();

    void show(const std::string& message, engine::GameObject* yes_target,
              const std::string& yes_method, engine::GameObject* no_target,
              const std::string& no_method, int font_size);
    void unshow();
    // Whether `root` is shown.
    bool is_shown() const;
    // What a Back press does to a quit prompt: hides the popup when it shows, else shows the
    // question with yes and no sent to `target`.
    void show_or_unshow(const std::string& message, engine::GameObject& target,
                        const std::string& yes_method, const std::string& no_method, int font_size);
    // Destroy the popup's object at once (destroy_this releases unreferenced assets first).
    void destroyme();
    void destroy_this();
    void onclick_exit();
};
