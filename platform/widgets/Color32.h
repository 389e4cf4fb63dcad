#pragma once
// A colour given in 8-bit channels (0..255), as scenes and scene code write colours. Widgets
// store floating channels (Color.h); to_color divides each channel by 255.
#include <cstdint>

#include "platform/widgets/Color.h"

namespace widgets {

struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color to_color() const { return Color::from_bytes(r, g, b, a); }

    friend constexpr bool operator==(Color32, Color32) = default;
};

}  // namespace widgets
