// The game-services server under load and faults, started as a process of its own
// (gatehold-server) on a fresh database:
//
// 0. Verification: the posted battle replayed as the server replays it, in milliseconds per
//    minute of battle; beside it, the reference: the same battle played headless by the bot.
// 1. Load: C simulated clients (--clients or GATEHOLD_SERVER_CLIENTS, 1,000) at once, each with
//    its account, for S seconds (--seconds or GATEHOLD_SERVER_SECONDS; 10 for `make bench`, 60
//    for the figures): they write and read saved games, read the board and post a verified
//    battle now and then, some posts sent twice; a post the server is too busy to replay (503)
//    is sent again after its Retry-After. Throughput, p50, p99 and p99.9 of each kind of request,
//    and the posts the server keeps against those it acknowledged: 0 lost, 0 doubled. Beside it,
//    the reference: the same clients against a bare HTTP server of the same library answering
//    every request with a fixed body, in the same run.
// 2. SIGKILL: clients post while the server is killed and started again on its database: every
//    acknowledged post is kept.
// 3. PostgreSQL restarted under load (when its server is installed): the server answers again
//    without a restart of its own, and every acknowledged post is kept.
//
// Exits 1 when a post was lost or doubled, or the server did not recover.
#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/FrameLoop.h"
#include "app/Program.h"
#include "app/ProgramOptions.h"
#include "platform/Log.h"
#include "server/ScoreVerifier.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

