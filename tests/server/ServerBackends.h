#pragma once

#include <memory>
#include <string>

#include "server/ThrowawayPostgres.h"

namespace gatehold::server {

enum class Backend { kSqlite, kPostgres };

inline std::string BackendName(Backend backend) {
  return backend == Backend::kSqlite ? "Sqlite" : "Postgres";
}

// The URL a LiveServer takes for the backend: empty for SQLite (a file of its own); one
// throwaway PostgreSQL cluster serves the whole test program, emptied for each server.
inline const std::string& DatabaseUrl(Backend backend) {
  static const std::string kSqlite;
  if (backend == Backend::kSqlite) return kSqlite;
  static const auto cluster = std::make_unique<ThrowawayPostgres>();
  return cluster->url();
}

}  // namespace gatehold::server
