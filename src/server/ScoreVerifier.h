#pragma once

#include <cstdint>
#include <string>

namespace gatehold::server {

struct Verdict {
  bool accepted = false;
  std::string reason;      // why not, for the player's client (422)
  std::string final_hash;  // the battle's, as the replay found it
  int64_t score = 0;       // the points the replayed battle collected
};

// Plays a posted recording headless with the game's own code and accepts the score only when
// the replay matches every hash the recording holds, ends on its final hash, and its battle
// ended with the castle fallen and the claimed points. Each replay is a runtime of its own, so
// the server's threads replay posts side by side.
class ScoreVerifier {
 public:
  // A battle longer than this is not a game but a made-up file; a replay of it would hold a
  // worker for minutes.
  static constexpr double kMaxBattleSeconds = 3.0 * 60.0 * 60.0;

  Verdict Verify(const std::string& recording, int64_t claimed_score);
};

}  // namespace gatehold::server
