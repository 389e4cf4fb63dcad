/*
 * Plays a source with libmpv and copies its pictures into memory. Three parties take part: the
 * main thread sends commands and drains mpv's events in update(), mpv's own threads call
 * on_render_update() when a picture is due, and the render thread draws it in software and leaves
 * it in the handed fields under the mutex. update() then moves the picture to the frame source.
 * Commands are asynchronous for the most part, so counters and flags tell the events of the
 * current source from those of an earlier one.
 */
#include "platform/video/MpvMedia.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/video/SoundDevice.h"

namespace video {
namespace {

// mpv wants the render target's rows and address aligned like this for its fast paths.
constexpr std::size_t kRowAlignment = 64;
// Property observation ids, and the reply id of seek commands.
enum : std::uint64_t { kDuration = 1, kEofReached, kVideoWidth, kVideoHeight, kSeekCommand };
// Longest a seek holds the position and the picture when mpv never reports where it landed.
constexpr std::chrono::seconds kSeekHoldLimit{3};

struct AlignedFree {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
using AlignedBuffer = std::unique_ptr<std::uint8_t[], AlignedFree>;

// Shrinks so that the longer side equals the cap and the proportions stay. At a scale of 0.25,
// 4000x1 becomes 1000x1: the short side would round to 0, which means an unknown size here, so it
// is raised to 1.
std::pair<int, int> capped_size(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) return {0, 0};
    const std::int64_t longer = std::max(width, height);
    if (longer <= kMaxFrameSide) return {static_cast<int>(width), static_cast<int>(height)};
    const double scale = static_cast<double>(kMaxFrameSide) / static_cast<double>(longer);
    return {std::max(1, static_cast<int>(std::lround(static_cast<double>(width) * scale))),
            std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * scale)))};
}

