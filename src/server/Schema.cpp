#include "server/Schema.h"

#include <array>
#include <chrono>
#include <string_view>

namespace gatehold::server {
namespace {

struct Migration {
  int64_t version;
  std::array<std::string_view, 7> statements;  // empty ones are skipped
};

// Accounts hold a hash of their (first device's) key; sessions a hash of their token. A saved game
// keeps one version per device (install), as the local folder does, and opening it keeps the
// longest played. Every accepted score post is kept once by its post id (a client's retry adds
// nothing); the board keeps each account's best.
constexpr std::array kMigrations = {
    Migration{
        1,
        {"CREATE TABLE accounts (id TEXT PRIMARY KEY, key_hash TEXT NOT NULL, "
         "name TEXT NOT NULL, created_ms BIGINT NOT NULL)",
         "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL "
         "REFERENCES accounts (id) ON DELETE CASCADE, expires_ms BIGINT NOT NULL)",
         "CREATE TABLE saved_game_versions (account_id TEXT NOT NULL REFERENCES accounts (id) "
         "ON DELETE CASCADE, name TEXT NOT NULL, install TEXT NOT NULL, description TEXT NOT "
         "NULL, played_seconds BIGINT NOT NULL, modified_ms BIGINT NOT NULL, data TEXT NOT "
         "NULL, PRIMARY KEY (account_id, name, install))",
         "CREATE TABLE score_posts (account_id TEXT NOT NULL REFERENCES accounts (id) ON "
         "DELETE CASCADE, post_id TEXT NOT NULL, board TEXT NOT NULL, score BIGINT NOT NULL, "
         "final_hash TEXT NOT NULL, posted_ms BIGINT NOT NULL, PRIMARY KEY (account_id, "
         "post_id))",
         "CREATE TABLE board_bests (board TEXT NOT NULL, account_id TEXT NOT NULL REFERENCES "
         "accounts (id) ON DELETE CASCADE, score BIGINT NOT NULL, reached_ms BIGINT NOT NULL, "
         "PRIMARY KEY (board, account_id))",
         "CREATE INDEX board_order ON board_bests (board, score DESC, reached_ms, account_id)",
         "CREATE INDEX session_expiry ON sessions (expires_ms)"}},
    // One key per device, so a second device signs in without the first one's key; a link code
    // (hashed, one use, short-lived) hands a new device its key. The first device's key becomes
    // the account's first device key.
    Migration{
        2,
        {"CREATE TABLE device_keys (account_id TEXT NOT NULL REFERENCES accounts (id) ON DELETE "
         "CASCADE, key_hash TEXT NOT NULL, created_ms BIGINT NOT NULL, PRIMARY KEY (account_id, "
         "key_hash))",
         "INSERT INTO device_keys (account_id, key_hash, created_ms) SELECT id, key_hash, "
         "created_ms FROM accounts",
         "CREATE TABLE link_codes (code_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL "
         "REFERENCES accounts (id) ON DELETE CASCADE, expires_ms BIGINT NOT NULL)",
         "CREATE INDEX link_code_expiry ON link_codes (expires_ms)",
         "CREATE INDEX link_code_account ON link_codes (account_id)"}},
};

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int64_t MigrateSchema(SqlDatabase& database) {
  int64_t reached = 0;
  database.Migrate([&](SqlSession& sql) {
    sql.Execute(
        "CREATE TABLE IF NOT EXISTS schema_migrations (version BIGINT PRIMARY KEY, applied_ms "
        "BIGINT NOT NULL)",
        {});
    auto rows = sql.Query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", {});
    reached = rows.empty() ? 0 : AsInt(rows[0][0]);
    for (const Migration& migration : kMigrations) {
      if (migration.version <= reached) continue;
      for (std::string_view statement : migration.statements) {
        if (!statement.empty()) sql.Execute(statement, {});
      }
      sql.Execute("INSERT INTO schema_migrations (version, applied_ms) VALUES ($1, $2)",
                  {migration.version, NowMs()});
      reached = migration.version;
    }
  });
  return reached;
}

}  // namespace gatehold::server
