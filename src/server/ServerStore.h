#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/SqlDatabase.h"

namespace gatehold::server {

struct NewAccount {
  std::string id;   // 32 hex digits
  std::string key;  // 64 hex digits; shown once, stored only as its hash
  std::string name;
};

struct Session {
  std::string token;
  int64_t expires_ms = 0;
};

// A code that hands another device a key of the account that asked for it.
struct LinkCode {
  std::string code;  // kLinkCodeLength letters of kLinkCodeAlphabet
  int64_t expires_ms = 0;
};

struct SavedGame {
  std::string name;
  std::string description;
  int64_t played_seconds = 0;
  int64_t modified_ms = 0;
  std::string data;  // base64 of the saved bytes
};

struct BoardEntry {
  int64_t rank = 0;
  std::string name;
  int64_t score = 0;
};

enum class PostOutcome { kAdded, kAlreadyPosted };

// What the server keeps, over any SqlDatabase. Callers validate their input first; every
// operation is one transaction.
class ServerStore {
 public:
  static constexpr int64_t kSessionMs = 60 * 60 * 1000;
  static constexpr int64_t kLinkCodeMs = 10 * 60 * 1000;

  explicit ServerStore(SqlDatabase& database) : database_(database) {}

  NewAccount CreateAccount(const std::string& name, int64_t now_ms);
  // A new session token, or nothing when the key is not the account's.
  std::optional<Session> SignIn(const std::string& account, const std::string& key, int64_t now_ms);
  // The account a token signs in, or nothing when it is unknown or has expired.
  std::optional<std::string> AccountOf(const std::string& token, int64_t now_ms);
  std::string NameOf(const std::string& account);
  // A new link code for the account; its earlier ones no longer link.
  LinkCode MakeLinkCode(const std::string& account, int64_t now_ms);
  // A new device key of the account whose unexpired code this is, the code used up; nothing for
  // a code that is wrong, expired or used.
  std::optional<NewAccount> RedeemLinkCode(const std::string& code, int64_t now_ms);
  void Rename(const std::string& account, const std::string& name);

  // Each saved game once, as its longest played version stands, the latest modified first.
  std::vector<SavedGame> SavedGames(const std::string& account);
  // Opens a saved game: keeps its longest played version (ties: the latest written) and removes
  // the others. Nothing when the account has no such saved game.
  std::optional<SavedGame> OpenSavedGame(const std::string& account, const std::string& name);
  // Writes this device's version.
  SavedGame CommitSavedGame(const std::string& account, const std::string& install,
                            const SavedGame& game);
  bool DeleteSavedGame(const std::string& account, const std::string& name);

  // Keeps a verified score once per post id; the board keeps the account's best.
  PostOutcome PostScore(const std::string& account, const std::string& post_id,
                        const std::string& board, int64_t score, const std::string& final_hash,
                        int64_t now_ms);
  std::vector<BoardEntry> Top(const std::string& board, int64_t count);
  std::optional<BoardEntry> RankOf(const std::string& board, const std::string& account);
  // The number of score posts kept, for the load benchmark's count of lost and doubled posts.
  int64_t PostCount(const std::string& board);

 private:
  SqlDatabase& database_;
};

}  // namespace gatehold::server