std::string_view trim_newline(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

MpvOptions MpvOptions::from_settings() {
    return from_settings(base::settings());
}

MpvOptions MpvOptions::from_settings(const base::Settings& s) {
    MpvOptions options;
    options.audio_output = s.get_string("video_audio_output", "auto");
    options.network_timeout = s.get_double("video_network_timeout", kDefaultNetworkTimeout);
    // NaN compares false with everything, so the finite test is what catches it.
    if (!std::isfinite(options.network_timeout) || options.network_timeout <= 0.0)
        throw base::SettingsError(
            "setting \"video_network_timeout\" must be a number of seconds above 0");
    if (options.audio_output.empty())
        throw base::SettingsError("setting \"video_audio_output\" is empty; use \"auto\"");
    return options;
}

struct MpvMedia::Impl {
    mpv_handle* mpv = nullptr;
    mpv_render_context* render = nullptr;
    // Once this is set, open() reports it as a failure and the setters do nothing.
    std::string broken;  // why mpv could not start; empty when it runs

    // Shared with the render thread, under `mutex`.
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    // frame_due is set by mpv's callback, redraw by a size change; a redraw is drawn even when mpv
    // has no new picture.
    bool frame_due = false;
    bool redraw = false;
    bool quit = false;
    int target_width = 0;
    int target_height = 0;
    std::vector<std::uint8_t> handed;  // the newest finished picture, tightly packed
    int handed_width = 0;
    int handed_height = 0;
    bool handed_new = false;

    // Main thread only.
    bool active = false;    // a source is open (or opening) and its events count
    // Each accepted loadfile adds one and each start event takes one off. After opening A and then
    // B at once it is 2, and loading events are ignored until it is back at 0, so A's loading is
    // not taken for B's.
    int pending_loads = 0;  // loadfile commands whose start mpv has not reported yet
    bool loaded = false;
    bool eof_reported = false;
    double position = 0.0;
    double duration = 0.0;
    // From a seek until mpv reports where it landed, time-pos and the pictures still belong to
    // the playback before it (mpv takes the command on its own thread): the position stays at the
    // target and the last picture taken before the seek stays on screen.
    bool seeking = false;
    std::chrono::steady_clock::time_point seek_began;
    std::int64_t video_width = 0;
    std::int64_t video_height = 0;
    std::vector<MediaEvent> queued;
    FrameSource frames;

    explicit Impl(const MpvOptions& options);
    ~Impl();
    void start(const MpvOptions& options);
    void set_option(const char* name, const std::string& value);
    void render_loop();
    void render_once(int width, int height);
    void handle(const mpv_event& event, std::vector<MediaEvent>& events);
    void property_changed(const mpv_event& event, std::vector<MediaEvent>& events);
    void resize_target();
    void take_picture();
    bool current() const { return active && pending_loads == 0; }

    // Runs on a thread of mpv's, where calling back into mpv is not allowed, so it only raises a
    // flag and wakes the render thread. The lock is released before the notify so that the woken
    // thread need not wait for it.
    static void on_render_update(void* self) {
        auto* impl = static_cast<Impl*>(self);
        {
            std::lock_guard lock(impl->mutex);
            impl->frame_due = true;
        }
        impl->wake.notify_one();
    }
};

// Catches the failure so that construction completes: the destructor then runs and frees whatever
// start() had created, and the player gets the reason as an event from open().
MpvMedia::Impl::Impl(const MpvOptions& options) {
    try {
        start(options);
    } catch (const std::exception& e) {
        broken = e.what();
        base::log_error(fmt::format("video: mpv cannot start: {}", broken));
    }
}

void MpvMedia::Impl::set_option(const char* name, const std::string& value) {
    const int rc = mpv_set_option_string(mpv, name, value.c_str());
    if (rc < 0)
        throw std::runtime_error(
            fmt::format("option {}={}: {}", name, value, mpv_error_string(rc)));
}

void MpvMedia::Impl::start(const MpvOptions& options) {
    mpv = mpv_create();
    if (mpv == nullptr) throw std::runtime_error("mpv_create failed");
    // Options are set before mpv_initialize(), since some of them, such as config, count only at
    // start-up.
    set_option("config", "no");
    set_option("terminal", "no");
    set_option("input-default-bindings", "no");
    set_option("input-vo-keyboard", "no");
    set_option("load-scripts", "no");
    set_option("ytdl", "no");
    set_option("osd-level", "0");
    set_option("sub-auto", "no");
    // Hands the pictures to the render API below instead of opening a window.
    set_option("vo", "libmpv");
    set_option("hwdec", "no");
    set_option("video-timing-offset", "0");  // rendering never blocks until display time
    set_option("keep-open", "yes");          // stay on the last picture at the end, seekable
    set_option("idle", "yes");
    set_option("pause", "yes");
    set_option("network-timeout", fmt::format("{}", options.network_timeout));
    // "auto" leaves the choice to mpv, except that without a sound device the null output is
    // taken. A named output is used as it stands, without looking for a device.
    if (options.audio_output != "auto")
        set_option("ao", options.audio_output);
    else if (!has_sound_device())
        set_option("ao", "null");
    if (const int rc = mpv_initialize(mpv); rc < 0)
        throw std::runtime_error(fmt::format("mpv_initialize: {}", mpv_error_string(rc)));
    mpv_request_log_messages(mpv, "warn");

    char api[] = MPV_RENDER_API_TYPE_SW;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, api},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (const int rc = mpv_render_context_create(&render, mpv, params); rc < 0) {
        render = nullptr;
        throw std::runtime_error(fmt::format("software renderer: {}", mpv_error_string(rc)));
    }
    mpv_observe_property(mpv, kDuration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv, kEofReached, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv, kVideoWidth, "dwidth", MPV_FORMAT_INT64);
    mpv_observe_property(mpv, kVideoHeight, "dheight", MPV_FORMAT_INT64);
    // The thread starts only once the render context exists, since it uses it at the first
    // wake-up; the callback comes last, so by then there is a thread to wake.
    thread = std::thread([this] { render_loop(); });
    mpv_render_context_set_update_callback(render, &Impl::on_render_update, this);
}

MpvMedia::Impl::~Impl() {
    // The order matters: the render thread must have left before its context is freed, and the
    // context must be freed before the mpv handle it belongs to. The thread is not joinable if
    // start() failed early, and the pointers are null for what was never made.
    if (thread.joinable()) {
        {
            std::lock_guard lock(mutex);
            quit = true;
        }
        wake.notify_one();
        thread.join();
    }
    if (render != nullptr) mpv_render_context_free(render);
    if (mpv != nullptr) mpv_terminate_destroy(mpv);
}

