#pragma once
// A small badge over the advert preview: a tinted background sprite with a short label. The
// list makes it the "NEW" mark of a recently uploaded advert.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

class labelMark_manager : public engine::Component {
  public:
    static constexpr const char* kNewText = "NEW";
    static constexpr int kNewRed = 254;
    static constexpr int kNewGreen = 128;
    static constexpr int kNewBlue = 128;
    static constexpr int kNewAlpha = 200;

    // Set in the scene.
    engine::Ref<widgets::Sprite> spriteBG;
    engine::Ref<widgets::Label> labelTxt;

    // Pink background at alpha 200/255, white "NEW".
    void set_as_new();

    // Each channel / 255, alpha 1.
    static widgets::Color intColor_to_floatColor(int r, int g, int b);
    static float intAlpha_to_floatAlpha(int a);
};
