#pragma once
// How the simulated media engine plays each source, by the location it is opened with (a path,
// or the whole http(s) address after link resolution). A source not listed here plays at once
// for the setting "video_simulated_length" seconds (60 when absent) when it is an address, or
// when it is a local file that exists; a missing local file fails.
#include <map>
#include <optional>
#include <string>

namespace video {

inline constexpr double kDefaultSimulatedLength = 60.0;

struct SimulatedSource {
    std::optional<double> length;  // seconds; absent: the setting
    double start_delay = 0.0;      // game seconds from asking to play until pictures flow
    bool never_starts = false;     // loads, but playback never begins
    bool fails = false;            // raises the error event instead of loading
    int seek_latency_frames = 0;   // frames until a seek lands (0: at once)
    int width = 64;                // size of the test picture it shows
    int height = 36;
};

class SimulatedSources {
  public:
    // The one list of this process (tests fill it and clear it).
    static SimulatedSources& instance();

    void set(std::string location, SimulatedSource source);
    void remove(const std::string& location);
    void clear();
    const SimulatedSource* find(const std::string& location) const;

  private:
    std::map<std::string, SimulatedSource, std::less<>> sources_;
};

}  // namespace video
