#pragma once
// The pushed-sentence card's launcher, on the notification object "im_PushNoti_obj" (which
// outlives scene loads, so its cards do too). show_obj replaces any card at once, moves to the
// clip main scene (a clip card) or to the advert list (an advert card), lays the card out and
// shows it; an advert card then shows the list's level selector once the list is the scene.
// The notified section waits in vesk_Statics or Pelto_Statics for the study; the other kind's
// section is cleared, so it never reaches a later study.
//
// Operations that buttons may name: "show_test_advert", "show_test_vesk" (the test panel's
// fixed cards, shown while vesk_Statics::is_test_pushNoti is set).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

class Sentence_obj_manager;

class Show_sentenceManager : public engine::Component {
  public:
    static constexpr const char* kCardName = "sentence_obj";

    // Set in the scene.
    engine::Template sentence_obj_prefab;
    engine::ObjectRef ui_camera;
    engine::ObjectRef testUI;

    // Set by code: the current card.
    engine::ObjectRef sentence_obj;

    Show_sentenceManager();

    void show_obj(const std::string& sentence, const std::string& pinyin,
                  const std::string& meaning, const std::string& content_key,
                  const std::string& difficulty, int section, bool is_vesk,
                  const std::string& red_word);
    void show_test_advert();
    void show_test_vesk();

    // The go button's text for a difficulty ("1" to "3" add stars; English has none).
    static std::string go_button_text(const std::string& difficulty, bool english);

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_show_levelSelector_when_list();
};
