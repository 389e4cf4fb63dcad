#include "clips/vesk_Content_UI_updator.h"

void vesk_Content_UI_updator::initialized(std::shared_ptr<vesk_StudyUIs> in_studyUIs) {
    studyUIs = std::move(in_studyUIs);
    if (studyUIs && studyUIs->label_subtitle) studyUIs->label_subtitle->set_text("");
}
