#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gatehold::server {

inline constexpr std::size_t kMaxPlayerNameBytes = 32;
inline constexpr std::size_t kMaxSavedGameNameBytes = 100;
inline constexpr std::size_t kMaxDescriptionBytes = 512;
inline constexpr std::size_t kMaxBoardNameBytes = 64;
inline constexpr std::size_t kMaxSavedGameBytes = 32u << 10;
inline constexpr std::size_t kMaxInstallBytes = 64;
inline constexpr std::size_t kPostIdBytes = 32;
// A code that moves an account to another device is read off one screen and typed on another:
// no letters that look like others (0 O, 1 I L, U V).
inline constexpr std::string_view kLinkCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTVWXYZ";
inline constexpr std::size_t kLinkCodeLength = 8;

// Text a player typed or a client made up: well-formed UTF-8 of 1 to `max_bytes` bytes, without
// control characters.
bool IsPlainText(std::string_view text, std::size_t max_bytes);
// A leaderboard's id: letters, digits, '.', '_' and '-'.
bool IsBoardName(std::string_view text);
// A device's install id, as the game makes them: lower-case hexadecimal.
bool IsInstallId(std::string_view text);
// A link code as the player typed it, in either case, with spaces or dashes between its groups;
// the code itself, or nothing when it cannot be one.
std::optional<std::string> LinkCodeOf(std::string_view typed);
// Standard base64 with padding; the number of bytes it holds, or nothing when it is not
// base64 or holds more than `max_bytes`.
std::optional<std::size_t> Base64Bytes(std::string_view text, std::size_t max_bytes);

}  // namespace gatehold::server
