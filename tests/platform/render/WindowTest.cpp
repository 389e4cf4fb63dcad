#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "RenderScene.h"
#include "platform/render/Backend.h"
#include "platform/render/Letterbox.h"
#include "platform/render/WindowInput.h"
#include "platform/services/ScreenPolicy.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Requirement.h"
#include "tests/support/XvfbServer.h"

namespace {

using testkit::XvfbServer;

constexpr testkit::Millis kChildLimit{60000};

class WindowTest : public enginetest::EngineTest {};

// What the window shows, into `file` (and a copy into $VESK_KEEP_SCREENSHOTS when set, for a
// person to look at); false when it cannot be read or written.
bool shoot(render::Window& window, const engine::Engine& engine,
           const std::filesystem::path& file) {
    try {
        window.write_png(engine, file);
        if (const char* keep = std::getenv("VESK_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Runs in a child process (ChildProcess.h).
int draw_in_window(engine::Engine& engine, const std::string& display,
                   const std::filesystem::path& file) {
    ::setenv("DISPLAY", display.c_str(), 1);
    std::unique_ptr<render::Window> window = render::open_backend(engine, false);
    if (!window) return 2;
    testkit::frames(engine, 3);
    if (!shoot(*window, engine, file)) return 3;
    engine.set_renderer(nullptr);
    return 0;
}

TEST_F(WindowTest, UnderXvfbTheWindowShowsTheLabelAndClipsThePanel) {
    VESK_TEST_NEEDS(XvfbServer::installed(), "Xvfb (scripts/setup installs it)");
    XvfbServer xvfb(1024, 768);  // smaller than the screen: the window is scaled to fit
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    const rendertest::SceneRects rects = rendertest::build_render_scene(engine_);
    const auto file = dir_.path() / "window.png";
    const auto exit_code = testkit::run_in_child(
        [&] { return draw_in_window(engine_, xvfb.display(), file); }, kChildLimit);
    ASSERT_TRUE(exit_code.has_value())
        << "the window did not draw within " << kChildLimit.count() << " ms";
    ASSERT_EQ(*exit_code, 0) << "window run ended with " << *exit_code
                             << " (2: no window, 3: no screenshot)";

    const auto picture = widgets::decode_image_file(file);
    ASSERT_NE(picture.image, nullptr) << picture.error;
    const float scale = static_cast<float>(picture.image->width) / 720.0f;
    EXPECT_NEAR(scale, render::fit_scale(720, 1280, 1024, 768), 0.01);
    EXPECT_LT(scale, 1.0f);
    const auto check = rendertest::check_picture(*picture.image, rects, scale, 1280);
    const float area = rects.label.width() * rects.label.height() * scale * scale;
    EXPECT_GT(check.glyph_pixels, area * 0.05f);
    EXPECT_EQ(check.red_outside, 0);
    EXPECT_GT(check.red_inside, check.clip_area * 9 / 10);
}

// Runs in a child process: the screen saver as the window leaves it after each frame, as
// "1" (allowed) and "0" (blocked), one digit a step.
int screen_saver_steps(engine::Engine& engine, const std::string& display) {
    ::setenv("DISPLAY", display.c_str(), 1);
    std::unique_ptr<render::Window> window = render::open_backend(engine, false);
    if (!window) return 2;
    auto& policy = engine.local<services::ScreenPolicy>();
    std::string steps = SDL_IsScreenSaverEnabled() ? "1" : "0";  // as opened
    for (const bool never_sleep : {true, true, false, true}) {
        policy.set_never_sleep(never_sleep);
        testkit::frames(engine, 1);
        steps += SDL_IsScreenSaverEnabled() ? "1" : "0";
    }
    engine.set_renderer(nullptr);
    std::puts(steps.c_str());
    return 0;
}

// The window leaves the screen saver to the system until a scene asks for a screen that never
// sleeps, and follows the request from the frame it changes.
TEST_F(WindowTest, TheScreenSaverIsBlockedExactlyWhileTheScreenMustNeverSleep) {
    VESK_TEST_NEEDS(XvfbServer::installed(), "Xvfb (scripts/setup installs it)");
    XvfbServer xvfb(1024, 768);
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    testkit::ChildProcess child =
        testkit::ChildProcess::fork([&] { return screen_saver_steps(engine_, xvfb.display()); });
    const testkit::ChildEnd end = child.wait(kChildLimit);
    ASSERT_TRUE(end.exited_with(0)) << end.describe() << " (2: no window)";
    EXPECT_EQ(child.read_line(testkit::Millis(0)), "10010");
}

TEST_F(WindowTest, WithoutADisplayOrWithHeadlessNothingOpens) {
    const char* saved = std::getenv("DISPLAY");
    const std::string display = saved ? saved : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(render::display_named());
    EXPECT_EQ(render::open_backend(engine_, false), nullptr);
    ::setenv("DISPLAY", ":12345", 1);
    EXPECT_EQ(render::open_backend(engine_, true), nullptr);
    if (display.empty())
        ::unsetenv("DISPLAY");
    else
        ::setenv("DISPLAY", display.c_str(), 1);
    EXPECT_FLOAT_EQ(render::fit_scale(720, 1280, 1920, 1080), 1080 * 0.95f / 1280);
    EXPECT_FLOAT_EQ(render::fit_scale(720, 1280, 3000, 3000), 1.0f);
}

TEST_F(WindowTest, MouseKeysTextAndQuitReachTheEngine) {
    const render::Letterbox scale{0.5f, 0, 0};  // a 360 x 640 window on the 720 x 1280 screen
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 40;
    render::feed_event(e, engine_, scale);
    e.button.button = SDL_BUTTON_RIGHT;  // only the left button is the pointer
    render::feed_event(e, engine_, scale);
    SDL_Event hover{};
    hover.type = SDL_MOUSEMOTION;  // no button held: not a drag
    hover.motion.x = 300;
    hover.motion.y = 300;
    render::feed_event(hover, engine_, scale);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    render::feed_event(key, engine_, scale);
    key.key.keysym.sym = SDLK_r;
    key.key.repeat = 1;  // held keys repeat: one press only
    render::feed_event(key, engine_, scale);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "학");
    render::feed_event(text, engine_, scale);
    frames(1);
    const engine::Input& input = engine_.input();
    EXPECT_TRUE(input.pointer_held());
    EXPECT_EQ(input.pointer_position(), (engine::Vec2{200.0f, 1280.0f - 80.0f}));
    EXPECT_TRUE(input.back_key_down());
    EXPECT_FALSE(input.key_down("R"));
    EXPECT_EQ(input.text_typed(), "학");
    hover.motion.state = SDL_BUTTON_LMASK;  // held: the touch moves
    render::feed_event(hover, engine_, scale);
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_ESCAPE;
    render::feed_event(key, engine_, scale);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_AC_BACK;  // a phone's back button
    render::feed_event(back, engine_, scale);
    frames(1);
    EXPECT_TRUE(input.back_key_down());
    EXPECT_EQ(input.pointer_position(), (engine::Vec2{600.0f, 1280.0f - 600.0f}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    render::feed_event(quit, engine_, scale);
    EXPECT_TRUE(engine_.quit_requested());
}

// A window of any shape shows the whole screen at its ratio, centred between bars; the mouse
// maps through the same box, so a press on a bar lands outside the screen.
TEST_F(WindowTest, AResizedWindowLetterboxesTheScreenAndMapsTheMouseThroughIt) {
    struct Case {
        int window_w, window_h;
        render::Letterbox box;
    };
    const Case cases[] = {
        {360, 640, {0.5f, 0, 0}},     // the phone's own ratio
        {1000, 640, {0.5f, 320, 0}},  // wider: bars left and right
        {360, 1000, {0.5f, 0, 180}},  // taller: bars above and below
        {1440, 2560, {2.0f, 0, 0}},   // larger than the screen: scaled up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.window_w << " x " << c.window_h);
        const render::Letterbox box = render::Letterbox::fit(720, 1280, c.window_w, c.window_h);
        EXPECT_FLOAT_EQ(box.scale, c.box.scale);
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.top, c.box.top);
        const SDL_Rect area = box.area(720, 1280);
        EXPECT_EQ(area.w + 2 * area.x, c.window_w);
        EXPECT_EQ(area.h + 2 * area.y, c.window_h);
        // The screen's corners, top-left and bottom-right, and a point on the bar.
        EXPECT_EQ(box.to_screen(box.left, box.top, 1280), (engine::Vec2{0.0f, 1280.0f}));
        EXPECT_EQ(box.to_screen(box.left + area.w, box.top + area.h, 1280),
                  (engine::Vec2{720.0f, 0.0f}));
        if (box.left > 0) {
            EXPECT_LT(box.to_screen(box.left / 2, 10, 1280).x, 0.0f);
        }
        if (box.top > 0) {
            EXPECT_GT(box.to_screen(10, box.top / 2, 1280).y, 1280.0f);
        }
    }

    // Through the window's events: a press in the wide window at its centre is the screen's
    // centre; the wheel goes to the screen point under the mouse.
    const render::Letterbox wide = render::Letterbox::fit(720, 1280, 1000, 640);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 500;
    press.button.y = 320;
    render::feed_event(press, engine_, wide);
    struct WheelTarget : engine::PointerTarget {
        engine::GameObject* object = nullptr;
        std::vector<std::pair<engine::Vec2, engine::Vec2>> turns;
        std::optional<engine::PointerHit> hit_test(engine::Vec2) override {
            return engine::PointerHit{1.0, object->ref()};
        }
        void pointer_pressed(const engine::PointerHit&, engine::Vec2) override {}
        void pointer_dragged(const engine::PointerHit&, engine::Vec2, engine::Vec2) override {}
        void pointer_released(const engine::PointerHit&, engine::Vec2,
                              const std::optional<engine::PointerHit>&) override {}
        void pointer_wheeled(const engine::PointerHit&, engine::Vec2 at,
                             engine::Vec2 notches) override {
            turns.emplace_back(at, notches);
        }
    } target;
    target.object = &engine_.create_object("wheel target");
    engine_.input().add_pointer_target(target);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.mouseX = 320 + 36;  // a tenth of the screen in, a quarter down
    wheel.wheel.mouseY = 160;
    wheel.wheel.preciseY = -1.0f;
    render::feed_event(wheel, engine_, wide);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling: turned the other way
    render::feed_event(wheel, engine_, wide);
    frames(1);
    engine_.input().remove_pointer_target(target);
    EXPECT_EQ(engine_.input().pointer_position(), (engine::Vec2{360.0f, 640.0f}));
    ASSERT_EQ(target.turns.size(), 2u);
    EXPECT_EQ(target.turns[0].first, (engine::Vec2{72.0f, 960.0f}));
    EXPECT_EQ(target.turns[0].second, (engine::Vec2{0.0f, -1.0f}));
    EXPECT_EQ(target.turns[1].second, (engine::Vec2{0.0f, 1.0f}));
    EXPECT_TRUE(engine_.input().pointer_held());  // the wheel left the press alone
}

// Runs in a child process: the window resized to a wide shape draws the screen between bars;
// prints the screenshot's size and the window's letterbox.
int resized_window(engine::Engine& engine, const std::string& display,
                   const std::filesystem::path& file) {
    ::setenv("DISPLAY", display.c_str(), 1);
    std::unique_ptr<render::Window> window = render::open_backend(engine, false);
    if (!window) return 2;
    SDL_Window* sdl = SDL_GetWindowFromID(1);
    if (sdl == nullptr) return 4;
    SDL_SetWindowSize(sdl, 1000, 640);
    for (int i = 0; i < 100 && window->letterbox().left == 0; ++i) {
        testkit::frames(engine, 1);
        SDL_Delay(10);
    }
    if (!shoot(*window, engine, file)) return 3;
    const render::Letterbox box = window->letterbox();
    std::printf("%.3f %d %d\n", box.scale, box.left, box.top);
    engine.set_renderer(nullptr);
    return 0;
}

TEST_F(WindowTest, UnderXvfbAResizedWindowKeepsThePhoneRatioBetweenBars) {
    VESK_TEST_NEEDS(XvfbServer::installed(), "Xvfb (scripts/setup installs it)");
    XvfbServer xvfb(1024, 768);
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    const rendertest::SceneRects rects = rendertest::build_render_scene(engine_);
    const auto file = dir_.path() / "resized.png";
    testkit::ChildProcess child =
        testkit::ChildProcess::fork([&] { return resized_window(engine_, xvfb.display(), file); });
    const testkit::ChildEnd end = child.wait(kChildLimit);
    ASSERT_TRUE(end.exited_with(0))
        << end.describe() << " (2: no window, 3: no screenshot, 4: no SDL window)";
    EXPECT_EQ(child.read_line(testkit::Millis(0)), "0.500 320 0");
    const auto picture = widgets::decode_image_file(file);
    ASSERT_NE(picture.image, nullptr) << picture.error;
    EXPECT_EQ(picture.image->width, 360);
    EXPECT_EQ(picture.image->height, 640);
    const auto check = rendertest::check_picture(*picture.image, rects, 0.5f, 1280);
    EXPECT_EQ(check.red_outside, 0);
    EXPECT_GT(check.red_inside, check.clip_area * 9 / 10);
}

}  // namespace
