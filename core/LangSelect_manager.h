#pragma once
// The language popup's choices. It sits on the popup object beside its OneBtn_popupManager,
// whose `root` is the visible popup.
//
// Choosing the language already in use only closes the popup. Choosing the other one tags the
// device at the push service with "LANG" ("KOR" or "ENG"), stores the choice under
// "user_selected_lang" (the first scene reads it at the next start), sets the language mode,
// makes the next clip main scene download its content list afresh, lets the localisation manager
// take the language and moves to "SELECTOR", where every label starts in the new language.
//
// Operations that buttons may name: "onClick_kor", "onClick_eng", "onClick_x".
#include <string_view>

#include "core/vesk_Statics.h"
#include "platform/engine/Component.h"

class LangSelect_manager : public engine::Component {
  public:
    static constexpr std::string_view kLanguageKey = "user_selected_lang";
    static constexpr std::string_view kLanguageTag = "LANG";

    LangSelect_manager();

    void onClick_kor();
    void onClick_eng();
    void onClick_x();

  private:
    void choose(vesk_Statics::LANG_MODE mode, std::string_view text);
};
