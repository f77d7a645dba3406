#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences in an SQLite file, the player's progress between launches.
//
// Every write, and every transaction of several writes, is one committed SQLite transaction in WAL
// mode with synchronous=FULL, so a value is on the disk when the call returns. Reads come from a
// copy in memory that every write updates first; when a write cannot reach the file (disk full,
// read-only file, vanished folder) the error is logged and the value still lasts for the session.
//
// A damaged file (not a database, failed integrity check, unusable table) is moved aside to
// "<file>.damaged-<UTC time>" and a fresh one is started; a file that cannot be opened at all
// leaves a store that lives in memory for the session. None of this reaches the game as an error.
class SqlitePreferenceStore final : public PreferenceStore {
  // Lets Open reach the constructor through make_unique while nothing else can.
  class Passkey {
    explicit Passkey() = default;
    friend SqlitePreferenceStore;
  };

 public:
  struct Hooks {
    // Called just before each commit to the file, counted from 1: kill tests end the process
    // there.
    std::function<void(int commit)> before_commit;
  };

  // Never returns null.
  static std::unique_ptr<SqlitePreferenceStore> Open(std::filesystem::path file, Hooks hooks = {});

  SqlitePreferenceStore(Passkey, std::filesystem::path file, Hooks hooks);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int GetInt(std::string_view key) override;
  std::string GetString(std::string_view key) override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool Transact(const TransactionBody& body) override;
  const PreferenceValues& AllValues() const override { return values_.AllValues(); }

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* database) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  enum class Outcome { kOpened, kDamaged, kUnavailable };
  struct Attempt {
    Outcome outcome = Outcome::kOpened;
    std::string reason;
  };

  void Start();
  bool MakeFolder();
  Attempt Connect(MemoryPreferenceStore::Values& loaded);
  bool ConnectReadOnly(MemoryPreferenceStore::Values& loaded);
  bool ReadThroughCopy(const std::filesystem::path& wal, MemoryPreferenceStore::Values& loaded);
  void Disconnect();
  bool MoveDamagedFileAside(std::string_view reason);
  void Save(std::string_view key, const PreferenceValue& value);
  bool Write(std::string_view key, const PreferenceValue& value);
  // The value under `key` in the file as loading reads it; nullopt when absent or unreadable.
  std::optional<PreferenceValue> ReadStored(std::string_view key);
  // Runs the statements of one transaction between BEGIN IMMEDIATE and COMMIT; false (after a
  // rollback and a line naming `what`) when the file does not take them.
  bool InTransaction(std::string_view what, const std::function<bool()>& statements);
  void MarkSaved(std::string_view key, bool saved);
  void BeforeCommit();
  bool FileHasMoved();
  void RebuildVanishedFile();

  std::filesystem::path file_;
  Hooks hooks_;
  int commits_ = 0;
  // Keys whose value of this session the file did not take: transactions read them from the
  // session, which is newer than the file.
  std::set<std::string, std::less<>> unsaved_;
  MemoryPreferenceStore values_;
  // Declared in this order so that the statement is finalized before its database closes.
  std::unique_ptr<sqlite3, DatabaseCloser> database_;
  std::unique_ptr<sqlite3_stmt, StatementFinalizer> write_;
};

}  // namespace engine
