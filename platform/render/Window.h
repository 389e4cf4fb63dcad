#pragma once
// The window backend: the engine's render hook. A window of the settings' screen size, scaled
// down to fit the desktop, shows every frame drawn by FrameDrawer; the user may resize it, and
// the screen then keeps its ratio, scaled to fit and centred between black bars (Letterbox.h); the
// events that arrive are fed to the engine (WindowInput.h) and apply at the next tick. The screen
// saver follows the engine's ScreenPolicy from the frame it changes: blocked while never_sleep()
// holds, left to the system otherwise. Opening needs a display; where there is none, open() says
// why and returns nullptr, and the app runs headless. While it is open, the engine's clipboard
// (platform/services) reaches the desktop's.
#include <filesystem>
#include <memory>

#include "platform/engine/Renderer.h"
#include "platform/render/FrameDrawer.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SdlCanvas.h"
#include "platform/render/SdlHandles.h"

namespace render {

// Room left for the window's frame and the desktop's panels.
inline constexpr float kDesktopShare = 0.95f;

class Window : public engine::Renderer {
  public:
    static std::unique_ptr<Window> open(engine::Engine& engine);
    ~Window() override;

    void render(engine::Engine& engine) override;
    // Draws the current state and writes what the window shows (PngFile.h).
    void write_png(const engine::Engine& engine, const std::filesystem::path& file);
    float scale() const { return box_.scale; }
    const Letterbox& letterbox() const { return box_; }

  private:
    Window(engine::Engine& engine, WindowPtr window, RendererPtr renderer, float scale,
           std::filesystem::path sprites_folder);

    engine::Engine& engine_;
    void follow_screen_policy(engine::Engine& engine);
    // Fits the screen into the window's drawable size as it is now.
    void fit_to_window();

    WindowPtr window_;
    RendererPtr renderer_;
    Letterbox box_;
    std::unique_ptr<SdlCanvas> canvas_;
    std::unique_ptr<FrameDrawer> drawer_;
};

// The window's scale for a screen on a desktop of the given usable size: at most 1.
float fit_scale(int screen_w, int screen_h, int desktop_w, int desktop_h);

}  // namespace render
