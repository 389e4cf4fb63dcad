/*
 * Keeps a process-wide table of how locations play when simulated; setting a location twice keeps
 * the later entry.
 */
#include "platform/video/SimulatedSources.h"

namespace video {

SimulatedSources& SimulatedSources::instance() {
    static SimulatedSources sources;
    return sources;
}

void SimulatedSources::set(std::string location, SimulatedSource source) {
    sources_.insert_or_assign(std::move(location), source);
}

void SimulatedSources::remove(const std::string& location) {
    sources_.erase(location);
}

void SimulatedSources::clear() {
    sources_.clear();
}

const SimulatedSource* SimulatedSources::find(const std::string& location) const {
    // The pointer leads into the map, so it holds until that entry is removed or the table
    // cleared.
    const auto it = sources_.find(location);
    return it == sources_.end() ? nullptr : &it->second;
}

}  // namespace video
