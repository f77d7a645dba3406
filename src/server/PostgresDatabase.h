#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pqxx/connection>

#include "server/SqlDatabase.h"

namespace gatehold::server {

// A PostgreSQL database, shared by any number of server processes: a pool of connections,
// serialisable transactions run again when they lose a race, and a connection that broke (the
// database restarted, say) made anew on its next use, so the server outlives its database's
// restarts.
class PostgresDatabase final : public SqlDatabase {
 public:
  PostgresDatabase(std::string url, int connections);
  ~PostgresDatabase() override;

  void Transact(const std::function<void(SqlSession&)>& work) override;
  void Migrate(const std::function<void(SqlSession&)>& work) override;

 private:
  std::unique_ptr<pqxx::connection> Take();
  void Give(std::unique_ptr<pqxx::connection> connection);

  std::string url_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<pqxx::connection>> idle_;
  int out_ = 0;  // connections taken and not yet given back
  int connections_;
};

}  // namespace gatehold::server
