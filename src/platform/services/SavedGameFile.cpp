#include "platform/services/SavedGameFile.h"

#include <array>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr int kFormat = 1;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Played time beyond a century is not a played time.
constexpr int64_t kMaxPlayedSeconds = int64_t{100} * 365 * 24 * 3600;

std::optional<SavedGameVersion> Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::string EncodeBase64(const std::vector<uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t chunk = uint32_t{bytes[i]} << 16;
    if (i + 1 < bytes.size()) chunk |= uint32_t{bytes[i + 1]} << 8;
    if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
    text += kAlphabet[(chunk >> 18) & 63];
    text += kAlphabet[(chunk >> 12) & 63];
    text += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
    text += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
  }
  return text;
}

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::array<int, 256> value{};
  value.fill(-1);
  for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = i;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int padding = 0;
    uint32_t chunk = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      auto c = static_cast<unsigned char>(text[i + j]);
      if (c == '=' && last && j >= 2) {
        ++padding;
        chunk <<= 6;
        continue;
      }
      if (value[c] < 0 || padding > 0) return std::nullopt;  // no data after padding
      chunk = (chunk << 6) | static_cast<uint32_t>(value[c]);
    }
    bytes.push_back(static_cast<uint8_t>(chunk >> 16));
    if (padding < 2) bytes.push_back(static_cast<uint8_t>(chunk >> 8));
    if (padding < 1) bytes.push_back(static_cast<uint8_t>(chunk));
  }
  return bytes;
}

std::string WriteSavedGameFile(const SavedGameVersion& version) {
  nlohmann::json file = {
      {"format", kFormat},
      {"name", version.name},
      {"description", version.description},
      {"played_seconds", version.played_seconds},
      {"modified_unix_ms", version.modified_unix_ms},
      {"data", EncodeBase64(version.data)},
  };
  // Invalid UTF-8 in a name or description is replaced rather than thrown at.
  return file.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<SavedGameVersion> ReadSavedGameFile(std::string_view text, std::string* why) {
  if (text.size() > kMaxSavedGameFileBytes) return Refuse(why, "file too large");
  nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
  if (file.is_discarded() || !file.is_object()) return Refuse(why, "not a JSON object");

  auto format = file.find("format");
  if (format == file.end() || !format->is_number_integer() || format->get<int64_t>() != kFormat)
    return Refuse(why, "unknown format");
  auto string_field = [&](const char* key, std::size_t limit) -> const std::string* {
    auto found = file.find(key);
    if (found == file.end() || !found->is_string()) return nullptr;
    const auto& value = found->get_ref<const std::string&>();
    return value.size() <= limit ? &value : nullptr;
  };
  auto integer_field = [&](const char* key, int64_t limit) -> std::optional<int64_t> {
    auto found = file.find(key);
    if (found == file.end() || !found->is_number_integer()) return std::nullopt;
    // An unsigned value above the signed range must not wrap into a small one.
    if (found->is_number_unsigned() && found->get<uint64_t>() > static_cast<uint64_t>(limit))
      return std::nullopt;
    int64_t value = found->get<int64_t>();
    if (value < 0 || value > limit) return std::nullopt;
    return value;
  };

  SavedGameVersion version;
  const std::string* name = string_field("name", kMaxSavedGameNameBytes);
  const std::string* description = string_field("description", kMaxDescriptionBytes);
  const std::string* data = string_field("data", (kMaxSavedGameDataBytes + 2) / 3 * 4);
  if (!name || name->empty()) return Refuse(why, "no name");
  if (!description) return Refuse(why, "no description");
  if (!data) return Refuse(why, "no data");
  auto played = integer_field("played_seconds", kMaxPlayedSeconds);
  auto modified = integer_field("modified_unix_ms", INT64_MAX);
  if (!played) return Refuse(why, "bad played time");
  if (!modified) return Refuse(why, "bad modification time");
  auto bytes = DecodeBase64(*data);
  if (!bytes) return Refuse(why, "bad base64 data");
  version.name = *name;
  version.description = *description;
  version.played_seconds = *played;
  version.modified_unix_ms = *modified;
  version.data = std::move(*bytes);
  return version;
}

}  // namespace engine