// "--name N" on the command line, else the environment's `env`, else `fallback`.
int Setting(int argc, char** argv, std::string_view name, const char* env, int fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (name == argv[i]) return std::max(1, std::atoi(argv[i + 1]));
  return std::max(1, EnvInt(env, fallback));
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// A whole battle of the bot's, recorded, to post: the server replays it before it keeps it.
struct Battle {
  std::string recording;
  int64_t points = 0;
  double played_ms = 0.0;       // the bot's headless play of it, the reference of its replay
  double battle_seconds = 0.0;  // of game time
};

Battle RecordBattle(const fs::path& folder) {
  gatehold::app::ProgramOptions options;
  options.headless = true;
  options.autoplay = true;
  options.scene = 1;
  options.seconds = 900.0;
  options.seed = 7;
  options.width = 320;
  options.height = 180;
  options.data_dir = (folder / "battle-data").string();
  options.record = (folder / "battle.jsonl").string();
  options.summary = (folder / "battle.json").string();
  auto started = Clock::now();
  gatehold::app::RunProgram(std::make_unique<gatehold::app::Program>(options));
  Battle battle;
  battle.played_ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  std::stringstream text;
  text << std::ifstream(options.record).rdbuf();
  battle.recording = text.str();
  json summary = json::parse(std::ifstream(options.summary), nullptr, false);
  if (summary.is_object() && summary.contains("run")) {
    battle.points = summary["run"].value("points_collected", int64_t{0});
    battle.battle_seconds = summary["run"].value("time", 0.0);
  }
  return battle;
}

class ServerProcess {
 public:
  ServerProcess(const std::string& db, int port, int threads) : port_(port) {
    std::vector<std::string> arguments = {GATEHOLD_SERVER_PROGRAM,
                                          "--db",
                                          db,
                                          "--listen",
                                          "127.0.0.1:" + std::to_string(port),
                                          "--threads",
                                          std::to_string(threads),
                                          "--rate-per-address",
                                          "1000000",
                                          "--rate-per-account",
                                          "1000000"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ServerProcess() { Kill(SIGTERM); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Waits until /health answers 200; false after `seconds`.
  bool Ready(double seconds = 30.0) const {
    auto give_up = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < give_up) {
      httplib::Client client("127.0.0.1", port_);
      client.set_connection_timeout(1);
      if (auto result = client.Get("/health"); result && result->status == 200) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void Kill(int signal_number) {
    if (pid_ <= 0) return;
    kill(pid_, signal_number);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int port_;
};

// A port nobody listens on now: bound and let go at once.
int FreePort() {
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = -1;
  if (bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  close(probe);
  return port;
}

std::string RandomHex(std::mt19937_64& random, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < digits; ++i) text += kDigits[random() % 16];
  return text;
}

struct Latencies {
  std::mutex mutex;
  std::map<std::string, std::vector<double>> by_kind;
  std::atomic<long> failed{0};
  std::atomic<long> busy{0};  // 503 answers to posts, each sent again later
  void Add(const std::string& kind, double ms) {
    std::lock_guard lock(mutex);
    by_kind[kind].push_back(ms);
  }
};

// Acknowledged posts, by post id, with how often the server said it added each.
struct Acknowledged {
  std::mutex mutex;
  std::map<std::string, int> added;
  std::set<std::string> acknowledged;
};

struct Client {
  httplib::Client http;
  std::string token;
  explicit Client(int port) : http("127.0.0.1", port) {
    http.set_connection_timeout(10);
    http.set_read_timeout(120);
    http.set_write_timeout(60);
  }
  httplib::Headers Auth() const { return {{"Authorization", "Bearer " + token}}; }
  bool SignUp() {
    auto made = http.Post("/v1/accounts", "{}", "application/json");
    if (!made || made->status != 201) return false;
    json account = json::parse(made->body);
    auto session = http.Post("/v1/sessions",
                             json{{"account", account["account"]}, {"key", account["key"]}}.dump(),
                             "application/json");
    if (!session || session->status != 200) return false;
    token = json::parse(session->body)["token"];
    return true;
  }
};

// Clients with their accounts, made before the clock runs.
std::vector<std::unique_ptr<Client>> SignedUpClients(int port, int count) {
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < count; ++i) clients.push_back(std::make_unique<Client>(port));
  std::vector<std::thread> threads;
  for (auto& client : clients)
    threads.emplace_back([&client] {
      for (int attempt = 0; attempt < 20 && !client->SignUp(); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    });
  for (std::thread& thread : threads) thread.join();
  return clients;
}

// One client's loop until `until`; every `post_every`-th request a post of the battle.
void PlayClient(Client& client, int index, Clock::time_point until, const Battle& battle,
                int post_every, Latencies& latencies, Acknowledged& acknowledged) {
  std::mt19937_64 random(static_cast<uint64_t>(index) * 7919u + 1u);
  const std::string game = "/v1/saved-games/NewGame";
  const json save{{"install", RandomHex(random, 16)},
                  {"played_seconds", 60},
                  {"description", "Saved game"},
                  {"data", std::string(344, 'A')}};
  std::string last_post;
  std::string busy_post;  // a post the server was too busy for, sent again next
  for (long step = 0; Clock::now() < until; ++step) {
    std::string kind;
    std::string post_id;
    auto started = Clock::now();
    httplib::Result result = [&] {
      if (!busy_post.empty() || (post_every > 0 && step % post_every == post_every - 1)) {
        // Now and then a post sent again, as a client that lost the answer would.
        bool again = !last_post.empty() && random() % 4 == 0;
        post_id = !busy_post.empty() ? busy_post : again ? last_post : RandomHex(random, 32);
        busy_post.clear();
        kind = "post";
        return client.http.Post(
            "/v1/leaderboards/load/scores", client.Auth(),
            json{{"post_id", post_id}, {"score", battle.points}, {"recording", battle.recording}}
                .dump(),
            "application/json");
      }
      switch (step % 3) {
        case 0:
          kind = "commit";
          return client.http.Put(game, client.Auth(), save.dump(), "application/json");
        case 1:
          kind = "open";
          return client.http.Get(game, client.Auth());
        default:
          kind = "board";
          return client.http.Get("/v1/leaderboards/load?top=10");
      }
    }();
    int expected = 200;
    if (kind == "post" && result && result->status == 503 && result->has_header("Retry-After")) {
      latencies.busy++;
      busy_post = post_id;
      int wait = std::clamp(std::atoi(result->get_header_value("Retry-After").c_str()), 1, 60);
      std::this_thread::sleep_until(
          std::min(until, Clock::now() + std::chrono::seconds(wait)));
      continue;
    }
    if (kind == "post" && result && (result->status == 201 || result->status == 200)) {
      std::lock_guard lock(acknowledged.mutex);
      acknowledged.acknowledged.insert(post_id);
      if (result->status == 201) acknowledged.added[post_id]++;
      last_post = post_id;
      expected = result->status;
    }
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    if (!result || result->status != expected) {
      latencies.failed++;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    latencies.Add(kind, ms);
  }
}

void PlayBare(int port, Clock::time_point until, Latencies& latencies) {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(60);
  while (Clock::now() < until) {
    auto started = Clock::now();
    auto result = client.Get("/v1/leaderboards/load?top=10");
    if (!result || result->status != 200) {
      latencies.failed++;
      continue;
    }
    latencies.Add("bare",
                  std::chrono::duration<double, std::milli>(Clock::now() - started).count());
  }
}

template <typename Body>
void RunClients(int clients, Body body) {
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(clients));
  for (int i = 0; i < clients; ++i) threads.emplace_back(body, i);
  for (std::thread& thread : threads) thread.join();
}

long Total(Latencies& latencies) {
  long total = 0;
  for (auto& [kind, values] : latencies.by_kind) total += static_cast<long>(values.size());
  return total;
}

void Report(const char* title, Latencies& latencies, double seconds) {
  std::printf("%s: %.0f requests a second, %ld failed, %ld posts answered busy (503)\n", title,
              static_cast<double>(Total(latencies)) / seconds, latencies.failed.load(),
              latencies.busy.load());
  std::vector<double> all;
  for (auto& [kind, values] : latencies.by_kind) {
    std::printf("  %-7s %7zu  p50 %8.2f ms  p99 %8.2f ms  p99.9 %8.2f ms\n", kind.c_str(),
                values.size(), Percentile(values, 0.5), Percentile(values, 0.99),
                Percentile(values, 0.999));
    all.insert(all.end(), values.begin(), values.end());
  }
  if (latencies.by_kind.size() > 1)
    std::printf("  %-7s %7zu  p50 %8.2f ms  p99 %8.2f ms  p99.9 %8.2f ms\n", "all", all.size(),
                Percentile(all, 0.5), Percentile(all, 0.99), Percentile(all, 0.999));
}

// The server's replay of the battle, as it verifies a post, against the bot's own play of it.
bool ReportVerification(const Battle& battle) {
  gatehold::server::ScoreVerifier verifier;
  std::vector<double> times;
  bool accepted = true;
  for (int run = 0; run < 3; ++run) {
    auto started = Clock::now();
    accepted = verifier.Verify(battle.recording, battle.points).accepted && accepted;
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
  }
  const double minutes = std::max(battle.battle_seconds, 1.0) / 60.0;
  const double replay = Percentile(times, 0.5);
  std::printf(
      "Verification: %.1f ms per minute of battle (a %.1f-minute battle in %.0f ms, %s); the "
      "bot's own headless play of it %.0f ms: %.2f x\n",
      replay / minutes, minutes, replay, accepted ? "accepted" : "REFUSED", battle.played_ms,
      replay / std::max(battle.played_ms, 1e-3));
  return accepted;
}

// The post ids the database keeps, and how often each.
std::map<std::string, int> KeptPosts(const fs::path& db) {
  std::map<std::string, int> kept;
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, "SELECT post_id FROM score_posts", -1, &statement, nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
      kept[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))]++;
    sqlite3_finalize(statement);
  }
  sqlite3_close(handle);
  return kept;
}

std::map<std::string, int> KeptPosts(const std::string& postgres_url) {
  std::map<std::string, int> kept;
  try {
    pqxx::connection connection(postgres_url);
    pqxx::work work(connection);
    for (const auto& row : work.exec("SELECT post_id FROM score_posts")) kept[row[0].c_str()]++;
  } catch (const std::exception& error) {
    std::printf("  cannot read the posts: %s\n", error.what());
  }
  return kept;
}

// The test suite's throwaway cluster script: start, restart or stop, in `folder`.
std::string Postgres(const std::string& verb, const fs::path& folder,
                     const std::string& extra = "") {
  std::string command = "bash '" + std::string(GATEHOLD_POSTGRES_SCRIPT) + "' " + verb + " '" +
                        folder.string() + "' " + extra;
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pclose(pipe) != 0) out.clear();
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// In a folder of its own under the temporary folder: the cluster's owner must reach it.
std::optional<std::string> StartPostgres(const fs::path& folder) {
  std::string url = Postgres("start", folder, std::to_string(FreePort()));
  if (url.empty()) return std::nullopt;
  return url;
}

// Lost: acknowledged and not kept. Doubled: kept twice, or added twice.
bool CheckPosts(const char* title, Acknowledged& acknowledged,
                const std::map<std::string, int>& kept) {
  long lost = 0, doubled = 0;
  for (const std::string& id : acknowledged.acknowledged) lost += kept.count(id) == 0;
  for (const auto& [id, count] : kept) doubled += count > 1;
  for (const auto& [id, count] : acknowledged.added) doubled += count > 1;
  std::printf("%s: %zu posts acknowledged, %zu kept, %ld lost, %ld doubled\n", title,
              acknowledged.acknowledged.size(), kept.size(), lost, doubled);
  return lost == 0 && doubled == 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::log::SetConsoleEnabled(false);
  signal(SIGPIPE, SIG_IGN);
  const int clients = Setting(argc, argv, "--clients", "GATEHOLD_SERVER_CLIENTS", 1000);
  const int seconds = Setting(argc, argv, "--seconds", "GATEHOLD_SERVER_SECONDS", 10);
  // A thread for each client's connection, as a server behind no proxy needs.
  const int threads = std::min(1024, clients + 16);
  char pattern[] = "/tmp/gatehold-bench-server-XXXXXX";
  fs::path folder = mkdtemp(pattern);
  bool ok = true;

  Battle battle = RecordBattle(folder);
  std::printf("The battle posted: %zu bytes recorded, %lld points; %d clients for %d s\n",
              battle.recording.size(), static_cast<long long>(battle.points), clients, seconds);
  ok = ReportVerification(battle) && ok;

  {  // The bare reference: the same library answering at once.
    httplib::Server bare;
    bare.new_task_queue = [threads] {
      return new httplib::ThreadPool(static_cast<size_t>(threads));
    };
    bare.Get("/v1/leaderboards/load", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(R"({"leaderboard":"load","entries":[]})", "application/json");
    });
    int port = bare.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { bare.listen_after_bind(); });
    Latencies latencies;
    auto until = Clock::now() + std::chrono::seconds(std::max(1, seconds / 6));
    RunClients(clients, [&](int) { PlayBare(port, until, latencies); });
    bare.stop();
    serving.join();
    Report("bare HTTP server, one fixed answer", latencies, std::max(1, seconds / 6));
  }

  {  // Load on SQLite.
    fs::path db = folder / "load.db";
    int port = FreePort();
    ServerProcess server("sqlite:" + db.string(), port, threads);
    if (!server.Ready()) {
      std::printf("gatehold-server did not start\n");
      return 1;
    }
    Latencies latencies;
    Acknowledged acknowledged;
    auto players = SignedUpClients(port, clients);
    auto until = Clock::now() + std::chrono::seconds(seconds);
    RunClients(clients, [&](int index) {
      PlayClient(*players[static_cast<size_t>(index)], index, until, battle, 20, latencies,
                 acknowledged);
    });
    Report("gatehold-server on SQLite", latencies, seconds);
    server.Kill(SIGTERM);
    ok = CheckPosts("  posts", acknowledged, KeptPosts(db)) && ok;
  }

  {  // SIGKILL while clients post; the server started again on its database.
    fs::path db = folder / "kill.db";
    int port = FreePort();
    Latencies latencies;
    Acknowledged acknowledged;
    auto server = std::make_unique<ServerProcess>("sqlite:" + db.string(), port, threads);
    server->Ready();
    const int posting = std::min(clients, 50);
    auto players = SignedUpClients(port, posting);
    auto until = Clock::now() + std::chrono::seconds(8);
    std::thread killer([&] {
      std::this_thread::sleep_for(std::chrono::seconds(3));
      server->Kill(SIGKILL);
      server = std::make_unique<ServerProcess>("sqlite:" + db.string(), port, threads);
      server->Ready();
    });
    RunClients(posting, [&](int index) {
      PlayClient(*players[static_cast<size_t>(index)], index, until, battle, 1, latencies,
                 acknowledged);
    });
    killer.join();
    server->Kill(SIGTERM);
    std::printf("Killed with SIGKILL while posting: %ld requests failed meanwhile\n",
                latencies.failed.load());
    ok = CheckPosts("  posts", acknowledged, KeptPosts(db)) && ok;
  }

  char cluster_pattern[] = "/tmp/gatehold-bench-postgres-XXXXXX";
  const fs::path cluster = mkdtemp(cluster_pattern);
  if (std::optional<std::string> url = StartPostgres(cluster)) {
    // PostgreSQL restarted while clients commit and post: the server answers again by itself.
    int port = FreePort();
    ServerProcess server(*url, port, threads);
    if (!server.Ready()) {
      std::printf("gatehold-server did not start on PostgreSQL\n");
      ok = false;
    } else {
      Latencies latencies;
      Acknowledged acknowledged;
      const int posting = std::min(clients, 50);
      auto players = SignedUpClients(port, posting);
      auto until = Clock::now() + std::chrono::seconds(10);
      std::thread restarter([&] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        Postgres("restart", cluster);
      });
      RunClients(posting, [&](int index) {
        PlayClient(*players[static_cast<size_t>(index)], index, until, battle, 4, latencies,
                   acknowledged);
      });
      restarter.join();
      bool recovered = server.Ready(10.0);
      Report("gatehold-server on PostgreSQL, restarted after 3 s", latencies, 10.0);
      std::printf("  the server %s after the restart\n", recovered ? "answers" : "does not answer");
      ok = recovered && CheckPosts("  posts", acknowledged, KeptPosts(*url)) && ok;
    }
    server.Kill(SIGTERM);
    Postgres("stop", cluster);
  } else {
    std::printf("PostgreSQL's server is not installed: its restart is not measured\n");
  }

  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::remove_all(cluster, ignored);
  return ok ? 0 : 1;
}
