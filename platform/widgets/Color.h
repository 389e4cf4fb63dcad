#pragma once
// A colour with alpha, each channel 0..1 as widgets store it. Scenes often give 8-bit
// channels; from_bytes divides each by 255.
namespace widgets {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color from_bytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color white() { return {}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    friend constexpr bool operator==(Color, Color) = default;
};

// The straight mix, exact at the ends: t = 0 gives a, t = 1 gives b.
constexpr float mix(float a, float b, float t) {
    return a * (1.0f - t) + b * t;
}

constexpr Color lerp(Color a, Color b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

}  // namespace widgets
