#include "app/ProgramOptions.h"

#include <CLI/CLI.hpp>

namespace gatehold::app {

std::optional<int> ParseCommandLine(int argc, char** argv, ProgramOptions& options) {
  CLI::App cli{"Gatehold: defend the castle. Swipe right to throw."};
  cli.set_version_flag("--version", std::string("gatehold ") + GATEHOLD_VERSION);
  cli.add_flag("--headless", options.headless,
               "Run without a window or sound device, with a fixed frame time of 1/60 s");
  cli.add_flag("--autoplay", options.autoplay, "Let the bot play through the touch input");
  cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen (F11 toggles)");
  cli.add_flag("!--no-vsync", options.vsync, "Limit frames by a timer instead of vsync");
  cli.add_option("--seconds", options.seconds,
                 "Stop after this many seconds of unscaled frame time")
      ->check(CLI::PositiveNumber);
  cli.add_option("--seed", options.seed, "Seed of the random source (0: from the clock)");
  cli.add_option("--data-dir", options.data_dir, "Folder of the player record");
  cli.add_option("--scene", options.scene, "Scene to go on to after start-up: 0 menu, 1 battle")
      ->check(CLI::Range(0, 1));
  cli.add_option("--width", options.width, "Window or off-screen width in pixels")
      ->check(CLI::Range(1, 16384));
  cli.add_option("--height", options.height, "Window or off-screen height in pixels")
      ->check(CLI::Range(1, 16384));
  cli.add_option("--screenshot", options.screenshot, "Save the last frame as PNG");
  cli.add_option("--summary", options.summary, "Write a JSON report of the run");
  cli.add_flag("--log-events", options.log_events,
               "Log each event of the run (throws, hits, defeat) and the player record at start");
  cli.add_option("--gallery", options.gallery, "Draw every picture of the game into this PNG");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return cli.exit(error);
  }
  return std::nullopt;
}

}  // namespace gatehold::app
