#pragma once
// The bottom bar of the clip catalogue scenes, in the root "UI Root_Middle (downbar,
// dont_destory)" that the main scene creates once and that stays across loads between the two
// catalogue scenes: search, favourites, history and mail buttons and a news line that crosses
// the screen again and again. Within two frames of any other scene becoming active the bar
// destroys its root (and so itself).
//
// Operations that buttons may name: "onClick_search", "onClick_like", "onClick_history",
// "onClcik_mailTo".
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

class vesk_downPart_manager : public engine::Component {
  public:
    static constexpr const char* kMainScene = "0_Main_vesk";
    static constexpr const char* kListScene = "1_List_vesk";
    static constexpr const char* kEnglishNews =
        "Vesk Chinese provides various contents you may study using youtube clips. This study "
        "system will be very helpful to enhance your level of chinese.";
    static constexpr float kNewsStartX = 720.0f;
    static constexpr float kNewsEndX = -3288.0f;
    static constexpr float kNewsSeconds = 40.0f;
    static constexpr const char* kMailSubjectEnglish = "[VESK CHINESE] Inquiry/Proposal";
    static constexpr const char* kMailSubjectKorean = "[모라닌] 건의하기/문의하기";
    static constexpr const char* kContactSetting = "makers_contact_mail";

    // Set in the scene.
    engine::ObjectRef most_parent_obj;
    engine::Template search_obj_prefab;
    engine::ObjectRef news_label_obj;

    vesk_downPart_manager();

    void onClick_search();
    void onClick_like();
    void onClick_history();
    void onClcik_mailTo();

    // The mail link the mail button opens: "mailto:" + the makers' address + the subject,
    // percent-encoded; empty when the build has no address.
    static std::string mail_link();

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_run();
    // The front-most widget root's "Camera"/"root" of the active catalogue scene.
    engine::GameObject* search_parent() const;
    void open_list(bool favourites);
};
