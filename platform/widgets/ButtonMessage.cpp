/*
 * Passes a pointer event on to send() only when it is the kind that trigger names.
 */
#include "platform/widgets/ButtonMessage.h"

namespace widgets {

void ButtonMessage::on_pointer_press() {
    if (trigger == Trigger::press) send();
}

void ButtonMessage::on_pointer_release() {
    if (trigger == Trigger::release) send();
}

void ButtonMessage::on_pointer_click() {
    if (trigger == Trigger::click) send();
}

}  // namespace widgets
