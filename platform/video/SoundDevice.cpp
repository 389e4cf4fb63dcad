/*
 * Decides whether sound can be heard from environment variables and file names alone.
 * has_sound_device() gathers the real places and has_sound_device_in() tests them, stopping at the
 * first sign it finds.
 */
#include "platform/video/SoundDevice.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace video {

bool has_sound_device_in(const std::filesystem::path& runtime_dir, bool pulse_server_set,
                         const std::filesystem::path& alsa_dir) {
    namespace fs = std::filesystem;
    if (pulse_server_set) return true;
    std::error_code ec;
    // With an error_code, a path that cannot be examined counts as absent instead of throwing.
    if (!runtime_dir.empty() && (fs::exists(runtime_dir / "pulse" / "native", ec) ||
                                 fs::exists(runtime_dir / "pipewire-0", ec)))
        return true;
    // ALSA playback devices are named pcmC<card>D<device>p.
    for (fs::directory_iterator it(alsa_dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The final letter matters: "pcmC0D0p" counts, while "pcmC0D0c" does not.
        if (name.starts_with("pcmC") && name.ends_with('p')) return true;
    }
    return false;
}

bool has_sound_device() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* pulse = std::getenv("PULSE_SERVER");
    // A PULSE_SERVER that is set but empty counts as not set.
    return has_sound_device_in(runtime != nullptr ? runtime : "",
                               pulse != nullptr && *pulse != '\0', "/dev/snd");
}

}  // namespace video
