#pragma once
// The pushed-sentence card and what the notification object "im_PushNoti_obj" carries for it:
// the service start, the hand-off check, the card launcher, the card's place (shown with the
// first card, drawn over any scene) and the test panel.
#include "platform/engine/Template.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace sentence_card {

// The test panel is "testUI_pushNoti" (the selector has its own "testUI").
// The card "sentence_obj": sentence (one label, or a row of 14 character cells), pinyin,
// meaning, the go button with its caption "Label_go" and "Background", and "Button_x".
engine::Template sentence_card();
// Puts the push components, the card's place and the test panel on the notification object.
void furnish_push_noti_object(engine::GameObject& object);
// Makes every later notification object of `engine` furnished.
void install(engine::Engine& engine);

}  // namespace sentence_card
