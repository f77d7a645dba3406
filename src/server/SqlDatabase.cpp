/*
 * Picks the backend from the URL's prefix and reads cells of its results, whichever type they
 * arrive in.
 */
#include "server/SqlDatabase.h"

#include "server/PostgresDatabase.h"
#include "server/SqliteDatabase.h"

namespace gatehold::server {
namespace {

// Each server process's share of the database's connections.
constexpr int kPostgresConnections = 16;

}  // namespace

std::unique_ptr<SqlDatabase> OpenDatabase(const std::string& url) {
  constexpr std::string_view kSqlite = "sqlite:";
  // A bare "sqlite:" with no path falls through to the throw.
  if (url.starts_with(kSqlite) && url.size() > kSqlite.size())
    return std::make_unique<SqliteDatabase>(url.substr(kSqlite.size()));
  if (url.starts_with("postgresql://") || url.starts_with("postgres://"))
    return std::make_unique<PostgresDatabase>(url, kPostgresConnections);
  throw std::invalid_argument("a database is sqlite:PATH or postgresql://...");
}

int64_t AsInt(const SqlValue& value) {
  if (const auto* number = std::get_if<int64_t>(&value)) return *number;
  // Numbers that arrive as text are parsed; text without a leading number throws, while null gives
  // 0.
  if (const auto* text = std::get_if<std::string>(&value)) return std::stoll(*text);
  return 0;
}

const std::string& AsText(const SqlValue& value) {
  // Static because a reference to it is returned. Otherwise the reference points into the value,
  // which must outlive it.
  static const std::string kEmpty;
  const auto* text = std::get_if<std::string>(&value);
  return text ? *text : kEmpty;
}

}  // namespace gatehold::server
