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
  bool verbose = false;           // debug lines on the console too
  bool log_events = false;        // the run's events and the player record go to the log live
  std::optional<double> seconds;  // stop after this much unscaled frame time
  uint64_t seed = 0;              // 0: seed from the clock
  std::string data_dir;           // empty: the per-user data folder
  std::string cloud_dir;          // empty: "game-services" beside the player record
  std::string services;           // a game-services server's URL; empty: the options' choice
  std::string link_code;          // a code from another device: this one takes its account
  std::string sign_in = "ask";    // game-services sign-in: ask, accept or refuse
  int scene = 0;
  int speed = 1;  // the game speed battles start at: 1, 2 or 3 updates per drawn frame
  int width = 1280;
  int height = 720;
  float device_scale = 1.0f;  // headless: drawing pixels per point, as a phone has
  std::string screenshot;
  std::string summary;
  std::string gallery;
  int runs = 0;                // battles to play before quitting (0: headless plays one)
  std::string ads = "ready";   // the local advertising client: ready, unready or fail
  std::string record;          // write the run's input and state hashes to this file
  std::string replay;          // play this recording back headless and check its hashes
  std::string resume = "ask";  // an unfinished battle found at start: ask, yes or no
};

// Exit statuses beside 0: a bad command line, an output that could not be written, a second
// instance on the data folder, a replay that differs from its recording.
inline constexpr int kExitUsage = 2;
inline constexpr int kExitOutputFailed = 1;
inline constexpr int kExitRefused = 3;
inline constexpr int kExitReplayDiffers = 4;

// Parses argv; returns an exit code when the program should stop at once (help, version, or an
// error), with what to print already printed.
std::optional<int> ParseCommandLine(int argc, char** argv, ProgramOptions& options);

}  // namespace gatehold::app
