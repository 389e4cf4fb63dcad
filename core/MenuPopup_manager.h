#pragma once
// The menu popup: shows and hides its `root`, and opens the how-to page, the FAQ page (their
// addresses are settings, read through Pelto_Statics) and a new mail to the makers (setting
// "makers_contact_mail") through the platform's open-URL service. The mail's subject is
// percent-encoded so that every mail program reads back "[모라닌] 건의하기/문의하기". An empty
// address is logged and opens nothing.
//
// Operations that buttons may name: "onclick_show", "onclick_unshow", "onClick_open_shuoming",
// "onClick_open_faq", "onClcik_mailTo".
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class MenuPopup_manager : public engine::Component {
  public:
    static constexpr std::string_view kContactSetting = "makers_contact_mail";
    static constexpr std::string_view kMailSubject = "[모라닌] 건의하기/문의하기";

    // Set in the scene.
    engine::ObjectRef root;

    MenuPopup_manager();

    void onclick_show();
    void onclick_unshow();
    void onClick_open_shuoming();
    void onClick_open_faq();
    void onClcik_mailTo();

    // The makers' contact address of the build; empty when the settings have none.
    static std::string contact_address();

  private:
    void open(const std::string& address, std::string_view what);
};
