#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One install's version of a saved game, as one file in the service folder (its text is the
// program's: ServiceFileFormat) or on a game-services server.
struct SavedGameVersion {
  std::string name;
  std::string description;
  int64_t played_seconds = 0;
  int64_t modified_unix_ms = 0;
  std::vector<uint8_t> data;
};

inline constexpr std::size_t kMaxSavedGameFileBytes = 1 << 20;
inline constexpr std::size_t kMaxSavedGameDataBytes = 512 * 1024;
inline constexpr std::size_t kMaxSavedGameNameBytes = 100;
inline constexpr std::size_t kMaxDescriptionBytes = 512;
// Played time beyond a century is not a played time.
inline constexpr int64_t kMaxPlayedSeconds = int64_t{100} * 365 * 24 * 3600;

std::string EncodeBase64(const std::vector<uint8_t>& bytes);
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

}  // namespace engine
