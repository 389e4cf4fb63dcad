#pragma once
// The question-and-answer page's close button target: "onClick_killme" releases unreferenced
// assets and destroys the page (the object this component is on) at once.
#include "platform/engine/Component.h"

class QnA_manager : public engine::Component {
  public:
    QnA_manager();

    void onClick_killme();
};
