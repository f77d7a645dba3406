#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ServiceFileFormat.h"

namespace gatehold::app {

// The service folder's files as the game writes them: small JSON objects ("format": 1) indented
// by two spaces, a saved game's bytes in base64. Invalid UTF-8 in a name or description is
// written as replacement characters rather than refused.
class JsonServiceFileFormat final : public engine::ServiceFileFormat {
 public:
  std::string WriteSavedGame(const engine::SavedGameVersion& version) const override;
  std::optional<engine::SavedGameVersion> ReadSavedGame(std::string_view text,
                                                        std::string* why = nullptr) const override;
  std::vector<engine::ScoreEntry> ReadLeaderboard(std::string_view text) const override;
  std::optional<std::string> PostToLeaderboard(std::optional<std::string_view> text,
                                               std::string_view player, int64_t score,
                                               std::string* why = nullptr) const override;
  std::string WriteAccount(std::string_view player) const override;
  std::optional<std::string> ReadAccount(std::string_view text) const override;
};

}  // namespace gatehold::app
