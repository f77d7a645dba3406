/*
 * Runs the store's transactions on one SQLite connection. Transact takes the mutex, opens a
 * transaction and hands the work a session; each query there prepares a Statement, binds its
 * parameters, reads all rows and finalizes it. SQLite failures become DatabaseUnavailable, and one
 * thrown inside the work rolls the transaction back.
 */
#include "server/SqliteDatabase.h"

#include <sqlite3.h>

#include <string>

namespace gatehold::server {
namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw DatabaseUnavailable(std::string(what) + ": " + sqlite3_errmsg(db));
}

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK)
      Fail(db, "preparing a statement");
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(const std::vector<SqlValue>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
      std::string name = "$" + std::to_string(i + 1);
      // SQLite numbers "$1"-style names by first appearance, not by their digits: in "SET name =
      // $2 WHERE id = $1", $2 has index 1. Looking up the name keeps values in place, and a
      // repeated name shares one index.
      int index = sqlite3_bind_parameter_index(statement_, name.c_str());
      if (index == 0) continue;  // a statement need not use every parameter
      int status = SQLITE_OK;
      if (const auto* number = std::get_if<int64_t>(&params[i])) {
        status = sqlite3_bind_int64(statement_, index, *number);
      } else if (const auto* text = std::get_if<std::string>(&params[i])) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the statement does not depend on the
        // caller's parameters staying alive.
        status = sqlite3_bind_text(statement_, index, text->data(), static_cast<int>(text->size()),
                                   SQLITE_TRANSIENT);
      } else {
        status = sqlite3_bind_null(statement_, index);
      }
      if (status != SQLITE_OK) Fail(db_, "binding a parameter");
    }
  }

  std::vector<SqlRow> Rows() {
    std::vector<SqlRow> rows;
    for (;;) {
      int status = sqlite3_step(statement_);
      if (status == SQLITE_DONE) return rows;
      if (status != SQLITE_ROW) Fail(db_, "running a statement");
      SqlRow row;
      int columns = sqlite3_column_count(statement_);
      for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(statement_, c)) {
          case SQLITE_INTEGER:
            row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(statement_, c)));
            break;
          case SQLITE_NULL:
            row.emplace_back(std::monostate{});
            break;
          default: {
            // The text is fetched before its length, since fetching may convert the value and
            // change its byte count. The explicit length keeps embedded zero bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, c));
            row.emplace_back(std::string(
                text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement_, c))));
          }
        }
      }
      rows.push_back(std::move(row));
    }
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

class SqliteSession final : public SqlSession {
 public:
  explicit SqliteSession(sqlite3* db) : db_(db) {}
  std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) override {
    Statement statement(db_, sql);
    statement.Bind(params);
    return statement.Rows();
  }
  int64_t Execute(std::string_view sql, const std::vector<SqlValue>& params) override {
    // Stepping to the end is what carries out the change; the rows are dropped. The count read
    // next belongs to the connection's latest insert, update or delete, so it must be read before
    // another runs.
    Query(sql, params);
    return sqlite3_changes64(db_);
  }

 private:
  sqlite3* db_;
};

void Run(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // Copied first, because the message is SQLite's memory and is freed before the throw.
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw DatabaseUnavailable(std::string(sql) + ": " + message);
  }
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    // A failed open can still leave a handle, which must be closed; closing null does nothing.
    sqlite3_close(db_);
    throw DatabaseUnavailable("opening " + file.string() + ": " + message);
  }
  sqlite3_busy_timeout(db_, 5000);  // another process on the same file
  Run(db_, "PRAGMA journal_mode=WAL");
  // Every acknowledged write is on the disk: a post the server answered survives a kill.
  Run(db_, "PRAGMA synchronous=FULL");
  Run(db_, "PRAGMA foreign_keys=ON");
}

SqliteDatabase::~SqliteDatabase() {
  sqlite3_close(db_);
}

void SqliteDatabase::Transact(const std::function<void(SqlSession&)>& work) {
  std::lock_guard lock(mutex_);
  // Takes the write lock at the start, so work that reads and then writes does not find another
  // writer in between. It stands outside the try because a failed BEGIN leaves nothing to roll
  // back.
  Run(db_, "BEGIN IMMEDIATE");
  try {
    SqliteSession session(db_);
    work(session);
    Run(db_, "COMMIT");
  } catch (...) {
    // Called directly and not through Run, so a failing rollback cannot replace the exception
    // being passed on. A failed COMMIT ends here too.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace gatehold::server
