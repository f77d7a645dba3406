#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "server/SqlDatabase.h"

struct sqlite3;

namespace gatehold::server {

// One SQLite file in write-ahead mode. Transactions take the write lock at their start, so
// they are serialisable without retries; one connection serves the process's threads in turn.
class SqliteDatabase final : public SqlDatabase {
 public:
  explicit SqliteDatabase(const std::filesystem::path& file);
  ~SqliteDatabase() override;

  void Transact(const std::function<void(SqlSession&)>& work) override;
  void Migrate(const std::function<void(SqlSession&)>& work) override { Transact(work); }

 private:
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace gatehold::server
