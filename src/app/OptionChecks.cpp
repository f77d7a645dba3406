#include "app/OptionChecks.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/Log.h"

namespace gatehold::app {

namespace {

namespace fs = std::filesystem;

// An off-screen frame of this many pixels takes 128 MB; more is a mistake, not a wish.
constexpr long long kMaxPixels = 7680LL * 4320LL;
// A run of more than a day of game time is a typing mistake.
constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;
// An unattended run without --seconds ends after this long: the menu never ends by itself, and
// a battle that the bot holds for ever should not either.
constexpr double kUnattendedMenuSeconds = 600.0;
constexpr double kUnattendedBattleSeconds = 3600.0;

std::optional<int> Refuse(const std::string& line) {
  std::fprintf(stderr, "gatehold: %s\n", line.c_str());
  return kExitUsage;
}

// Empty when `path` can be written as a new or replaced file.
std::string WhyNotWritable(const std::string& path) {
  std::error_code error;
  fs::path file(path);
  fs::file_status status = fs::status(file, error);
  if (fs::is_directory(status)) return "is a folder";
  if (fs::exists(status) && !fs::is_regular_file(status)) return "is not a regular file";
  if (fs::exists(status)) return access(file.c_str(), W_OK) == 0 ? "" : "cannot be written";
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (!fs::is_directory(folder, error)) return "is in a folder that does not exist";
  return access(folder.c_str(), W_OK) == 0 ? "" : "is in a folder that cannot be written";
}

}  // namespace

bool ParseSeed(const std::string& text, uint64_t& seed) {
  uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  seed = value;
  return true;
}

std::optional<int> CheckOptions(ProgramOptions& options) {
  if (options.seconds && (!std::isfinite(*options.seconds) || *options.seconds <= 0.0 ||
                          *options.seconds > kMaxSeconds))
    return Refuse(fmt::format("--seconds {} is not a number of seconds in (0, {}]",
                              *options.seconds, kMaxSeconds));
  // The off-screen surface has the device's pixels: the points times the scale squared.
  double scale = options.device_scale;
  if (!std::isfinite(scale) || scale < 1.0 || scale > 4.0)
    return Refuse(fmt::format("--device-scale {} is not a number in [1, 4]", scale));
  if (static_cast<double>(options.width) * options.height * scale * scale > kMaxPixels)
    return Refuse(fmt::format("--width {} --height {} at --device-scale {} is more than {} pixels",
                              options.width, options.height, scale, kMaxPixels));
  if (!options.headless && scale != 1.0)
    engine::log::Warning("--device-scale applies to headless runs; a window has its screen's own");
  for (const auto& [flag, path] :
       {std::pair{"--summary", &options.summary}, std::pair{"--screenshot", &options.screenshot},
        std::pair{"--gallery", &options.gallery}, std::pair{"--record", &options.record}}) {
    if (path->empty()) continue;
    std::string why = WhyNotWritable(*path);
    if (!why.empty()) return Refuse(fmt::format("{} {} {}", flag, *path, why));
  }
  if (!options.replay.empty()) {
    if (!options.record.empty()) return Refuse("--record and --replay cannot go together");
    std::error_code error;
    if (!fs::is_regular_file(options.replay, error))
      return Refuse(fmt::format("--replay {} is not a recording file", options.replay));
  }
  if (options.headless && !options.seconds && options.replay.empty()) {
    // Nobody plays a menu without the bot; each battle has its hour.
    options.seconds = options.scene == 0 && !options.autoplay
                          ? kUnattendedMenuSeconds
                          : kUnattendedBattleSeconds * std::max(options.runs, 1);
    engine::log::Info("A headless run without --seconds stops after {} s", *options.seconds);
  }
  return std::nullopt;
}

void ApplyRecordedOptions(const RecordingHeader& header, ProgramOptions& options) {
  options.seed = header.seed;
  options.scene = header.scene;
  options.width = header.width;
  options.height = header.height;
  options.device_scale = header.device_scale;
  options.headless = true;
  options.autoplay = false;  // its touches are in the recording
  options.seconds.reset();   // the recording's frames decide, not a time or a count of battles
  options.runs = std::numeric_limits<int>::max();
}

}  // namespace gatehold::app
