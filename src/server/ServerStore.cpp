/*
 * Keeps accounts, sessions, link codes, saved games and scores through SQL. Each method runs one
 * transaction whose lambda writes its result into a local that is returned after the commit. Keys,
 * tokens and codes go out in plain form once and are stored as SHA-256 hashes, so later lookups
 * hash what the caller presents. A device key from CreateAccount or RedeemLinkCode is what SignIn
 * accepts, and the token SignIn returns is what AccountOf resolves. PostScore feeds the bests that
 * Top and RankOf read in the same order.
 */
#include "server/ServerStore.h"

#include <algorithm>

#include "server/RequestChecks.h"
#include "server/Secrets.h"

namespace gatehold::server {
namespace {

// Reads columns by position, so a query must select name, description, played seconds, modified
// time and data first, in that order.
SavedGame SavedGameOf(const SqlRow& row) {
  return {AsText(row[0]), AsText(row[1]), AsInt(row[2]), AsInt(row[3]), AsText(row[4])};
}

// The rule of the local folder too: the longest played version, then the latest written, then
// the device id, so every server picks the same one.
constexpr std::string_view kLongestPlayedFirst =
    " ORDER BY played_seconds DESC, modified_ms DESC, install DESC";

}  // namespace

NewAccount ServerStore::CreateAccount(const std::string& name, int64_t now_ms) {
  NewAccount account{RandomHex(16), RandomHex(32), name};
  // An id that begins 3fa91c gives the name "Player 3fa91c".
  if (account.name.empty()) account.name = "Player " + account.id.substr(0, 6);
  database_.Transact([&](SqlSession& sql) {
    sql.Execute("INSERT INTO accounts (id, key_hash, name, created_ms) VALUES ($1, $2, $3, $4)",
                {account.id, Sha256Hex(account.key), account.name, now_ms});
    // SignIn looks only in device_keys, so the first key must be here too; in the same
    // transaction, no account is left without a key that signs in.
    sql.Execute("INSERT INTO device_keys (account_id, key_hash, created_ms) VALUES ($1, $2, $3)",
                {account.id, Sha256Hex(account.key), now_ms});
  });
  return account;
}

std::optional<Session> ServerStore::SignIn(const std::string& account, const std::string& key,
                                           int64_t now_ms) {
  std::optional<Session> session;
  database_.Transact([&](SqlSession& sql) {
    const std::string hash = Sha256Hex(key);
    auto keys = sql.Query("SELECT key_hash FROM device_keys WHERE account_id = $1", {account});
    // An account may hold several keys, one for each linked device, and one match is enough. An
    // unknown account has no rows, so none_of holds and it fails just as a wrong key does.
    if (std::none_of(keys.begin(), keys.end(),
                     [&](const SqlRow& row) { return SameSecret(AsText(row[0]), hash); }))
      return;
    // Expired sessions go as their account signs in again.
    sql.Execute("DELETE FROM sessions WHERE account_id = $1 AND expires_ms <= $2",
                {account, now_ms});
    session = Session{RandomHex(32), now_ms + kSessionMs};
    sql.Execute("INSERT INTO sessions (token_hash, account_id, expires_ms) VALUES ($1, $2, $3)",
                {Sha256Hex(session->token), account, session->expires_ms});
  });
  return session;
}

// A session ends at the very millisecond it expires: signed in at 1,000,000 it expires at
// 4,600,000, works at 4,599,999 and no longer at 4,600,000. SignIn's clean-up uses the opposite
// comparison, so it never removes a live session.
std::optional<std::string> ServerStore::AccountOf(const std::string& token, int64_t now_ms) {
  std::optional<std::string> account;
  database_.Transact([&](SqlSession& sql) {
    auto rows =
        sql.Query("SELECT account_id FROM sessions WHERE token_hash = $1 AND expires_ms > $2",
                  {Sha256Hex(token), now_ms});
    if (!rows.empty()) account = AsText(rows[0][0]);
  });
  return account;
}

// An unknown account gives an empty name, not an error.
std::string ServerStore::NameOf(const std::string& account) {
  std::string name;
  database_.Transact([&](SqlSession& sql) {
    auto rows = sql.Query("SELECT name FROM accounts WHERE id = $1", {account});
    if (!rows.empty()) name = AsText(rows[0][0]);
  });
  return name;
}

LinkCode ServerStore::MakeLinkCode(const std::string& account, int64_t now_ms) {
  LinkCode link;
  database_.Transact([&](SqlSession& sql) {
    // Drops this account's codes whether live or not, so at most one links at a time, and every
    // account's expired ones.
    sql.Execute("DELETE FROM link_codes WHERE account_id = $1 OR expires_ms <= $2",
                {account, now_ms});
    // Two live codes alike are one chance in billions; a clash draws again.
    do {
      // A clash with a stored hash inserts no row, so Execute returns 0 and the loop draws another
      // code. The expiry is ten minutes, 600,000 ms, after now.
      link = {RandomCode(kLinkCodeLength, kLinkCodeAlphabet), now_ms + kLinkCodeMs};
    } while (sql.Execute("INSERT INTO link_codes (code_hash, account_id, expires_ms) VALUES ($1, "
                         "$2, $3) ON CONFLICT (code_hash) DO NOTHING",
                         {Sha256Hex(link.code), account, link.expires_ms}) == 0);
  });
  return link;
}

std::optional<NewAccount> ServerStore::RedeemLinkCode(const std::string& code, int64_t now_ms) {
  std::optional<NewAccount> device;
  database_.Transact([&](SqlSession& sql) {
    device.reset();  // a transaction run again starts afresh
    const std::string hash = Sha256Hex(code);
    // The account must be read before the delete below removes the row. Both run in one
    // transaction, so two devices that send the same code cannot both get a key.
    auto rows = sql.Query(
        "SELECT c.account_id, a.name FROM link_codes c JOIN accounts a ON a.id = c.account_id "
        "WHERE c.code_hash = $1 AND c.expires_ms > $2",
        {hash, now_ms});
    // Used or not, an expired code goes; a used one at once, so it links once.
    sql.Execute("DELETE FROM link_codes WHERE code_hash = $1 OR expires_ms <= $2", {hash, now_ms});
    if (rows.empty()) return;
    // The device gets a fresh key under the existing id and name; keys of the account's other
    // devices go on working.
    device = NewAccount{AsText(rows[0][0]), RandomHex(32), AsText(rows[0][1])};
    sql.Execute("INSERT INTO device_keys (account_id, key_hash, created_ms) VALUES ($1, $2, $3)",
                {device->id, Sha256Hex(device->key), now_ms});
  });
  return device;
}

void ServerStore::Rename(const std::string& account, const std::string& name) {
  database_.Transact([&](SqlSession& sql) {
    sql.Execute("UPDATE accounts SET name = $2 WHERE id = $1", {account, name});
  });
}

std::vector<SavedGame> ServerStore::SavedGames(const std::string& account) {
  std::vector<SavedGame> games;
  database_.Transact([&](SqlSession& sql) {
    // A version is listed only if no other version of the same game beats it on played time, then
    // write time, then install. This repeats the order of kLongestPlayedFirst and must change with
    // it, or the list would show a different version from the one OpenSavedGame opens. The empty
    // fifth column fills the data field, so a list carries no saved bytes.
    auto rows = sql.Query(
        "SELECT name, description, played_seconds, modified_ms, '' FROM saved_game_versions v "
        "WHERE account_id = $1 AND NOT EXISTS (SELECT 1 FROM saved_game_versions w WHERE "
        "w.account_id = v.account_id AND w.name = v.name AND (w.played_seconds > v.played_seconds "
        "OR (w.played_seconds = v.played_seconds AND (w.modified_ms > v.modified_ms OR "
        "(w.modified_ms = v.modified_ms AND w.install > v.install))))) "
        "ORDER BY modified_ms DESC, name",
        {account});
    for (const SqlRow& row : rows) games.push_back(SavedGameOf(row));
  });
  return games;
}

std::optional<SavedGame> ServerStore::OpenSavedGame(const std::string& account,
                                                    const std::string& name) {
  std::optional<SavedGame> game;
  database_.Transact([&](SqlSession& sql) {
    // The install is a sixth column, which SavedGameOf ignores; the delete below uses it to spare
    // the chosen version. With 500 seconds from install A and 700 from B, B's version is returned
    // and A's row goes.
    auto rows = sql.Query(
        "SELECT name, description, played_seconds, modified_ms, data, install FROM "
        "saved_game_versions WHERE account_id = $1 AND name = $2" +
            std::string(kLongestPlayedFirst) + " LIMIT 1",
        {account, name});
    if (rows.empty()) return;
    game = SavedGameOf(rows[0]);
    sql.Execute(
        "DELETE FROM saved_game_versions WHERE account_id = $1 AND name = $2 AND install <> $3",
        {account, name, AsText(rows[0][5])});
  });
  return game;
}

SavedGame ServerStore::CommitSavedGame(const std::string& account, const std::string& install,
                                       const SavedGame& game) {
  database_.Transact([&](SqlSession& sql) {
    // One row per account, name and install: a device overwrites its own version, even with a
    // shorter played time, and leaves those of other devices alone until the game is opened.
    sql.Execute(
        "INSERT INTO saved_game_versions (account_id, name, install, description, played_seconds, "
        "modified_ms, data) VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (account_id, name, "
        "install) DO UPDATE SET description = excluded.description, played_seconds = "
        "excluded.played_seconds, modified_ms = excluded.modified_ms, data = excluded.data",
        {account, game.name, install, game.description, game.played_seconds, game.modified_ms,
         game.data});
  });
  return game;
}

// Removes the versions of every device; false means there were none.
bool ServerStore::DeleteSavedGame(const std::string& account, const std::string& name) {
  int64_t removed = 0;
  database_.Transact([&](SqlSession& sql) {
    removed = sql.Execute("DELETE FROM saved_game_versions WHERE account_id = $1 AND name = $2",
                          {account, name});
  });
  return removed > 0;
}

PostOutcome ServerStore::PostScore(const std::string& account, const std::string& post_id,
                                   const std::string& board, int64_t score,
                                   const std::string& final_hash, int64_t now_ms) {
  PostOutcome outcome = PostOutcome::kAdded;
  database_.Transact([&](SqlSession& sql) {
    // The account and post id together decide what is a repeat. A post sent again inserts nothing,
    // even with another score or board, and returns before the board is touched.
    int64_t added = sql.Execute(
        "INSERT INTO score_posts (account_id, post_id, board, score, final_hash, posted_ms) "
        "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (account_id, post_id) DO NOTHING",
        {account, post_id, board, score, final_hash, now_ms});
    if (added == 0) {
      outcome = PostOutcome::kAlreadyPosted;
      return;
    }
    // Only a strictly higher score replaces the best. With a best of 900, another 900 is kept as a
    // post but leaves reached_ms as it was, so the account keeps its place among ties; 950
    // replaces both score and time. The outcome is kAdded in either case.
    sql.Execute(
        "INSERT INTO board_bests (board, account_id, score, reached_ms) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (board, account_id) DO UPDATE SET score = excluded.score, reached_ms = "
        "excluded.reached_ms WHERE excluded.score > board_bests.score",
        {board, account, score, now_ms});
  });
  return outcome;
}

std::vector<BoardEntry> ServerStore::Top(const std::string& board, int64_t count) {
  std::vector<BoardEntry> entries;
  database_.Transact([&](SqlSession& sql) {
    // Ties go to whoever reached the score first, then to the lower account id, so the order is
    // fully determined. Ranks are positions in it, and equal scores get different ranks.
    auto rows = sql.Query(
        "SELECT a.name, b.score FROM board_bests b JOIN accounts a ON a.id = b.account_id WHERE "
        "b.board = $1 ORDER BY b.score DESC, b.reached_ms, b.account_id LIMIT $2",
        {board, count});
    for (const SqlRow& row : rows)
      entries.push_back({static_cast<int64_t>(entries.size()) + 1, AsText(row[0]), AsInt(row[1])});
  });
  return entries;
}

std::optional<BoardEntry> ServerStore::RankOf(const std::string& board,
                                              const std::string& account) {
  std::optional<BoardEntry> entry;
  database_.Transact([&](SqlSession& sql) {
    auto mine = sql.Query(
        "SELECT a.name, b.score, b.reached_ms FROM board_bests b JOIN accounts a ON a.id = "
        "b.account_id WHERE b.board = $1 AND b.account_id = $2",
        {board, account});
    if (mine.empty()) return;
    int64_t score = AsInt(mine[0][1]);
    int64_t reached = AsInt(mine[0][2]);
    // Counts the entries ahead under Top's ordering, so both give the same rank; change them
    // together. If two accounts have 500, reached at times 10 and 20, the later one has one entry
    // ahead and ranks 2. An account with no score on the board gets nothing.
    auto ahead = sql.Query(
        "SELECT COUNT(*) FROM board_bests WHERE board = $1 AND (score > $2 OR (score = $2 AND "
        "(reached_ms < $3 OR (reached_ms = $3 AND account_id < $4))))",
        {board, score, reached, account});
    entry = BoardEntry{AsInt(ahead[0][0]) + 1, AsText(mine[0][0]), score};
  });
  return entry;
}

int64_t ServerStore::PostCount(const std::string& board) {
  int64_t count = 0;
  database_.Transact([&](SqlSession& sql) {
    // COUNT gives one row even for a board without posts, so the first cell exists and holds 0.
    // Posts that did not beat a best count too.
    count = AsInt(sql.Query("SELECT COUNT(*) FROM score_posts WHERE board = $1", {board})[0][0]);
  });
  return count;
}

}  // namespace gatehold::server
