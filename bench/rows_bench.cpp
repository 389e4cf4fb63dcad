// A category row of 2,000 clip cards in the clip main scene's catalogue area, with thumbnails
// from a local makers' server, scrolled from its start to its end over 600 frames. Once with
// the scroll culler (only the cards in its band shown, pictures let go when they leave it) and
// once without it (every card shown, as a row without the culler would be). A frame is the
// engine's tick and the frame's draw list; rasterising that list (here off-screen at 720 x 1280,
// drawing the same screen either way) is timed apart. Goals: the culled frame takes at most a
// tenth of the other, and resident memory after the culled scroll is within 64 MB of what it
// was before it, however many thumbnails passed.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "bench/ResidentMemory.h"
#include "clips/scenes/CatalogueArea.h"
#include "clips/scenes/CategoryRow.h"
#include "clips/vesk_One_horizontalScroll_manager.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "core/ObjectHelper.h"
#include "core/Scroll_OnOff_component.h"
#include "core/Scroll_OnOff_manager.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/http/Client.h"
#include "platform/render/OffscreenFrame.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/ImageDecoder.h"
#include "platform/widgets/ScrollView.h"
#include "server/MakersServer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCards = 2000;

constexpr int kFrames = 600;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kGoalRatio = 0.1;
constexpr double kGoalMemoryMb = 64.0;
// The seed's thumbnails are 480 x 270.
constexpr int kThumbWidth = 480;
constexpr int kThumbHeight = 270;
// Frames given to the requests and decodes still under way after the scroll, at most.
constexpr int kSettleFrames = 20000;
constexpr const char* kThumbFolder = "main/vesk_chinese_test/public/thumbs";
// The bench's own key: the shipped one is for the app.
constexpr const char* kBenchClipKey = "bench-clip-key16";

double milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

using bench::resident_mb;

// One JPEG of the seed's size, copied for every card's file code.
void make_thumbnails(const fs::path& folder) {
    fs::create_directories(folder);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kThumbWidth, kThumbHeight, 32, SDL_PIXELFORMAT_RGBA32);
    for (int x = 0; x < kThumbWidth; x += 6) {
        SDL_Rect stripe{x, 0, 3, kThumbHeight};
        SDL_FillRect(surface, &stripe,
                     SDL_MapRGBA(surface->format, static_cast<Uint8>(x), 110, 170, 255));
    }
    const fs::path first = folder / "bench_0000.jpg";
    IMG_SaveJPG(surface, first.c_str(), 85);
    SDL_FreeSurface(surface);
    for (int i = 1; i < kCards; ++i)
        fs::copy_file(first, folder / fmt::format("bench_{:04}.jpg", i),
                      fs::copy_options::overwrite_existing);
}

vesk_One_horizontalScroll_manager::Records records() {
    vesk_One_horizontalScroll_manager::Records all;
    for (int i = 0; i < kCards; ++i) {
        auto r = std::make_shared<vesk_ListDataSet>();
        r->common_fileName = fmt::format("bench_{:04}", i);
        r->category = vesk_ListDataSet::CATEGORY::DRAMA;
        r->subtitle = "새로 이사 온 이웃이에요";
        r->vdo_length = "1:12";
        r->subtitle_chinese_withBlank = "我是新来的__，你好吗朋友们欢迎";
        all.push_back(std::move(r));
    }
    return all;
}

struct Run {
    double frame_ms = 0.0;
    double tick_ms = 0.0;
    double raster_ms = 0.0;
    double drawn_items = 0.0;
    double memory_before_mb = 0.0;
    double memory_after_mb = 0.0;
    int pictures_shown_at_most = 0;
};

int pictures_shown(const vesk_One_horizontalScroll_manager& row) {
    int n = 0;
    for (const auto& card : row.cards())
        if (card && card->get<vesk__OneThumb_downloadManager>()->shows_picture()) ++n;
    return n;
}

