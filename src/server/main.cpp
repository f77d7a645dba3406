/*
 * Exits with the command line's code if parsing yields one, else runs the server.
 */
#include "server/ServerOptions.h"

int main(int argc, char** argv) {
  gatehold::server::ServerOptions options;
  if (auto exit_code = gatehold::server::ParseServerCommandLine(argc, argv, options))
    return *exit_code;
  return gatehold::server::RunServer(options);
}
