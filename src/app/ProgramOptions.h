#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gatehold::app {

// What the command line asks of one run of the program.
struct ProgramOptions {
  bool headless = false;
  bool autoplay = false;
  bool fullscreen = false;
  bool vsync = true;
  bool log_events = false;  // the run's events and the player record go to the log as they come
  std::optional<double> seconds;  // stop after this much unscaled frame time
  uint64_t seed = 0;              // 0: seed from the clock
  std::string data_dir;           // empty: the per-user data folder
  int scene = 0;
  int width = 1280;
  int height = 720;
  std::string screenshot;
  std::string summary;
  std::string gallery;
};

// Parses argv; returns an exit code when the program should stop at once (help, version, or an
// error), with what to print already printed.
std::optional<int> ParseCommandLine(int argc, char** argv, ProgramOptions& options);

}  // namespace gatehold::app
