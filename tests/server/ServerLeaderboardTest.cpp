/*
 * Checks that the leaderboard takes a score only with a recording that replays to it, and that it
 * ranks players rightly. The first test plays a real battle headless, posts it through HTTP, then
 * posts altered copies that must be refused. The ranking tests skip the replay and write scores
 * straight to the store, on both database backends, with chosen times so that ties have a known
 * winner. The last test restarts a PostgreSQL cluster under a live server and reads back what was
 * saved before.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "server/ServerBackends.h"
#include "server/ServerFixture.h"
#include "support/ProgramRuns.h"

namespace gatehold::server {
namespace {

// One whole battle of the bot's, to its defeat, as the game records it, with its points.
struct RecordedBattle {
  std::string recording;
  int64_t points = 0;
};

// Plays the battle on the first call and keeps it for later ones. The recording is read into
// memory before the temporary folder goes out of scope. The checks inside are EXPECT, since a
// fatal ASSERT cannot stand in a function that returns a value.
const RecordedBattle& SeedSevensBattle() {
  static const RecordedBattle battle = [] {
    testing::TempFolder folder;
    app::ProgramOptions options =
        testing::HeadlessBattle(7, 900.0, folder.path() / "data", /*autoplay=*/true);
    options.record = (folder.path() / "battle.jsonl").string();
    options.summary = (folder.path() / "summary.json").string();
    EXPECT_EQ(testing::Play(options), 0);
    RecordedBattle out;
    std::ifstream in(options.record);
    std::stringstream text;
    text << in.rdbuf();
    out.recording = text.str();
    nlohmann::json summary = nlohmann::json::parse(std::ifstream(options.summary));
    out.points = summary["run"]["points_collected"].get<int64_t>();
    return out;
  }();
  return battle;
}

nlohmann::json Post(const std::string& post_id, int64_t score, const std::string& recording) {
  return {{"post_id", post_id}, {"score", score}, {"recording", recording}};
}

TEST(ServerLeaderboard, AVerifiedBattleIsPostedOnceAndForgeriesAreRefused) {
  engine::log::SetConsoleEnabled(false);
  const RecordedBattle& battle = SeedSevensBattle();
  ASSERT_GT(battle.points, 0);
  LiveServer server;
  LiveServer::Player ada = server.NewPlayer("Ada");
  // The forgeries go under the second id: under the first they could be answered as a retry of the
  // accepted post, and the refusal would not be tested.
  const std::string first(32, '1'), second(32, '2');

  auto posted = server.Send("POST", "/v1/leaderboards/main/scores",
                            Post(first, battle.points, battle.recording), ada.token);
  ASSERT_EQ(posted.status, 201) << posted.body.dump();
  EXPECT_EQ(posted.body["rank"], 1);
  auto again = server.Send("POST", "/v1/leaderboards/main/scores",
                           Post(first, battle.points, battle.recording), ada.token);
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body["already_posted"], true);
  EXPECT_EQ(server.store().PostCount("main"), 1) << "a retried post is kept once";

  // The same battle, edited: a higher score, a release moved, the last hash changed.
  std::string moved = battle.recording;
  std::size_t release = moved.find("\"finger_up\"");
  ASSERT_NE(release, std::string::npos);
  // The 4 skips the characters of "x": so that x stands on the number's first digit; the text up
  // to the next comma is replaced. A release with "x":0.42, becomes "x":0.9, and the line stays
  // valid JSON.
  std::size_t x = moved.find("\"x\":", release) + 4;
  moved.replace(x, moved.find(',', x) - x, "0.9");
  std::string rehashed = battle.recording;
  // The 14 is the length of the searched text, so end is the first digit of the last hash. A 0
  // becomes 1 and anything else becomes 0, so the digit is sure to differ.
  std::size_t end = rehashed.rfind("\"final_hash\":\"") + 14;
  rehashed[end] = rehashed[end] == '0' ? '1' : '0';
  struct Forgery {
    const char* what;
    int64_t score;
    const std::string& recording;
    const char* reason;
  };
  const Forgery forgeries[] = {
      {"a score edited", battle.points + 1000, battle.recording, "another number of points"},
      {"an input edited", battle.points, moved, "differs"},
      {"the final hash edited", battle.points, rehashed, "differs"},
  };
  for (const Forgery& forgery : forgeries) {
    auto refused = server.Send("POST", "/v1/leaderboards/main/scores",
                               Post(second, forgery.score, forgery.recording), ada.token);
    EXPECT_EQ(refused.status, 422) << forgery.what;
    EXPECT_NE(refused.body.value("error", "").find(forgery.reason), std::string::npos)
        << forgery.what << ": " << refused.body.dump();
  }
  // Changing the first character to f, or to e if it was f already, gives a token of the right
  // length that differs from Ada's. The battle itself is genuine, so the 401 comes from the token
  // alone.
  std::string bob_forged = ada.token;
  bob_forged[0] = bob_forged[0] == 'f' ? 'e' : 'f';
  EXPECT_EQ(server
                .Send("POST", "/v1/leaderboards/main/scores",
                      Post(second, battle.points, battle.recording), bob_forged)
                .status,
            401);
  EXPECT_EQ(server.store().PostCount("main"), 1);

  // Bob has an account but no post, so he is missing from the board and his rank is a 404 rather
  // than a last place. The board itself is read without a token.
  LiveServer::Player bob = server.NewPlayer("Bob");
  auto top = server.Send("GET", "/v1/leaderboards/main?top=5");
  ASSERT_EQ(top.body["entries"].size(), 1u);
  EXPECT_EQ(top.body["entries"][0]["name"], "Ada");
  EXPECT_EQ(top.body["entries"][0]["score"], battle.points);
  EXPECT_EQ(server.Send("GET", "/v1/leaderboards/main/rank", {}, ada.token).body["rank"], 1);
  EXPECT_EQ(server.Send("GET", "/v1/leaderboards/main/rank", {}, bob.token).status, 404);
}

