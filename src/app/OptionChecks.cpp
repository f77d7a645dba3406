#include "app/OptionChecks.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/DataDirectory.h"
#include "platform/Log.h"

namespace gatehold::app {

namespace {

namespace fs = std::filesystem;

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

// The path as the system would reach it: absolute, with links and dot folders resolved as far
// as it exists.
fs::path Resolved(const fs::path& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  if (error) return path;
  fs::path resolved = fs::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : resolved;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error);
  return Resolved(a) == Resolved(b);
}

bool IsWithin(const fs::path& path, const fs::path& folder) {
  if (folder.empty()) return false;
  fs::path relative = Resolved(path).lexically_relative(Resolved(folder));
  return !relative.empty() && *relative.begin() != "..";
}

// Empty when `path` names nothing that the game keeps in `data_folder` or in the game-services
// folder; else what it names.
std::string GameFileNamed(const fs::path& path, const fs::path& data_folder,
                          const fs::path& services_folder) {
  if (IsWithin(path, services_folder)) return "is in the game-services folder";
  if (data_folder.empty()) return "";
  fs::path file = Resolved(path);
  if (file.parent_path() == Resolved(data_folder) &&
      engine::IsDataFolderName(file.filename().string()))
    return "is the game's own file in its data folder";
  // A hard link elsewhere to one of them.
  for (std::string_view name : engine::kDataFolderNames) {
    if (SameFile(file, data_folder / name)) return "is the game's own file in its data folder";
  }
  return "";
}

// Empty when `path` is a folder that can be written, or can be made one.
std::string WhyNotAFolder(const fs::path& path) {
  std::error_code error;
  const fs::path folder = fs::absolute(path, error);
  if (error) return error.message();
  for (fs::path at = folder;; at = at.parent_path()) {
    fs::file_status status = fs::status(at, error);
    if (fs::exists(status)) {
      if (!fs::is_directory(status)) return at == folder ? "is not a folder" : "is under a file";
      return access(at.c_str(), W_OK) == 0 ? "" : "cannot be written";
    }
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory)
      return error.message();
    if (at == at.parent_path()) return "";
  }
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
  if (static_cast<double>(options.width) * options.height * scale * scale > kMaxScreenPixels)
    return Refuse(fmt::format("--width {} --height {} at --device-scale {} is more than {} pixels",
                              options.width, options.height, scale, kMaxScreenPixels));
  if (!options.headless && scale != 1.0)
    engine::log::Warning("--device-scale applies to headless runs; a window has its screen's own");
  if (!options.data_dir.empty()) {
    std::string why = WhyNotAFolder(options.data_dir);
    if (!why.empty()) return Refuse(fmt::format("--data-dir {} {}", options.data_dir, why));
  }
  const std::vector<std::pair<const char*, const std::string*>> outputs = {
      {"--summary", &options.summary},
      {"--screenshot", &options.screenshot},
      {"--gallery", &options.gallery},
      {"--record", &options.record}};
  const fs::path data_folder = options.data_dir.empty() ? engine::ExistingDefaultDataDirectory()
                                                        : fs::path(options.data_dir);
  const fs::path services_folder = !options.cloud_dir.empty() ? fs::path(options.cloud_dir)
                                   : data_folder.empty()
                                       ? fs::path()
                                       : data_folder / engine::kGameServicesFolderName;
  for (auto it = outputs.begin(); it != outputs.end(); ++it) {
    const auto& [flag, path] = *it;
    if (path->empty()) continue;
    std::string why = WhyNotWritable(*path);
    if (why.empty()) why = GameFileNamed(*path, data_folder, services_folder);
    if (!why.empty()) return Refuse(fmt::format("{} {} {}", flag, *path, why));
    if (!options.replay.empty() && SameFile(*path, options.replay))
      return Refuse(fmt::format("{} {} is the recording being replayed", flag, *path));
    for (auto other = outputs.begin(); other != it; ++other) {
      if (!other->second->empty() && SameFile(*path, *other->second))
        return Refuse(fmt::format("{} {} and {} {} are the same file", other->first, *other->second,
                                  flag, *path));
    }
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

void ApplyRecordedGame(const RecordingHeader& header, ProgramOptions& options) {
  options.seed = header.seed;
  options.scene = header.scene;
  options.width = header.width;
  options.height = header.height;
  options.device_scale = header.device_scale;
}

void ApplyRecordedOptions(const RecordingHeader& header, ProgramOptions& options) {
  ApplyRecordedGame(header, options);
  options.headless = true;
  options.autoplay = false;  // its touches are in the recording
  // The recording's frames decide, not a count of battles; a --seconds given stops it earlier.
  options.runs = std::numeric_limits<int>::max();
}

}  // namespace gatehold::app
