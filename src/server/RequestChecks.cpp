/*
 * Checks on text that comes with requests, each done in one pass over the bytes. Two of them also
 * return a result: LinkCodeOf the code in its normal form, Base64Bytes the decoded size, worked
 * out without decoding.
 */
#include "server/RequestChecks.h"

#include <algorithm>

namespace gatehold::server {

bool IsPlainText(std::string_view text, std::size_t max_bytes) {
  if (text.empty() || text.size() > max_bytes) return false;
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    std::size_t length = byte < 0x80           ? 1
                         : (byte >> 5) == 0x6  ? 2
                         : (byte >> 4) == 0xe  ? 3
                         : (byte >> 3) == 0x1e ? 4
                                               : 0;
    if (length == 0 || i + length > text.size()) return false;
    if (length == 1 && (byte < 0x20 || byte == 0x7f)) return false;
    // Keeps the lead byte's payload bits: the mask is 0x1f for two bytes, 0x0f for three, 0x07 for
    // four.
    uint32_t code = length == 1 ? byte : byte & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    // Over-long forms, surrogates, code points past Unicode and the C1 controls are no text.
    constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, C0 AF decodes to 0x2f, below the 0x80 that two bytes must reach, so it is
    // refused.
    if (code < kSmallest[length] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff ||
        (code >= 0x80 && code < 0xa0))
      return false;
    i += length;
  }
  return true;
}

bool IsBoardName(std::string_view text) {
  return !text.empty() && text.size() <= kMaxBoardNameBytes &&
         std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '_' || c == '-';
         });
}

bool IsInstallId(std::string_view text) {
  return !text.empty() && text.size() <= kMaxInstallBytes &&
         std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::optional<std::string> LinkCodeOf(std::string_view typed) {
  // Leaves room for as many separators as code characters.
  if (typed.size() > 2 * kLinkCodeLength) return std::nullopt;
  std::string code;
  for (char c : typed) {
    if (c == ' ' || c == '-') continue;
    // Upper case comes before the alphabet lookup, so either case is accepted.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (kLinkCodeAlphabet.find(c) == std::string_view::npos) return std::nullopt;
    code.push_back(c);
  }
  if (code.size() != kLinkCodeLength) return std::nullopt;
  return code;
}

std::optional<std::size_t> Base64Bytes(std::string_view text, std::size_t max_bytes) {
  // Padding is not counted yet and can take off up to 2 bytes: with a limit of 4, eight characters
  // give 6, and "==" brings that to 4.
  if (text.size() % 4 != 0 || text.size() / 4 * 3 > max_bytes + 2) return std::nullopt;
  std::size_t padding = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool digit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '+' || c == '/';
    // Padding may stand only in the last two places, and nothing but padding may follow it.
    if (c == '=' && i + 2 >= text.size()) {
      ++padding;
    } else if (!digit || padding > 0) {
      return std::nullopt;
    }
  }
  std::size_t bytes = text.size() / 4 * 3 - padding;
  if (bytes > max_bytes) return std::nullopt;
  return bytes;
}

}  // namespace gatehold::server
