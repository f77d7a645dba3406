#include "platform/SqlitePreferenceStore.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "platform/Log.h"
#include "platform/PersistentStorage.h"
#include "platform/Saturating.h"

namespace engine {

namespace {

using Values = MemoryPreferenceStore::Values;

// A second game instance may hold the write lock for a moment; wait for it rather than fail.
constexpr int kBusyTimeoutMilliseconds = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)";
constexpr const char* kWriteValue =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kReadOne = "SELECT type, value FROM preferences WHERE key = ?1";
constexpr const char* kReadAll = "SELECT key, type, value FROM preferences";
constexpr const char* kCountTable = "SELECT count(*) FROM sqlite_master WHERE name = 'preferences'";

#ifdef __EMSCRIPTEN__
// The browser's file system has no shared memory for the WAL index; a rollback journal is just as
// durable there.
constexpr const char* kJournalModePragma = "PRAGMA journal_mode=DELETE";
constexpr std::string_view kJournalMode = "delete";
#else
constexpr const char* kJournalModePragma = "PRAGMA journal_mode=WAL";
constexpr std::string_view kJournalMode = "wal";
#endif

constexpr std::string_view kIntType = "int";
constexpr std::string_view kStringType = "string";

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

struct CloseDatabase {
  void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};

int PrimaryCode(int code) {
  return code & 0xff;
}

bool IsDamage(int code) {
  return PrimaryCode(code) == SQLITE_CORRUPT || PrimaryCode(code) == SQLITE_NOTADB;
}

std::string ErrorText(sqlite3* database, int code) {
  return database ? sqlite3_errmsg(database) : sqlite3_errstr(code);
}

Statement Prepare(sqlite3* database, const char* sql, int& code) {
  sqlite3_stmt* statement = nullptr;
  code = sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  return Statement(statement);
}

// Runs a statement that yields one text row, such as a pragma.
int QueryText(sqlite3* database, const char* sql, std::string& text) {
  int code = SQLITE_OK;
  Statement statement = Prepare(database, sql, code);
  if (code != SQLITE_OK) return code;
  code = sqlite3_step(statement.get());
  if (code == SQLITE_ROW) {
    const unsigned char* column = sqlite3_column_text(statement.get(), 0);
    text = column ? reinterpret_cast<const char*>(column) : "";
    return SQLITE_OK;
  }
  text.clear();
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// The value of a row whose type and value sit in `column` and the one after, read the same way
// when loading and inside a transaction: an integer beyond 32 bits stops at the nearer limit, and
// a value that is not of its type (another program wrote it) is no value. Both with a line.
std::optional<PreferenceValue> ColumnValue(std::string_view key, sqlite3_stmt* statement,
                                           int column) {
  std::string type = ColumnText(statement, column);
  int stored = sqlite3_column_type(statement, column + 1);
  if (type == kIntType && stored == SQLITE_INTEGER) {
    sqlite3_int64 wide = sqlite3_column_int64(statement, column + 1);
    int value = static_cast<int>(std::clamp<sqlite3_int64>(wide, INT_MIN, INT_MAX));
    if (value != wide)
      log::Warning("Preference \"{}\" holds {}, beyond 32 bits; using {}", key, wide, value);
    return value;
  }
  if (type == kStringType && stored == SQLITE_TEXT) return ColumnText(statement, column + 1);
  if (type == kIntType || type == kStringType)
    log::Warning("Preference \"{}\" holds a value that is not its type {}; ignored", key, type);
  return std::nullopt;
}

// Reads every row of a prepared kReadAll. Rows this code did not write are skipped with a warning.
int LoadRows(sqlite3_stmt* read, Values& loaded) {
  int skipped = 0;
  int code = SQLITE_OK;
  while ((code = sqlite3_step(read)) == SQLITE_ROW) {
    std::string key = ColumnText(read, 0);
    std::optional<PreferenceValue> value;
    if (!key.empty()) value = ColumnValue(key, read, 1);
    if (value) {
      loaded.insert_or_assign(std::move(key), std::move(*value));
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) log::Warning("Skipped {} unreadable rows of the preference file", skipped);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string UtcTimestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text, length);
}

const char* TypeName(std::filesystem::file_type type) {
  switch (type) {
    case std::filesystem::file_type::directory:
      return "folder";
    case std::filesystem::file_type::fifo:
      return "FIFO";
    case std::filesystem::file_type::socket:
      return "socket";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
      return "device";
    default:
      return "special file";
  }
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

// SQLite reads "%HH" escapes in a URI file name; '?' and '#' would end the path.
std::string UriPath(const std::string& path) {
  std::string escaped;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

void SqlitePreferenceStore::DatabaseCloser::operator()(sqlite3* database) const {
  CloseDatabase{}(database);
}

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  FinalizeStatement{}(statement);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(std::filesystem::path file,
                                                                   Hooks hooks) {
  auto store =
      std::make_unique<SqlitePreferenceStore>(Passkey{}, std::move(file), std::move(hooks));
  store->Start();
  return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(Passkey, std::filesystem::path file, Hooks hooks)
    : file_(std::move(file)), hooks_(std::move(hooks)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

int SqlitePreferenceStore::GetInt(std::string_view key) {
  return values_.GetInt(key);
}

std::string SqlitePreferenceStore::GetString(std::string_view key) {
  return values_.GetString(key);
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
  Save(key, value);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  Save(key, std::string(value));
}

bool SqlitePreferenceStore::Transact(const TransactionBody& body) {
  if (database_ && FileHasMoved()) RebuildVanishedFile();
  sqlite3* database = database_.get();
  if (!database || sqlite3_db_readonly(database, "main") == 1) return values_.Transact(body);
  bool ran = false;
  bool kept = false;
  PreferenceValues writes;
  bool committed = InTransaction("a change of preferences", [&] {
    ran = true;
    PreferenceTransaction transaction([this](std::string_view key) { return ReadStored(key); });
    kept = body(transaction);
    // Nothing to write needs no commit: rolled back like a refused one.
    if (!kept || transaction.writes().empty()) return false;
    writes = transaction.writes();
    for (const auto& [key, value] : writes)
      if (!Write(key, value)) return false;
    return true;
  });
  if (!ran) return values_.Transact(body);  // the file is busy or gone: this session keeps it
  if (!kept) return false;
  // When the file did not take it, the session keeps the change, as it keeps a failed write.
  for (const auto& [key, value] : writes) {
    values_.Set(key, value);
    MarkSaved(key, committed);
  }
  if (committed) PersistWrittenFiles();
  return true;
}

std::optional<PreferenceValue> SqlitePreferenceStore::ReadStored(std::string_view key) {
  if (unsaved_.contains(key)) {
    auto kept = values_.AllValues().find(key);
    if (kept == values_.AllValues().end()) return std::nullopt;
    return kept->second;
  }
  if (key.size() > INT_MAX) return std::nullopt;
  int code = SQLITE_OK;
  Statement read = Prepare(database_.get(), kReadOne, code);
  if (code != SQLITE_OK) return std::nullopt;
  sqlite3_bind_text(read.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (sqlite3_step(read.get()) != SQLITE_ROW) return std::nullopt;
  return ColumnValue(key, read.get(), 0);
}

bool SqlitePreferenceStore::InTransaction(std::string_view what,
                                          const std::function<bool()>& statements) {
  sqlite3* database = database_.get();
  if (sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    log::Error("Cannot save {} to {} ({}); it lasts only this session", what, file_.string(),
               sqlite3_errmsg(database));
    return false;
  }
  if (!statements()) {
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  BeforeCommit();
  if (sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    log::Error("Cannot save {} to {} ({}); it lasts only this session", what, file_.string(),
               sqlite3_errmsg(database));
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

void SqlitePreferenceStore::MarkSaved(std::string_view key, bool saved) {
  auto found = unsaved_.find(key);
  if (saved && found != unsaved_.end()) unsaved_.erase(found);
  if (!saved && found == unsaved_.end()) unsaved_.emplace(key);
}

void SqlitePreferenceStore::BeforeCommit() {
  ++commits_;
  if (hooks_.before_commit) hooks_.before_commit(commits_);
}

void SqlitePreferenceStore::Start() {
  if (!MakeFolder()) return;
  // A FIFO would hang the open for ever, and a folder or device is no record either: kept aside
  // like a damaged file. Asking for the type opens nothing.
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(file_, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    if (!MoveDamagedFileAside(fmt::format("not a regular file but a {}", TypeName(status.type()))))
      return;
  }
  Values loaded;
  Attempt attempt = Connect(loaded);
  if (attempt.outcome == Outcome::kDamaged) {
    Disconnect();
    if (!MoveDamagedFileAside(attempt.reason)) return;
    loaded.clear();
    attempt = Connect(loaded);
  }
  if (attempt.outcome == Outcome::kOpened) {
    for (auto& [key, value] : loaded) values_.Set(key, std::move(value));
    log::Info("Read {} preferences from {}", values_.AllValues().size(), file_.string());
    PersistWrittenFiles();  // a new file, or a damaged one moved aside
    return;
  }
  Disconnect();
  loaded.clear();
  if (std::filesystem::exists(file_, error) && ConnectReadOnly(loaded)) {
    for (auto& [key, value] : loaded) values_.Set(key, std::move(value));
    log::Error(
        "Cannot write preference file {} ({}); read its {} preferences, changes last only "
        "this session",
        file_.string(), attempt.reason, values_.AllValues().size());
    return;
  }
  log::Error("Cannot open preference file {} ({}); progress of this session will not be saved",
             file_.string(), attempt.reason);
}

bool SqlitePreferenceStore::MakeFolder() {
  std::filesystem::path folder = file_.parent_path();
  if (folder.empty()) return true;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error) return true;
  log::Error("Cannot create preference folder {} ({}); progress of this session will not be saved",
             folder.string(), error.message());
  return false;
}

SqlitePreferenceStore::Attempt SqlitePreferenceStore::Connect(Values& loaded) {
  sqlite3* opened = nullptr;
  int code =
      sqlite3_open_v2(file_.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite hands out a handle even when opening fails, and it must be closed.
  database_.reset(opened);
  sqlite3* database = database_.get();
  // A failure classed as damage moves the file aside; any other failure leaves it untouched.
  auto failure = [&](int failed, bool schema) {
    bool unusable_table = schema && PrimaryCode(failed) == SQLITE_ERROR;
    Outcome outcome =
        IsDamage(failed) || unusable_table ? Outcome::kDamaged : Outcome::kUnavailable;
    std::string reason = ErrorText(database, failed);
    return Attempt{outcome, unusable_table ? "unusable table: " + reason : reason};
  };
  if (code != SQLITE_OK) return failure(code, false);
  sqlite3_extended_result_codes(database, 1);
  sqlite3_busy_timeout(database, kBusyTimeoutMilliseconds);

  // Checked before anything writes, so that a damaged file is moved aside as it was found.
  std::string check;
  code = QueryText(database, "PRAGMA quick_check(1)", check);
  if (code != SQLITE_OK) return failure(code, false);
  if (check != "ok") {
    std::replace(check.begin(), check.end(), '\n', ' ');
    return {Outcome::kDamaged, "integrity check: " + check};
  }

  // An existing table must take our statements before the file is switched to WAL.
  std::string tables;
  code = QueryText(database, kCountTable, tables);
  if (code != SQLITE_OK) return failure(code, false);
  bool has_table = tables != "0";
  Statement write;
  Statement read;
  auto prepare = [&] {
    write = Prepare(database, kWriteValue, code);
    if (code == SQLITE_OK) read = Prepare(database, kReadAll, code);
    return code;
  };
  if (has_table && prepare() != SQLITE_OK) return failure(code, true);

  std::string mode;
  code = QueryText(database, kJournalModePragma, mode);
  if (IsDamage(code)) return failure(code, false);
  if (code != SQLITE_OK || mode != kJournalMode) {
    // A rollback journal with synchronous=FULL is still durable, only slower.
    log::Warning("Preference file {} is not in {} mode ({})", file_.string(), kJournalMode,
                 code == SQLITE_OK ? mode : ErrorText(database, code));
  }
  code = sqlite3_exec(database, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return failure(code, false);

  if (!has_table) {
    code = sqlite3_exec(database, kCreateTable, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK || prepare() != SQLITE_OK) return failure(code, true);
  }
  code = LoadRows(read.get(), loaded);
  if (code != SQLITE_OK) return failure(code, false);

  write_.reset(write.release());
  if (sqlite3_db_readonly(database, "main") == 1) {
    log::Error("Preference file {} is read-only; changes last only this session", file_.string());
  }
  return {};
}

bool SqlitePreferenceStore::ConnectReadOnly(Values& loaded) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(file_, error);
  if (error) return false;
  // Writes of the last session may still wait in the write-ahead log, which a read-only folder
  // does not let SQLite replay in place; the file read on its own would give older values.
  std::filesystem::path wal = WithSuffix(file_, "-wal");
  if (std::filesystem::file_size(wal, error) > 0 && !error) return ReadThroughCopy(wal, loaded);
  error.clear();
  // Immutable: reads the file as it is, without the lock and WAL index files that a read-only
  // folder cannot hold.
  std::string uri = "file:" + UriPath(absolute.string()) + "?immutable=1";
  sqlite3* opened = nullptr;
  int code = sqlite3_open_v2(uri.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  std::unique_ptr<sqlite3, CloseDatabase> database(opened);
  if (code != SQLITE_OK) return false;
  Statement read = Prepare(database.get(), kReadAll, code);
  if (code != SQLITE_OK) return false;
  return LoadRows(read.get(), loaded) == SQLITE_OK;
}

bool SqlitePreferenceStore::ReadThroughCopy(const std::filesystem::path& wal, Values& loaded) {
  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / "gatehold-prefs-XXXXXX").string();
  if (error || mkdtemp(pattern.data()) == nullptr) return false;
  std::filesystem::path folder = pattern;
  std::filesystem::path copy = folder / file_.filename();
  bool read = false;
  std::filesystem::copy_file(file_, copy, error);
  if (!error) std::filesystem::copy_file(wal, WithSuffix(copy, "-wal"), error);
  if (!error) {
    sqlite3* opened = nullptr;
    int code = sqlite3_open_v2(copy.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, CloseDatabase> database(opened);
    Statement statement;
    if (code == SQLITE_OK) statement = Prepare(database.get(), kReadAll, code);
    read = code == SQLITE_OK && LoadRows(statement.get(), loaded) == SQLITE_OK;
  }
  std::filesystem::remove_all(folder, error);
  if (read)
    log::Warning("Read preference file {} through the write-ahead log left beside it",
                 file_.string());
  return read;
}

void SqlitePreferenceStore::Disconnect() {
  write_.reset();
  // Leaves a damaged file and its WAL as they were instead of checkpointing one into the other.
  if (database_) sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  database_.reset();
}

bool SqlitePreferenceStore::MoveDamagedFileAside(std::string_view reason) {
  std::error_code error;
  std::string stem = ".damaged-" + UtcTimestamp();
  std::filesystem::path aside = WithSuffix(file_, stem);
  for (int copy = 2; std::filesystem::exists(aside, error); ++copy) {
    aside = WithSuffix(file_, stem + "-" + std::to_string(copy));
  }
  std::filesystem::rename(file_, aside, error);
  if (error) {
    log::Error(
        "Preference file {} is damaged ({}) and cannot be moved to {} ({}); progress of "
        "this session will not be saved",
        file_.string(), reason, aside.string(), error.message());
    return false;
  }
  // The WAL belongs to the damaged file; left behind, it would be replayed into the fresh one.
  for (std::string_view side : {"-wal", "-shm"}) {
    std::filesystem::path from = WithSuffix(file_, side);
    if (!std::filesystem::exists(from, error)) continue;
    std::filesystem::rename(from, WithSuffix(aside, side), error);
    if (error) {
      log::Error(
          "Preference file {} is damaged ({}); moved it to {} but not its {} file ({}); "
          "progress of this session will not be saved",
          file_.string(), reason, aside.string(), side, error.message());
      return false;
    }
  }
  log::Error("Preference file {} is damaged ({}); moved it to {} and started a fresh one",
             file_.string(), reason, aside.string());
  return true;
}

void SqlitePreferenceStore::Save(std::string_view key, const PreferenceValue& value) {
  if (!values_.Set(key, value) || !database_) return;
  if (FileHasMoved()) {
    RebuildVanishedFile();
  } else {
    BeforeCommit();
    MarkSaved(key, Write(key, value));
  }
  PersistWrittenFiles();
}

bool SqlitePreferenceStore::Write(std::string_view key, const PreferenceValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  if (key.size() > INT_MAX || (text && text->size() > INT_MAX)) {
    log::Error("Preference \"{}\" is too large to save; it lasts only this session", key);
    return false;
  }
  sqlite3_stmt* write = write_.get();
  // The bound text outlives the step below, so SQLite need not copy it.
  sqlite3_bind_text(write, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (text) {
    sqlite3_bind_text(write, 2, kStringType.data(), static_cast<int>(kStringType.size()),
                      SQLITE_STATIC);
    sqlite3_bind_text(write, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
  } else {
    sqlite3_bind_text(write, 2, kIntType.data(), static_cast<int>(kIntType.size()), SQLITE_STATIC);
    sqlite3_bind_int(write, 3, std::get<int>(value));
  }
  int code = sqlite3_step(write);
  std::string problem = code == SQLITE_DONE ? std::string() : sqlite3_errmsg(database_.get());
  sqlite3_reset(write);
  sqlite3_clear_bindings(write);
  if (code == SQLITE_DONE) return true;
  log::Error("Cannot save preference \"{}\" to {} ({}); it lasts only this session", key,
             file_.string(), problem);
  return false;
}

bool SqlitePreferenceStore::FileHasMoved() {
  // SQLite keeps writing into a file that was deleted under it, which would lose every write.
  int moved = 0;
  int code = sqlite3_file_control(database_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
  return code == SQLITE_OK && moved != 0;
}

void SqlitePreferenceStore::RebuildVanishedFile() {
  log::Error(
      "Preference file {} vanished or was replaced while the game ran; saving the {} "
      "preferences of this session into what is there now",
      file_.string(), values_.AllValues().size());
  // The log beside the path belongs to the file that left: closed normally, it goes into that
  // file and is deleted, where it would otherwise be replayed into whatever took the file's place.
  write_.reset();
  database_.reset();
  std::error_code error;
  for (std::string_view side : {"-wal", "-shm"})
    std::filesystem::remove(WithSuffix(file_, side), error);
  if (!MakeFolder()) return;
  Values found;
  Attempt attempt = Connect(found);
  if (attempt.outcome != Outcome::kOpened) {
    Disconnect();
    log::Error(
        "Cannot recreate preference file {} ({}); progress of this session will not be "
        "saved",
        file_.string(), attempt.reason);
    return;
  }
  // Whatever took the file's place keeps the keys this session has not touched.
  for (auto& [key, value] : found) {
    if (!values_.AllValues().contains(key)) values_.Set(key, std::move(value));
  }
  bool saved = InTransaction("the preferences of this session", [this] {
    for (const auto& [key, value] : values_.AllValues()) MarkSaved(key, Write(key, value));
    return true;
  });
  if (!saved)
    for (const auto& [key, value] : values_.AllValues()) MarkSaved(key, false);
}

}  // namespace engine
