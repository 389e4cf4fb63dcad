#pragma once
// The companion of the clip study scene's controller, on "0_SceneManager": the clip's
// screen-transform text, the platform buttons, the favourite heart, and the two routines that
// start the study of one section for a clip opened from a pushed sentence or today's card.
// It keeps nothing between calls.
//
// Screen-transform text: x, y, w and h joined by "/" (decimal x and y, integer w and h; each
// field may carry white space around it; fields after the fourth are ignored). Only a text that
// reads whole changes the screen: an empty text keeps the scene's placement silently, any other
// that does not read keeps it and logs "movie screen resize error!!!!".
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Texture.h"

class vesk_ContentManager;

class SubFuncs_vesk_study : public engine::Component {
  public:
    static constexpr const char* kResizeError = "movie screen resize error!!!!";
    // The heart: its sprites and sizes; the scene scales the icon to its own units.
    static constexpr const char* kHeartOnSprite = "appbar.heart";
    static constexpr const char* kHeartOffSprite = "appbar.heart.outline";
    static constexpr int kHeartOnSize = 130;
    static constexpr int kHeartOffSize = 120;
    // The child of a heart button that shows the heart.
    static constexpr const char* kHeartIconName = "Background";
    // The section start: how long the player treats the clip as opened from a pushed sentence,
    // and the card that such a clip was opened from.
    static constexpr double kPushSentenceSeconds = 18.0;
    static constexpr const char* kPushSentenceObject = "sentence_obj";

    // Applies the text to the screen's position and its texture's size.
    static void resize_movieScreen(widgets::Texture& screenObj, std::string_view transform_str);

    // Android: the Android heart, no back button (the Back key serves); elsewhere the other
    // heart and the back button. A missing button is skipped.
    static void set_ui_according_to_OS(engine::GameObject* btn_android, engine::GameObject* btn_ios,
                                       engine::GameObject* backBtn);

    // The heart of the clip being studied on `btn_like`.
    static void operate_load_like_this(engine::GameObject& btn_like);
    static void setBtn_heart_onOff(bool is_like, engine::GameObject& btn_like);
    // Adds the clip to the favourites or takes it out, with the player's toast and the heart.
    static void operate_click_like_this(engine::GameObject& btn_like,
                                        vesk_ContentManager& contentManager);

    // Repeats `target_repeat_section` (kept within the sections) once the video has started:
    // at once for a pushed sentence, after the automatic first repeat for today's clip; then
    // removes the pushed-sentence card.
    engine::Routine IEnum_operate_push_repeat(engine::Ref<vesk_ContentManager> contentManager,
                                              int target_repeat_section, bool is_showToday);
    // After `waitTime` game seconds sets the player's is_comeFrom_pushSentence to `targetVal`.
    engine::Routine IEnum_changeBool_val(engine::Ref<vesk_ContentManager> contentManager,
                                         double waitTime, bool targetVal);
};
