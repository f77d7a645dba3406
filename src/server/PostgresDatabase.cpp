#include "server/PostgresDatabase.h"

#include <pqxx/pqxx>

#include <thread>

namespace gatehold::server {
namespace {

class PostgresSession final : public SqlSession {
 public:
  explicit PostgresSession(pqxx::transaction_base& work) : work_(work) {}

  std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) override {
    return Rows(Run(sql, params));
  }
  int64_t Execute(std::string_view sql, const std::vector<SqlValue>& params) override {
    return static_cast<int64_t>(Run(sql, params).affected_rows());
  }

 private:
  pqxx::result Run(std::string_view sql, const std::vector<SqlValue>& params) {
    // Sent untyped, as text: the server reads each as the type its place in the statement asks.
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlValue& value : params) {
      if (const auto* number = std::get_if<int64_t>(&value)) {
        texts.push_back(std::to_string(*number));
      } else {
        texts.push_back(AsText(value));
      }
    }
    return work_.exec_params(std::string(sql), pqxx::prepare::make_dynamic_params(texts));
  }

  static std::vector<SqlRow> Rows(const pqxx::result& result) {
    std::vector<SqlRow> rows;
    rows.reserve(result.size());
    for (const pqxx::row& row : result) {
      SqlRow out;
      out.reserve(row.size());
      for (const pqxx::field& field : row) {
        if (field.is_null()) {
          out.emplace_back(std::monostate{});
        } else {
          out.emplace_back(std::string(field.c_str(), field.size()));
        }
      }
      rows.push_back(std::move(out));
    }
    return rows;
  }

  pqxx::transaction_base& work_;
};

constexpr int kAttempts = 8;
// Any number that every server of this game takes for its migrations.
constexpr long long kMigrationLock = 0x6761746568;

}  // namespace

PostgresDatabase::PostgresDatabase(std::string url, int connections)
    : url_(std::move(url)), connections_(connections) {
  Give(Take());  // fails now, not at the first request, when the database cannot be reached
}

PostgresDatabase::~PostgresDatabase() = default;

std::unique_ptr<pqxx::connection> PostgresDatabase::Take() {
  {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [&] { return !idle_.empty() || out_ < connections_; });
    ++out_;
    if (!idle_.empty()) {
      std::unique_ptr<pqxx::connection> connection = std::move(idle_.back());
      idle_.pop_back();
      if (connection->is_open()) return connection;
    }
  }
  try {
    return std::make_unique<pqxx::connection>(url_);
  } catch (const std::exception& error) {
    Give(nullptr);
    throw DatabaseUnavailable(std::string("connecting to PostgreSQL: ") + error.what());
  }
}

void PostgresDatabase::Give(std::unique_ptr<pqxx::connection> connection) {
  std::lock_guard lock(mutex_);
  --out_;
  if (connection && connection->is_open()) idle_.push_back(std::move(connection));
  returned_.notify_one();
}

void PostgresDatabase::Transact(const std::function<void(SqlSession&)>& work) {
  for (int attempt = 1;; ++attempt) {
    std::unique_ptr<pqxx::connection> connection = Take();
    try {
      pqxx::transaction<pqxx::serializable> transaction(*connection);
      PostgresSession session(transaction);
      work(session);
      transaction.commit();
      Give(std::move(connection));
      return;
    } catch (const pqxx::transaction_rollback& lost_race) {
      Give(std::move(connection));
      if (attempt == kAttempts) throw DatabaseUnavailable(lost_race.what());
      std::this_thread::sleep_for(std::chrono::milliseconds(attempt * attempt));
    } catch (const pqxx::in_doubt_error& error) {
      // The commit may or may not have landed: the client must ask again, not assume.
      Give(nullptr);
      throw DatabaseUnavailable(error.what());
    } catch (const pqxx::broken_connection& error) {
      // Nothing was committed on a connection that broke before the commit: run it again on a
      // new one (a pooled connection learns of a restarted database only when it is used).
      Give(nullptr);
      if (attempt == kAttempts) throw DatabaseUnavailable(error.what());
      std::this_thread::sleep_for(std::chrono::milliseconds(attempt * attempt * 10));
    } catch (...) {
      Give(std::move(connection));
      throw;
    }
  }
}

void PostgresDatabase::Migrate(const std::function<void(SqlSession&)>& work) {
  Transact([&](SqlSession& sql) {
    sql.Query("SELECT pg_advisory_xact_lock($1)", {static_cast<int64_t>(kMigrationLock)});
    work(sql);
  });
}

}  // namespace gatehold::server
