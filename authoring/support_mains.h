#pragma once
// The controller of the tool hub "Suppoter_main": its buttons open the Korean and the English
// clip uploaders and the category menu editor, and the other hub "main_support".
#include "platform/engine/Component.h"

class support_mains : public engine::Component {
  public:
    support_mains();

    void onClick_upload_kr();
    void onClick_upload_eng();
    void onClick_goto_menu_edit();
    void onClick_goto_mainSupport();
};
