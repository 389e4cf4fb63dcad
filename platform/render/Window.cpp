/*
 * Opens the desktop window and shows the engine in it. open() builds the SDL objects in order and
 * gives back a Window, which fits the engine's screen into the output as a letterbox. Each
 * render() call applies the screen policy, handles waiting events, draws and presents. The
 * letterbox is shared by drawing and input, so both must see a new size together, which
 * fit_to_window() takes care of.
 */
#include "platform/render/Window.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/PngFile.h"
#include "platform/render/WindowInput.h"
#include "platform/services/Clipboard.h"
#include "platform/services/ScreenPolicy.h"

namespace render {

float fit_scale(int screen_w, int screen_h, int desktop_w, int desktop_h) {
    // An unknown desktop size leaves the screen unscaled.
    if (desktop_w <= 0 || desktop_h <= 0) return 1.0f;
    const float w = static_cast<float>(desktop_w) * kDesktopShare / static_cast<float>(screen_w);
    const float h = static_cast<float>(desktop_h) * kDesktopShare / static_cast<float>(screen_h);
    // The tighter direction decides, and the cap at 1 means a small screen is not enlarged.
    return std::min({1.0f, w, h});
}

// Failing to get a window is not an error here: the reason is logged and nullptr returned. Each
// early return undoes what was set up so far; once the Window exists, its destructor does that.
std::unique_ptr<Window> Window::open(engine::Engine& engine) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        base::log_info(fmt::format("no window: {}", SDL_GetError()));
        return nullptr;
    }
    const engine::Screen& screen = engine.screen();
    // The zero size is what fit_scale() sees if SDL cannot report the bounds, and it then answers
    // 1.
    SDL_Rect desktop{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &desktop);
    const float scale = fit_scale(screen.width(), screen.height(), desktop.w, desktop.h);
    const int w = std::max(1, static_cast<int>(std::lround(screen.width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(screen.height() * scale)));
    WindowPtr window(SDL_CreateWindow("vesk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                      SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE));
    if (!window) {
        base::log_info(fmt::format("no window: {}", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    RendererPtr renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        base::log_info(fmt::format("no renderer for the window: {}", SDL_GetError()));
        // The window has to go before the video subsystem it belongs to.
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_StartTextInput();
    base::log_info(fmt::format("window {} x {} (scale {:.3f})", w, h, scale));
    std::unique_ptr<Window> opened(new Window(engine, std::move(window), std::move(renderer), scale,
                                              SpriteLibrary::folder_of(engine.config())));
    opened->follow_screen_policy(engine);
    return opened;
}

Window::Window(engine::Engine& engine, WindowPtr window, RendererPtr renderer, float scale,
               std::filesystem::path sprites_folder)
    : engine_(engine),
      window_(std::move(window)),
      renderer_(std::move(renderer)),
      box_{scale, 0, 0},
      canvas_(std::make_unique<SdlCanvas>(renderer_.get())),
      drawer_(std::make_unique<FrameDrawer>(*canvas_, scale, std::move(sprites_folder))) {
    // Replaces the starting scale with one from the renderer's real output size, which can differ
    // from the size asked for. The drawer must already exist, since its scale is set here.
    fit_to_window();
    // Text the app copies reaches the desktop's clipboard while the window is open.
    engine_.local<services::Clipboard>().set_system_writer(
        [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
}

Window::~Window() {
    // The clipboard service belongs to the engine and can be used after the window is gone, so the
    // writer is taken out before video shuts down.
    engine_.local<services::Clipboard>().set_system_writer(nullptr);
    drawer_.reset();
    canvas_.reset();  // its textures before their renderer
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::follow_screen_policy(engine::Engine& engine) {
    // SDL keeps the screen saver off for as long as video runs unless told otherwise; the app
    // leaves it to the system until a scene asks for a screen that never sleeps.
    const bool never_sleep = engine.local<services::ScreenPolicy>().never_sleep();
    // The right side is true when the screen saver is off now, so SDL is called only when the wish
    // and the present state differ.
    if (never_sleep == !SDL_IsScreenSaverEnabled()) return;
    if (never_sleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Window::fit_to_window() {
    int w = 0, h = 0;
    // Without a usable size the last fit stays in place, which also avoids a scale of zero.
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0) return;
    const engine::Screen& screen = engine_.screen();
    box_ = Letterbox::fit(screen.width(), screen.height(), w, h);
    drawer_->set_scale(box_.scale);
    // Drawing, clipping and reading pixels back all go by the viewport; clearing covers the
    // whole window, so the bars stay black.
    const SDL_Rect area = box_.area(screen.width(), screen.height());
    SDL_RenderSetViewport(renderer_.get(), &area);
}

void Window::render(engine::Engine& engine) {
    follow_screen_policy(engine);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Before the mouse events behind it, which were made in the new size.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            fit_to_window();
        // Events go in the order they arrived and before drawing, so this frame already shows
        // their effect.
        feed_event(event, engine, box_);
    }
    drawer_->draw(engine);
    SDL_RenderPresent(renderer_.get());
}

void Window::write_png(const engine::Engine& engine, const std::filesystem::path& file) {
    // Drawn afresh because SDL does not promise that the back buffer keeps its contents after a
    // present.
    drawer_->draw(engine);
    // What the screen fills, without the bars.
    const SDL_Rect area = box_.area(engine.screen().width(), engine.screen().height());
    const int w = area.w, h = area.h;
    // The shot has the viewport's size, since a null rectangle below reads the whole viewport.
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot || SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                      shot->pixels, shot->pitch) != 0)
        throw std::runtime_error(
            fmt::format("cannot read the window for {}: {}", file.string(), SDL_GetError()));
    // Presented only after the pixels are read, for the same reason the frame was drawn anew.
    SDL_RenderPresent(renderer_.get());
    // The qualifier is needed: inside the class the plain name finds this method, not the function
    // that writes a surface.
    render::write_png(shot.get(), file);
}

}  // namespace render