void MpvMedia::Impl::render_loop() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return quit || frame_due || redraw; });
        if (quit) return;
        // The flags and the size are copied and the flags cleared under the lock, and the drawing
        // is done without it, so neither mpv's callback nor the main thread waits for a picture. A
        // flag raised meanwhile is seen by the next wait, which then returns at once.
        const bool forced = redraw;
        frame_due = redraw = false;
        const int width = target_width;
        const int height = target_height;
        lock.unlock();
        const std::uint64_t flags = mpv_render_context_update(render);
        if ((flags & MPV_RENDER_UPDATE_FRAME) != 0 || forced) render_once(width, height);
        lock.lock();
    }
}

// On the render thread. Before the video's size is known a picture is still drawn (and
// dropped), so mpv's output never waits for us.
void MpvMedia::Impl::render_once(int width, int height) {
    const bool keep = width > 0 && height > 0;
    if (!keep) width = height = 16;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Rounds the row up to the next multiple of 64: 854 pixels take 3416 bytes, so the stride is
    // 3456. This also makes the total a multiple of the alignment, as std::aligned_alloc asks.
    std::size_t stride = (row + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    AlignedBuffer target(
        static_cast<std::uint8_t*>(std::aligned_alloc(kRowAlignment, stride * height)));
    if (!target) return;
    int size[2] = {width, height};
    char format[] = "rgb0";
    mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                 {MPV_RENDER_PARAM_SW_FORMAT, format},
                                 {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                 {MPV_RENDER_PARAM_SW_POINTER, target.get()},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv_render_context_render(render, params) < 0 || !keep) return;
    std::vector<std::uint8_t> packed(row * height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = target.get() + stride * y;
        std::uint8_t* to = packed.data() + row * y;
        std::copy(from, from + row, to);
        for (int x = 0; x < width; ++x)
            to[x * 4 + 3] = 255;  // the fourth byte of "rgb0" is undefined
    }
    // An older picture nobody has taken yet is replaced, so a slow main loop skips pictures
    // instead of queueing them.
    std::lock_guard lock(mutex);
    handed = std::move(packed);
    handed_width = width;
    handed_height = height;
    handed_new = true;
}

void MpvMedia::Impl::resize_target() {
    const auto [width, height] = capped_size(video_width, video_height);
    {
        std::lock_guard lock(mutex);
        if (width == target_width && height == target_height) return;
        target_width = width;
        target_height = height;
        // A paused video yields no further picture, so without this the one drawn before the size
        // was known, and dropped, would never appear.
        redraw = true;  // the picture already shown, at the new size
    }
    wake.notify_one();
}

// Takes the picture by swap, so the lock is held briefly and the publishing happens outside it.
// One that comes while no source is open is taken too but thrown away.
void MpvMedia::Impl::take_picture() {
    std::vector<std::uint8_t> picture;
    int width = 0, height = 0;
    {
        std::lock_guard lock(mutex);
        if (!handed_new) return;
        handed_new = false;
        picture.swap(handed);
        width = handed_width;
        height = handed_height;
    }
    if (active) frames.publish(width, height, std::move(picture));
}

void MpvMedia::Impl::property_changed(const mpv_event& event, std::vector<MediaEvent>& events) {
    const auto* property = static_cast<const mpv_event_property*>(event.data);
    const bool has_value = property->format != MPV_FORMAT_NONE && property->data != nullptr;
    switch (event.reply_userdata) {
        case kDuration:
            duration = has_value ? *static_cast<const double*>(property->data) : 0.0;
            return;
        case kEofReached: {
            const bool eof = has_value && *static_cast<const int*>(property->data) != 0;
            // Leaving the end, by a seek back for instance, arms the report again, so the next
            // arrival at the end is reported too.
            if (!eof) {
                eof_reported = false;
            } else if (current() && loaded && !eof_reported) {
                eof_reported = true;
                events.push_back({MediaEventKind::ended, {}});
            }
            return;
        }
        case kVideoWidth:
        case kVideoHeight: {
            const std::int64_t value =
                has_value ? *static_cast<const std::int64_t*>(property->data) : 0;
            (event.reply_userdata == kVideoWidth ? video_width : video_height) = value;
            resize_target();
            return;
        }
        default:
            return;
    }
}

void MpvMedia::Impl::handle(const mpv_event& event, std::vector<MediaEvent>& events) {
    switch (event.event_id) {
        case MPV_EVENT_START_FILE:
            if (pending_loads > 0) --pending_loads;
            return;
        case MPV_EVENT_FILE_LOADED:
            if (!current()) return;
            loaded = true;
            // Read here directly because the observed change may come later, and the length must
            // be known when the loaded event goes out.
            mpv_get_property(mpv, "duration", MPV_FORMAT_DOUBLE, &duration);
            events.push_back({MediaEventKind::loaded, {}});
            return;
        case MPV_EVENT_PLAYBACK_RESTART:
            seeking = false;
            if (current() && loaded) events.push_back({MediaEventKind::restarted, {}});
            return;
        case MPV_EVENT_END_FILE: {
            if (!current()) return;
            const auto* end = static_cast<const mpv_event_end_file*>(event.data);
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                active = loaded = false;
                events.push_back(
                    {MediaEventKind::failed,
                     fmt::format("the video cannot be played: {}", mpv_error_string(end->error))});
            } else if (end->reason == MPV_END_FILE_REASON_EOF && loaded && !eof_reported) {
                // With keep-open the end normally shows through eof-reached; the mark keeps the
                // two ways from reporting it twice.
                eof_reported = true;
                events.push_back({MediaEventKind::ended, {}});
            }
            return;
        }
        case MPV_EVENT_PROPERTY_CHANGE:
            property_changed(event, events);
            return;
        case MPV_EVENT_LOG_MESSAGE: {
            const auto* message = static_cast<const mpv_event_log_message*>(event.data);
            base::log_warning(
                fmt::format("mpv {}: {}", message->prefix, trim_newline(message->text)));
            return;
        }
        case MPV_EVENT_SHUTDOWN:
            broken = "mpv shut down";
            if (active) events.push_back({MediaEventKind::failed, broken});
            active = loaded = false;
            return;
        case MPV_EVENT_COMMAND_REPLY:
        case MPV_EVENT_SET_PROPERTY_REPLY:
            // A refused seek is followed by no restart, so the hold is lifted here. Other requests
            // carry the id 0 and leave it alone.
            if (event.error < 0 && event.reply_userdata == kSeekCommand) seeking = false;
            if (event.error < 0)
                base::log_debug(
                    fmt::format("mpv refused a request: {}", mpv_error_string(event.error)));
            return;
        default:
            return;
    }
}

