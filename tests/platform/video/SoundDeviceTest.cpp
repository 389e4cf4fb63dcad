/*
 * Builds a throwaway runtime folder and a throwaway ALSA folder, then adds and removes entries to
 * see when video::has_sound_device_in reports a device.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "VideoTestSupport.h"
#include "platform/video/SoundDevice.h"

namespace {

TEST(SoundDevice, FoundThroughASoundServerOrAnAlsaPlaybackDevice) {
    testkit::TempFolder dir;
    const auto runtime = dir.path() / "run";
    const auto alsa = dir.path() / "snd";
    std::filesystem::create_directories(runtime / "pulse");
    std::filesystem::create_directories(alsa);
    // The pulse folder exists but is empty, and an empty folder does not count as a server.
    EXPECT_FALSE(video::has_sound_device_in(runtime, false, alsa));
    EXPECT_FALSE(video::has_sound_device_in("", false, dir.path() / "absent"));
    EXPECT_TRUE(video::has_sound_device_in(runtime, true, alsa));

    std::ofstream(alsa / "pcmC0D0c");  // a capture device plays nothing
    std::ofstream(alsa / "controlC0");
    EXPECT_FALSE(video::has_sound_device_in(runtime, false, alsa));
    std::ofstream(alsa / "pcmC0D0p");
    EXPECT_TRUE(video::has_sound_device_in(runtime, false, alsa));

    std::filesystem::remove(alsa / "pcmC0D0p");
    // With the playback entry gone, only this runtime entry can turn the answer to true.
    std::ofstream(runtime / "pipewire-0");
    EXPECT_TRUE(video::has_sound_device_in(runtime, false, alsa));
}

}  // namespace