Run scroll_row(const fs::path& work, bool culled) {
    engine::EngineConfig config;
    config.data_dir = work / (culled ? "data_culled" : "data_all");
    config.cache_dir = work / (culled ? "cache_culled" : "cache_all");
    fs::remove_all(config.cache_dir);
    engine::Engine engine(config);
    engine::GameObject& controller = engine.create_object("0_SceneManager");
    const catalogue_templates::CatalogueArea area =
        catalogue_templates::build_catalogue_area(controller);
    engine::GameObject& row_object = ObjectHelper::copy_obj(*area.row_template, "bench_row");
    area.row_template->set_active(false);
    auto& row = *row_object.get<vesk_One_horizontalScroll_manager>();
    row.initialize(records(), kCards, 808.0f, "벤치", "");
    if (!culled) {
        row_object.get<Scroll_OnOff_manager>()->stop_all_routines();
        for (const auto& card : row.cards())
            card->get<Scroll_OnOff_component>()->root->set_active(true);
    }
    auto& view =
        *row_object.find_child(catalogue_templates::kRowScrollViewName)->get<widgets::ScrollView>();
    render::OffscreenFrame frame(engine);
    auto settle = [&] {
        for (int i = 0; i < kSettleFrames && (http::client(engine).running() > 0 ||
                                              engine.local<widgets::ImageDecoder>().pending() > 0);
             ++i) {
            engine.tick(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    // The first cards' thumbnails arrive, and every glyph is drawn once.
    for (int i = 0; i < 10; ++i) {
        engine.tick(kFrame);
        frame.draw(engine);
    }
    settle();

    Run run;
    run.memory_before_mb = resident_mb();
    double total = 0.0;
    double tick_total = 0.0;
    double raster_total = 0.0;
    std::size_t drawn_items = 0;
    for (int i = 0; i < kFrames; ++i) {
        view.set_scroll_value(static_cast<float>(i) / (kFrames - 1));
        const auto start = std::chrono::steady_clock::now();
        engine.tick(kFrame);
        const auto ticked = std::chrono::steady_clock::now();
        drawn_items += widgets::collect_draw_list(engine).size();
        const auto listed = std::chrono::steady_clock::now();
        frame.draw(engine);
        const auto drawn = std::chrono::steady_clock::now();
        tick_total += milliseconds(ticked - start);
        total += milliseconds(listed - start);
        raster_total += milliseconds(drawn - listed);
        run.pictures_shown_at_most = std::max(run.pictures_shown_at_most, pictures_shown(row));
    }
    run.frame_ms = total / kFrames;
    run.tick_ms = tick_total / kFrames;
    run.raster_ms = raster_total / kFrames;
    run.drawn_items = static_cast<double>(drawn_items) / kFrames;
    settle();
    run.pictures_shown_at_most = std::max(run.pictures_shown_at_most, pictures_shown(row));
    run.memory_after_mb = resident_mb();
    return run;
}

}  // namespace

int main() {
    base::set_log_min_level(base::LogLevel::error);
    const fs::path work = fs::temp_directory_path() / fmt::format("vesk-bench-rows-{}", getpid());
    fs::remove_all(work);
    make_thumbnails(work / "server" / kThumbFolder);

    server::ServerConfig server_config;
    server_config.data_root = work / "server";
    server::MakersServer server(server_config);
    const int port = server.start();
    base::Settings settings;
    settings.set("main_host", fmt::format("http://127.0.0.1:{}", port));
    settings.set("second_host", fmt::format("http://127.0.0.1:{}", port));
    settings.set("vesk_crypto_pw", kBenchClipKey);
    base::install_settings(settings);

    const Run culled = scroll_row(work, true);
    const Run all =
        std::getenv("ROWS_ONLY_CULLED") ? Run{1, 1, 1, 1, 1, 1, 1} : scroll_row(work, false);
    server.stop();
    fs::remove_all(work);

    const double ratio = culled.frame_ms / all.frame_ms;
    const double grown = culled.memory_after_mb - culled.memory_before_mb;
    std::printf("row of %d cards scrolled end to end over %d frames (a frame: tick + draw list)\n",
                kCards, kFrames);
    std::printf(
        "  with the culler:    %8.3f ms a frame (tick %.3f), %.0f items drawn, at most %d "
        "pictures shown; rasterising %.3f ms\n",
        culled.frame_ms, culled.tick_ms, culled.drawn_items, culled.pictures_shown_at_most,
        culled.raster_ms);
    std::printf(
        "  without the culler: %8.3f ms a frame (tick %.3f), %.0f items drawn; "
        "rasterising %.3f ms\n",
        all.frame_ms, all.tick_ms, all.drawn_items, all.raster_ms);
    std::printf("  ratio %.4f (goal <= %.2f)\n", ratio, kGoalRatio);
    std::printf(
        "  resident memory before the culled scroll %.1f MB, after %.1f MB: %+.1f MB "
        "(goal within %.0f MB)\n",
        culled.memory_before_mb, culled.memory_after_mb, grown, kGoalMemoryMb);
    const bool met = ratio <= kGoalRatio && grown <= kGoalMemoryMb;
    std::printf("  %s\n", met ? "goals met" : "GOALS MISSED");
    return met ? 0 : 1;
}
