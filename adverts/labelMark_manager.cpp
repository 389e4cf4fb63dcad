/*
 * Paints a badge and writes its text, skipping whichever of the two widgets is not set.
 */
#include "adverts/labelMark_manager.h"

void labelMark_manager::set_as_new() {
    if (spriteBG) {
        widgets::Color background = intColor_to_floatColor(kNewRed, kNewGreen, kNewBlue);
        background.a = intAlpha_to_floatAlpha(kNewAlpha);
        spriteBG->set_color(background);
    }
    if (labelTxt) {
        labelTxt->set_color(widgets::Color::white());
        labelTxt->set_text(kNewText);
    }
}

widgets::Color labelMark_manager::intColor_to_floatColor(int r, int g, int b) {
    // The float divisor avoids integer division: 128 gives about 0.502, where 128 / 255 would give
    // 0.
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

float labelMark_manager::intAlpha_to_floatAlpha(int a) {
    return a / 255.0f;
}
