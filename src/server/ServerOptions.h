#pragma once

#include <optional>
#include <string>

namespace gatehold::server {

struct ServerOptions {
  std::string db = "sqlite:gatehold-server.db";
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port, said in the start-up line
  std::string allowed_origin;
  std::string tls_certificate;  // both or neither: TLS by the server itself
  std::string tls_key;
  int threads = 0;         // 0: one per core, at least 8, and room beside the score posts
  int verify_workers = 0;  // 0: one per core
  int verify_queue = -1;   // -1: twice the workers
  double requests_per_second_per_address = 20.0;
  double requests_per_second_per_account = 10.0;
};

// Parses argv; returns an exit status when the program should stop at once (help, or an error
// already printed).
std::optional<int> ParseServerCommandLine(int argc, char** argv, ServerOptions& options);

// Serves until SIGINT or SIGTERM; the exit status.
int RunServer(const ServerOptions& options);

}  // namespace gatehold::server
