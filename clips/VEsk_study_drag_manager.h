#pragma once
// Swipes on the clip study screen: a press and release of the primary pointer that moved at
// least a tenth of the screen's width sideways, and no less sideways than up or down, is a
// swipe. A swipe to the right ("go left") goes to the previous tab, or to the previous saved
// word while the word-note screen is open; a swipe to the left ("go right") to the next one.
// The first time the study screen opens on this device (preference "was_shown_dragGuide") it
// shows the swipe guide under `guide_obj_root`; a scene without the guide's template stores
// nothing, so the guide still shows once the scene has it.
//
// The word-note card steps by message: the screen's object receives "show_wordNote_next_right"
// or "show_wordNote_next_left", only while the card ("Popup_wordNote" with its "rootOBj")
// shows.
#include <optional>
#include <string>

#include "core/ObjectHelper.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector.h"

class vesk_Content_UI_updator;

class VEsk_study_drag_manager : public engine::Component {
  public:
    static constexpr const char* kGuidePref = "was_shown_dragGuide";
    // A swipe moves at least the screen's width divided by this.
    static constexpr double kSwipeWidthDivisor = 10.0;
    static constexpr const char* kWordNoteScreenName = "UI Root_WordNote(manager)(Clone)";
    static constexpr const char* kWordNoteCardName = "Popup_wordNote";
    static constexpr const char* kWordNoteCardRoot = "rootOBj";
    static constexpr const char* kNextWordMessage = "show_wordNote_next_right";
    static constexpr const char* kPreviousWordMessage = "show_wordNote_next_left";

    // Set in the scene.
    engine::Ref<vesk_Content_UI_updator> content_ui_updator;
    engine::Template drag_guide_obj_prefab;
    engine::ObjectRef guide_obj_root;
    ObjectHelper ugm;

    // The word-note card steps to the next (right) or previous saved word, while it shows.
    void show_next_word(bool is_right);
    bool is_wordNote_showing() const;

    // Whether a press at `from` released at `to` (screen pixels) is a swipe on a screen this
    // wide.
    static bool is_swipe(engine::Vec2 from, engine::Vec2 to, double screen_width);

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_check_drag();
    void released_at(engine::Vec2 position);
    engine::GameObject* word_note_screen() const;

    std::optional<engine::Vec2> pressed_at_;
};
