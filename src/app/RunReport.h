#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Runtime;
}

namespace gatehold::app {

// Writes the run's report as JSON (seed, times, the journal's timeline, the run's counters and
// the results screen's texts) and prints a short readable summary.
// False, with an error line, when the file cannot be written whole.
bool WriteRunReport(engine::Runtime& runtime, uint64_t seed, double wall_seconds,
                    const std::string& path);

}  // namespace gatehold::app
