#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One install's version of a saved game, as one file in the service folder: a JSON object with
// the metadata and the bytes in base64. Several installs share the folder, so a reader trusts
// nothing in it: a file that is not such an object, a field of the wrong type or out of range,
// or bad base64 makes the whole file unreadable.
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

std::string WriteSavedGameFile(const SavedGameVersion& version);
// Empty, with the reason in `why` when given, for anything but a well-formed file.
std::optional<SavedGameVersion> ReadSavedGameFile(std::string_view text,
                                                  std::string* why = nullptr);

std::string EncodeBase64(const std::vector<uint8_t>& bytes);
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

}  // namespace engine