MpvMedia::MpvMedia(const MpvOptions& options) : impl_(std::make_unique<Impl>(options)) {}

MpvMedia::~MpvMedia() = default;

void MpvMedia::open(const MediaSource& source) {
    Impl& m = *impl_;
    // Comes first because it empties the event queue: the failures queued below must survive until
    // the next update().
    close();
    m.active = true;
    if (!m.broken.empty()) {
        m.active = false;
        m.queued.push_back({MediaEventKind::failed, fmt::format("no video engine: {}", m.broken)});
        return;
    }
    std::string location = source.location;
    if (source.local) {
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(location, ec);
        if (!ec) location = absolute.string();  // so "-" or "x:y" stay file names to mpv
    }
    int paused = 1;
    // Set before the load and with a call that waits, so the new file does not begin to play on
    // its own.
    mpv_set_property(m.mpv, "pause", MPV_FORMAT_FLAG, &paused);
    const char* command[] = {"loadfile", location.c_str(), "replace", nullptr};
    if (const int rc = mpv_command_async(m.mpv, 0, command); rc < 0) {
        m.active = false;
        m.queued.push_back({MediaEventKind::failed,
                            fmt::format("the video cannot be opened: {}", mpv_error_string(rc))});
        return;
    }
    // Counted only when mpv has accepted the command, as a refused one brings no start event.
    ++m.pending_loads;
}

