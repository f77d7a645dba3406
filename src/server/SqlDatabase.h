#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gatehold::server {

// The server's storage speaks one dialect of SQL that SQLite and PostgreSQL both read: the same
// statements and migrations run on either. Parameters are always bound ($1, $2, ...), never
// written into the statement.
using SqlValue = std::variant<std::monostate, int64_t, std::string>;
using SqlRow = std::vector<SqlValue>;

// The database cannot answer now (down, locked, out of space): the request may be retried.
class DatabaseUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SqlSession {
 public:
  virtual ~SqlSession() = default;
  virtual std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) = 0;
  // The number of rows the statement changed.
  virtual int64_t Execute(std::string_view sql, const std::vector<SqlValue>& params) = 0;
};

class SqlDatabase {
 public:
  virtual ~SqlDatabase() = default;
  // Runs `work` as one transaction: committed when it returns, rolled back when it throws.
  // Concurrent transactions are serialisable; one that loses a race is run again.
  virtual void Transact(const std::function<void(SqlSession&)>& work) = 0;
  // Runs `work` with the schema migrations of every server process kept apart.
  virtual void Migrate(const std::function<void(SqlSession&)>& work) = 0;
};

// "sqlite:PATH" or "postgresql://..."; throws std::invalid_argument for another form and
// DatabaseUnavailable when the database cannot be opened.
std::unique_ptr<SqlDatabase> OpenDatabase(const std::string& url);

int64_t AsInt(const SqlValue& value);
const std::string& AsText(const SqlValue& value);

}  // namespace gatehold::server
