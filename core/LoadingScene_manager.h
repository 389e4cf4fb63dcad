#pragma once
// The first scene's controller. When it starts it sets the language mode (except on Android,
// which keeps KOR): the stored "user_selected_lang" decides when there is one ("KOR" is Korean,
// any other text English), else the system language (Korean or English for every other one).
// Then it loads "SELECTOR".
#include <string_view>

#include "core/vesk_Statics.h"
#include "platform/engine/Component.h"

class LoadingScene_manager : public engine::Component {
  public:
    static constexpr std::string_view kLanguageKey = "user_selected_lang";
    static constexpr std::string_view kNothing = "nothing";
    static constexpr std::string_view kKorean = "KOR";
    static constexpr std::string_view kKoreanSystemLanguage = "Korean";

    // The mode for a stored choice ("nothing" when none) and the system language's name.
    static vesk_Statics::LANG_MODE language_for(std::string_view stored,
                                                std::string_view system_language);

  protected:
    void on_start() override;
};
