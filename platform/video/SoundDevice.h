#pragma once
// Whether this machine has somewhere to send sound: a PulseAudio or PipeWire server of the
// session, or an ALSA playback device. Checked without opening anything.
#include <filesystem>

namespace video {

bool has_sound_device();

// The same test against given places (for tests): the session's runtime folder (empty: none),
// whether PULSE_SERVER is set, and the ALSA device folder.
bool has_sound_device_in(const std::filesystem::path& runtime_dir, bool pulse_server_set,
                         const std::filesystem::path& alsa_dir);

}  // namespace video
