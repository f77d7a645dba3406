#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <memory>
#include <thread>

#include "platform/Log.h"
#include "server/Schema.h"
#include "server/ServerApi.h"
#include "server/ServerOptions.h"
#include "server/SqlDatabase.h"

namespace gatehold::server {
namespace {

std::unique_ptr<httplib::Server> MakeHttpServer(const ServerOptions& options) {
  if (options.tls_certificate.empty()) return std::make_unique<httplib::Server>();
  auto server = std::make_unique<httplib::SSLServer>(options.tls_certificate.c_str(),
                                                     options.tls_key.c_str());
  if (!server->is_valid()) return nullptr;
  return server;
}

}  // namespace

int RunServer(const ServerOptions& options) {
  // SIGINT and SIGTERM are taken by a thread that waits for them and stops the server, so no
  // handler has to reach it through a global.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  signal(SIGPIPE, SIG_IGN);  // a client that hangs up is no reason to die

  std::unique_ptr<SqlDatabase> database;
  int64_t schema = 0;
  try {
    database = OpenDatabase(options.db);
    schema = MigrateSchema(*database);
  } catch (const std::exception& error) {
    engine::log::Error("Server: the database {} cannot be used: {}",
                       options.db.substr(0, options.db.find(':')), error.what());
    return 1;
  }
  std::unique_ptr<httplib::Server> http = MakeHttpServer(options);
  if (!http) {
    engine::log::Error("Server: the TLS certificate or key cannot be used");
    return 1;
  }
  ServerStore store(*database);
  ScoreVerifier verifier;
  ApiSettings settings;
  settings.allowed_origin = options.allowed_origin;
  settings.requests_per_second_per_address = options.requests_per_second_per_address;
  settings.requests_per_second_per_account = options.requests_per_second_per_account;
  settings.verify_workers = options.verify_workers;
  settings.verify_queue = options.verify_queue;
  ServerApi api(store, verifier, settings);
  api.Install(*http);
  // Posts that replay or wait for a replay hold a request thread each: beside the most of them
  // there are threads for every other request.
  const int posts = api.verify_queue().workers() + api.verify_queue().waiting();
  int threads =
      options.threads > 0
          ? options.threads
          : std::max({8, static_cast<int>(std::thread::hardware_concurrency()), posts + 4});
  if (threads <= posts)
    engine::log::Warning(
        "Server: {} request threads, and up to {} score posts may hold one each: other requests "
        "wait behind them",
        threads, posts);
  // The library owns the queue it asks for.
  http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http->set_read_timeout(10);
  http->set_write_timeout(10);

  int port = options.port;
  if (port == 0) {
    port = http->bind_to_any_port(options.host);
  } else if (!http->bind_to_port(options.host, port)) {
    port = -1;
  }
  if (port < 0) {
    engine::log::Error("Server: cannot listen on {}:{}", options.host, options.port);
    return 1;
  }
  std::atomic<bool> served_out{false};
  std::thread stopper([&] {
    const timespec quarter_second{0, 250'000'000};
    while (!served_out) {
      if (sigtimedwait(&stop_signals, nullptr, &quarter_second) > 0) {
        engine::log::Info("Server: stopping");
        http->stop();
        return;
      }
    }
  });
  engine::log::Info(
      "Server: listening on {}:{} ({}, {}, schema {}, {} threads, {} score replays at once, {} "
      "waiting)",
      options.host, port, options.tls_certificate.empty() ? "http" : "https",
      options.db.substr(0, options.db.find(':')), schema, threads, api.verify_queue().workers(),
      api.verify_queue().waiting());
  bool served = http->listen_after_bind();
  served_out = true;
  stopper.join();
  return served ? 0 : 1;
}

}  // namespace gatehold::server
