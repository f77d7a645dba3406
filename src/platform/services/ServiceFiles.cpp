/*
 * Makes player names fit to show, and turns names into file names and back, two lowercase hex
 * digits per byte, so that decoding gives back the same bytes.
 */
#include "platform/services/ServiceFiles.h"

namespace engine {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Uppercase digits give -1 as well, so a name has just one hex spelling.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string CleanPlayerName(std::string_view name) {
  std::string clean;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) continue;
    clean += c;
  }
  if (clean.size() > kMaxPlayerNameBytes) {
    std::size_t cut = kMaxPlayerNameBytes;
    // Step back over continuation bytes so that no character is cut in half.
    while (cut > 0 && (static_cast<unsigned char>(clean[cut]) & 0xC0) == 0x80) --cut;
    // With 31 plain bytes and then a two-byte character, clean[32] is a continuation byte, so the
    // cut moves back to 31 and the whole character goes. Trimming comes afterwards, because the
    // cut can leave a space at the end.
    clean.resize(cut);
  }
  while (!clean.empty() && clean.back() == ' ') clean.pop_back();
  while (!clean.empty() && clean.front() == ' ') clean.erase(clean.begin());
  return clean.empty() ? "Player" : clean;
}

std::string HexFileName(std::string_view name, std::size_t max_bytes) {
  if (name.empty() || name.size() > max_bytes) return {};
  std::string file;
  file.reserve(name.size() * 2);
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    file += kHexDigits[byte >> 4];
    file += kHexDigits[byte & 15];
  }
  return file;
}

std::optional<std::string> NameFromHexFileName(std::string_view file_name) {
  if (file_name.empty() || file_name.size() % 2 != 0) return std::nullopt;
  std::string name;
  for (std::size_t i = 0; i < file_name.size(); i += 2) {
    int high = HexValue(file_name[i]);
    int low = HexValue(file_name[i + 1]);
    // One bad digit refuses the whole name; no partly decoded name is returned.
    if (high < 0 || low < 0) return std::nullopt;
    name += static_cast<char>(high * 16 + low);
  }
  return name;
}

}  // namespace engine
