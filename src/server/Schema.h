#pragma once

#include "server/SqlDatabase.h"

namespace gatehold::server {

// Brings the database to the newest schema: each migration runs once, in order, in one
// transaction with its version noted, so several servers starting on one database at once
// apply it once. Returns the schema version reached.
int64_t MigrateSchema(SqlDatabase& database);

}  // namespace gatehold::server
