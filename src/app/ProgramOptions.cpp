/*
 * Binds the switches and options of the command line to the fields of a ProgramOptions and fills
 * them in one parse. An option that is not given leaves its field at the default the struct
 * arrived with, and checks run on given values alone. Those checks judge one value at a time,
 * while CheckOptions looks at the filled struct after a good parse. The result is empty when the
 * program should go on, and otherwise the exit status to stop with.
 */
#include "app/ProgramOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include "app/OptionChecks.h"
#include "platform/services/ServerAddress.h"

namespace gatehold::app {

std::optional<int> ParseCommandLine(int argc, char** argv, ProgramOptions& options) {
  // A check answers with an empty string to accept and with the complaint to refuse. It guards
  // options whose field reads empty as "not given": --data-dir "" stops here instead of quietly
  // meaning the per-user folder.
  const CLI::Validator kNotEmpty(
      [](std::string& text) { return text.empty() ? std::string("must not be empty") : ""; },
      "NOT EMPTY");
  CLI::App cli{"Gatehold: defend the castle. Swipe right to throw."};
  // Replaces the library's own text, which adds a hint about --help, so that a bad command line
  // gives one line that starts with the program's name.
  cli.failure_message([](const CLI::App*, const CLI::Error& error) {
    return "gatehold: " + std::string(error.what()) + "\n";
  });
  cli.set_version_flag("--version", std::string("gatehold ") + GATEHOLD_VERSION);
  cli.add_flag("--headless", options.headless,
               "Run without a window or sound device, with a fixed frame time of 1/60 s");
  cli.add_flag("--autoplay", options.autoplay, "Let the bot play through the touch input");
  cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen (F11 toggles)");
  // The leading "!" turns the switch round: giving --no-vsync stores false in a field that starts
  // out true.
  cli.add_flag("!--no-vsync", options.vsync, "Limit frames by a timer instead of vsync");
  cli.add_flag("--verbose", options.verbose, "Show the engine's debug lines in the log");
  cli.add_option("--seconds", options.seconds,
                 "Stop after this many seconds of unscaled frame time")
      ->check(CLI::PositiveNumber);
  // Takes the raw text because an option needs a target. The number itself reaches options.seed
  // inside the check below, as a side effect of ParseSeed, so removing that check would lose the
  // seed.
  std::string seed;
  cli.add_option("--seed", seed, "Seed of the random source, 0..2^64-1 (0: from the clock)")
      ->check(CLI::Validator(
          [&options](std::string& text) {
            return ParseSeed(text, options.seed) ? "" : "not a whole number in 0..2^64-1";
          },
          "SEED"));
  cli.add_option("--data-dir", options.data_dir, "Folder of the player record")->check(kNotEmpty);
  // Has no check for empty text: an empty folder here means the same as leaving the option out.
  cli.add_option("--cloud-dir", options.cloud_dir,
                 "Folder of the local game-services account, which several installs may share");
  // The pointer is kept so that --link-code can name this option as the one it needs.
  auto* services =
      cli.add_option(
             "--services", options.services,
             "A game-services server (http:// or https://) to keep saved games and scores "
             "on for this run, instead of the one chosen in the options or the local folder")
          ->check(CLI::Validator(
              [](std::string& text) {
                return engine::IsServerAddress(text) ? "" : "an http:// or https:// address";
              },
              "URL"));
  // A code without --services fails the parse. The check takes 1 to 32 characters from space to
  // '~'; bytes of 0x80 and above fail whether char is signed or not.
  cli.add_option("--link-code", options.link_code,
                 "A link code shown by another device: this device plays that device's account "
                 "on the server of --services")
      ->needs(services)
      ->check(CLI::Validator(
          [](std::string& text) {
            bool plain =
                !text.empty() && text.size() <= 32 &&
                std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c < 0x7f; });
            return plain ? "" : "the code another device showed, letters and digits";
          },
          "CODE"));
  cli.add_option("--sign-in", options.sign_in,
                 "How game-services sign-in answers: ask the player, accept or refuse")
      ->check(CLI::IsMember({"ask", "accept", "refuse"}));
  cli.add_option("--scene", options.scene, "Scene to go on to after start-up: 0 menu, 1 battle")
      ->check(CLI::Range(0, 1));
  cli.add_option("--speed", options.speed,
                 "Game speed battles start at: 1, 2 or 3 updates per drawn frame (keys 1, 2, 3)")
      ->check(CLI::Range(1, 3));
  cli.add_option("--width", options.width, "Window or off-screen width in points")
      ->check(CLI::Range(1, 16384));
  cli.add_option("--height", options.height, "Window or off-screen height in points")
      ->check(CLI::Range(1, 16384));
  cli.add_option("--device-scale", options.device_scale,
                 "Headless: drawing pixels per point, as on a phone (3: 844 x 390 points are "
                 "2532 x 1170 pixels)")
      ->check(CLI::Range(1.0f, 4.0f));
  cli.add_option("--screenshot", options.screenshot, "Save the last frame as PNG")
      ->check(kNotEmpty);
  cli.add_option("--summary", options.summary, "Write a JSON report of the run")->check(kNotEmpty);
  cli.add_option("--gallery", options.gallery, "Draw every picture of the game into this PNG")
      ->check(kNotEmpty);
  cli.add_option("--record", options.record,
                 "Record the run's input and state hashes into this file to replay it")
      ->check(kNotEmpty);
  cli.add_option("--replay", options.replay,
                 "Play a recording back headless and check that the battle comes out the same")
      ->check(kNotEmpty);
  cli.add_flag("--log-events", options.log_events,
               "Log each event of the run (throws, hits, defeat) and the player record at start");
  // The range starts at 1, so the default 0 stays apart as "not given", which headless means one
  // battle.
  cli.add_option("--runs", options.runs, "Play this many battles in a row, then quit")
      ->check(CLI::Range(1, 100000));
  cli.add_option("--ads", options.ads, "Videos of the advertising client: ready, unready or fail")
      ->check(CLI::IsMember({"ready", "unready", "fail"}));
  cli.add_option("--resume", options.resume,
                 "A battle the last game left unfinished: ask the player, resume it, or bank it")
      ->check(CLI::IsMember({"ask", "yes", "no"}));
  // The library throws for --help and --version as well as for mistakes. Its exit() prints the
  // text and returns 0 for those two; its various error numbers all become kExitUsage.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help and version end with 0; a bad command line with one line and status 2.
    return cli.exit(error) == 0 ? 0 : kExitUsage;
  }
  return CheckOptions(options);
}

}  // namespace gatehold::app