void MpvMedia::close() {
    Impl& m = *impl_;
    m.queued.clear();
    m.frames.clear();
    m.position = 0.0;
    m.eof_reported = false;
    m.seeking = false;
    // Everything above is reset in any case, even after a failure; stop is sent only when a source
    // was open.
    if (!m.active) return;
    m.active = m.loaded = false;
    if (m.mpv != nullptr) {
        const char* command[] = {"stop", nullptr};
        mpv_command_async(m.mpv, 0, command);
    }
}

void MpvMedia::set_paused(bool paused) {
    if (impl_->mpv == nullptr || !impl_->broken.empty()) return;
    int flag = paused ? 1 : 0;
    mpv_set_property_async(impl_->mpv, 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvMedia::seek(double seconds) {
    Impl& m = *impl_;
    if (!m.loaded) return;
    // To the millisecond, as mpv is told and will report it.
    const double sent = std::round(seconds * 1000.0) / 1000.0;
    // 12.3456 is sent as "12.346", and position() shows 12.346 until mpv has landed.
    const std::string target = fmt::format("{:.3f}", sent);
    const char* command[] = {"seek", target.c_str(), "absolute+exact", nullptr};
    if (mpv_command_async(m.mpv, kSeekCommand, command) < 0) return;
    m.position = sent;
    m.seeking = true;
    m.seek_began = std::chrono::steady_clock::now();
    std::lock_guard lock(m.mutex);
    m.handed_new = false;  // drawn before the seek: a picture of the playback it leaves
}

void MpvMedia::set_speed(double speed) {
    if (impl_->mpv == nullptr || !impl_->broken.empty()) return;
    mpv_set_property_async(impl_->mpv, 0, "speed", MPV_FORMAT_DOUBLE, &speed);
}

void MpvMedia::set_volume(double volume) {
    if (impl_->mpv == nullptr || !impl_->broken.empty()) return;
    // mpv counts volume in percent: 0.5 becomes 50.
    double percent = volume * 100.0;
    mpv_set_property_async(impl_->mpv, 0, "volume", MPV_FORMAT_DOUBLE, &percent);
}

void MpvMedia::set_muted(bool muted) {
    if (impl_->mpv == nullptr || !impl_->broken.empty()) return;
    int flag = muted ? 1 : 0;
    mpv_set_property_async(impl_->mpv, 0, "mute", MPV_FORMAT_FLAG, &flag);
}

std::vector<MediaEvent> MpvMedia::update(double /*game_dt*/) {
    Impl& m = *impl_;
    std::vector<MediaEvent> events;
    events.swap(m.queued);
    if (m.mpv == nullptr) return events;
    // A timeout of 0 makes the wait return at once, so the loop empties mpv's queue without
    // blocking the frame. The event belongs to mpv and holds only until the next wait, so it is
    // handled before that.
    for (;;) {
        const mpv_event* event = mpv_wait_event(m.mpv, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        m.handle(*event, events);
        if (event->event_id == MPV_EVENT_SHUTDOWN) break;  // it would be reported forever
    }
    if (m.seeking && std::chrono::steady_clock::now() - m.seek_began > kSeekHoldLimit) {
        base::log_debug("video: mpv did not report where a seek landed; going on");
        m.seeking = false;
    }
    // The events are drained first because a restart among them may have ended the hold in this
    // very frame. While it lasts, position and picture stay frozen together.
    if (m.seeking) return events;
    if (m.loaded) {
        double position = 0.0;
        if (mpv_get_property(m.mpv, "time-pos", MPV_FORMAT_DOUBLE, &position) >= 0)
            m.position = position;
    }
    m.take_picture();
    return events;
}

double MpvMedia::position() const {
    return impl_->position;
}

// The value of a closed source lingers in the field, so the loaded flag decides.
double MpvMedia::duration() const {
    return impl_->loaded ? impl_->duration : 0.0;
}

const FrameSource& MpvMedia::frames() const {
    return impl_->frames;
}

}  // namespace video