class ServerBoards : public ::testing::TestWithParam<Backend> {};

TEST_P(ServerBoards, TheBoardRanksEachPlayersBestAndTiesByWhoReachedItFirst) {
  engine::log::SetConsoleEnabled(false);
  const std::string& url = DatabaseUrl(GetParam());
  ASSERT_TRUE(GetParam() == Backend::kSqlite || !url.empty()) << "no PostgreSQL cluster";
  LiveServer server({}, url);
  ServerStore& store = server.store();
  NewAccount ada = store.CreateAccount("Ada", 1), bob = store.CreateAccount("Bob", 1),
             cy = store.CreateAccount("Cy", 1);
  // On main, Bob leads with 700. Ada and Cy both have 500, but Ada's came at 10 and Cy's at 12, so
  // she is second and he is third. Her later 300 adds a post, making four, without moving her, and
  // Cy's 900 counts on the other board only.
  store.PostScore(ada.id, std::string(32, 'a'), "main", 500, "h", 10);
  store.PostScore(bob.id, std::string(32, 'b'), "main", 700, "h", 11);
  store.PostScore(cy.id, std::string(32, 'c'), "main", 500, "h", 12);
  store.PostScore(ada.id, std::string(32, 'd'), "main", 300, "h", 13);  // not her best
  store.PostScore(cy.id, std::string(32, 'e'), "other", 900, "h", 14);
  std::vector<BoardEntry> top = store.Top("main", 10);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].name, "Bob");
  EXPECT_EQ(top[1].name, "Ada");
  EXPECT_EQ(top[1].score, 500);
  EXPECT_EQ(top[2].name, "Cy");
  EXPECT_EQ(store.RankOf("main", cy.id)->rank, 3);
  EXPECT_EQ(store.RankOf("other", cy.id)->rank, 1);
  EXPECT_EQ(store.PostCount("main"), 4);
  // Ada's first post id comes back with 999, which would put her above Bob's 700 if it were taken;
  // the outcome and the unchanged leader show that it was not.
  EXPECT_EQ(store.PostScore(ada.id, std::string(32, 'a'), "main", 999, "h", 15),
            PostOutcome::kAlreadyPosted);
  EXPECT_EQ(store.Top("main", 1)[0].name, "Bob") << "a repeated post id changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerBoards,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         [](const auto& info) { return BackendName(info.param); });

// The database restarts under a running server: the server goes on without a restart of its own.
TEST(ServerPostgres, TheServerOutlivesARestartOfItsDatabase) {
  engine::log::SetConsoleEnabled(false);
  // This test has a cluster of its own, so the restart does not disturb the one shared through
  // DatabaseUrl. Declared before the server, it also outlives it.
  ThrowawayPostgres cluster;
  ASSERT_FALSE(cluster.url().empty());
  LiveServer server({}, cluster.url());
  LiveServer::Player ada = server.NewPlayer("Ada");
  nlohmann::json version{{"install", "a1"}, {"played_seconds", 5}, {"data", "AAAA"}};
  ASSERT_EQ(server.Send("PUT", "/v1/saved-games/NewGame", version, ada.token).status, 200);
  cluster.Restart();
  // The token from before the restart is used again, so both the session and the saved game have
  // to survive it.
  EXPECT_EQ(server.Send("GET", "/v1/saved-games/NewGame", {}, ada.token).body.value("data", ""),
            "AAAA");
  EXPECT_EQ(server.Send("GET", "/health").status, 200);
}

}  // namespace
}  // namespace gatehold::server
