/*
 * Turns the command line into a filled ServerOptions or an exit status. The defaults already in
 * the options seed the parser, CLI11 checks each value's range as it writes it back, and only then
 * is the listen address, held in a local string meanwhile, split into host and port.
 */
#include "server/ServerOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace gatehold::server {
namespace {

// "HOST:PORT", the host an address or a name, "[v6]" in brackets.
bool ParseListen(const std::string& text, ServerOptions& options) {
  // The last colon splits, so an IPv6 host keeps its own: "[::1]:8080" gives the host "::1" and
  // port 8080.
  std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string host = text.substr(0, colon);
  if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  int port = -1;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data() + colon + 1, end, port);
  // The number must reach the end of the text: "host:80x" stops early and "host:" has no digits,
  // so both are refused. The options are written only after this check.
  if (error != std::errc() || stop != end || port < 0 || port > 65535 || host.empty()) return false;
  options.host = host;
  options.port = port;
  return true;
}

}  // namespace

std::optional<int> ParseServerCommandLine(int argc, char** argv, ServerOptions& options) {
  CLI::App app{"Gatehold's game services: accounts, saved games and leaderboards"};
  std::string listen = options.host + ":" + std::to_string(options.port);
  app.add_option("--db", options.db, "The database: sqlite:PATH or postgresql://...")
      ->capture_default_str();
  app.add_option("--listen", listen, "HOST:PORT to listen on (port 0: any free port)")
      ->capture_default_str();
  app.add_option(
      "--origin", options.allowed_origin,
      "The web page's origin allowed to call the server (CORS), e.g. https://game.example");
  auto* certificate = app.add_option("--tls-cert", options.tls_certificate,
                                     "PEM certificate: serve HTTPS (else put a TLS proxy in front)")
                          ->check(CLI::ExistingFile);
  auto* key = app.add_option("--tls-key", options.tls_key, "PEM private key of the certificate")
                  ->check(CLI::ExistingFile);
  // Each option needs the other, so a certificate without its key, or a key without its
  // certificate, is a parse error.
  certificate->needs(key);
  key->needs(certificate);
  app.add_option("--threads", options.threads, "Request threads (0: one per core, at least 8)")
      ->check(CLI::Range(0, 1024));
  app.add_option("--verify-workers", options.verify_workers,
                 "Score replays run at once (0: one per core)")
      ->check(CLI::Range(0, 1024));
  app.add_option("--verify-queue", options.verify_queue,
                 "Score posts that may wait for a replay; more are answered 503 (-1: twice the "
                 "workers)")
      ->check(CLI::Range(-1, 65536));
  app.add_option("--rate-per-address", options.requests_per_second_per_address,
                 "Requests a second each address may send")
      ->check(CLI::Range(0.1, 1e6))
      ->capture_default_str();
  app.add_option("--rate-per-account", options.requests_per_second_per_account,
                 "Requests a second each account may send")
      ->check(CLI::Range(0.1, 1e6))
      ->capture_default_str();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help also arrives as a ParseError; exit prints the text and gives 0 for help, nonzero for a
    // real error.
    return app.exit(error);
  }
  if (!ParseListen(listen, options)) {
    std::fprintf(stderr, "--listen: HOST:PORT, with a port of 0 to 65535: %s\n", listen.c_str());
    return 2;
  }
  return std::nullopt;
}

}  // namespace gatehold::server
