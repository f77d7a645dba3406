/*
 * Checks how several devices' versions of one saved game are stored, chosen between and kept apart
 * by account. Each test starts a server on the backend it is given, signs players in and works
 * through the HTTP routes alone. A write adds the version of one install, and opening the game
 * settles on a single version, so the order of writes and opens decides what later steps see.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "server/ServerBackends.h"
#include "server/ServerFixture.h"

namespace gatehold::server {
namespace {

nlohmann::json Version(const char* install, int64_t played, const char* data) {
  return {{"install", install},
          {"played_seconds", played},
          {"description", "Saved game"},
          {"data", data}};
}

class ServerSavedGames : public ::testing::TestWithParam<Backend> {
 protected:
  // ADD_FAILURE marks the test as failed without leaving it, which lets it stand in a function
  // that returns a value.
  const std::string& url() {
    const std::string& url = DatabaseUrl(GetParam());
    if (GetParam() == Backend::kPostgres && url.empty()) ADD_FAILURE() << "no PostgreSQL cluster";
    return url;
  }
};

TEST_P(ServerSavedGames, OpeningKeepsTheLongestPlayedVersionAndTiesGoToTheLatestWrite) {
  engine::log::SetConsoleEnabled(false);
  // Each reading moves the clock on by one, so a later write has a later time without any waiting,
  // and both the list order and the tie are decided.
  int64_t clock = 1000;
  ApiSettings settings;
  settings.now_ms = [&clock] { return clock++; };
  LiveServer server(settings, url());
  LiveServer::Player ada = server.NewPlayer("Ada");

  ASSERT_EQ(
      server.Send("PUT", "/v1/saved-games/NewGame", Version("a1", 90, "AAAA"), ada.token).status,
      200);
  ASSERT_EQ(
      server.Send("PUT", "/v1/saved-games/NewGame", Version("b2", 30, "BBBB"), ada.token).status,
      200);
  ASSERT_EQ(
      server.Send("PUT", "/v1/saved-games/Second", Version("b2", 5, "CCCC"), ada.token).status,
      200);
  auto list = server.Send("GET", "/v1/saved-games", {}, ada.token);
  ASSERT_EQ(list.body["saved_games"].size(), 2u);
  EXPECT_EQ(list.body["saved_games"][0]["name"], "Second") << "the latest modified first";
  EXPECT_EQ(list.body["saved_games"][1]["played_seconds"], 90);

  // Install a1 played 90 seconds and b2 only 30, so AAAA wins although BBBB was written later. In
  // the next step b2 writes 90 as well; played time no longer decides, and the later DDDD is
  // opened.
  auto opened = server.Send("GET", "/v1/saved-games/NewGame", {}, ada.token);
  ASSERT_EQ(opened.status, 200);
  EXPECT_EQ(opened.body["data"], "AAAA");
  EXPECT_EQ(opened.body["played_seconds"], 90);
  // The shorter version went with the open: the device that wrote it now writes anew.
  ASSERT_EQ(
      server.Send("PUT", "/v1/saved-games/NewGame", Version("b2", 90, "DDDD"), ada.token).status,
      200);
  EXPECT_EQ(server.Send("GET", "/v1/saved-games/NewGame", {}, ada.token).body["data"], "DDDD")
      << "a tie goes to the latest write";

  EXPECT_EQ(server.Send("DELETE", "/v1/saved-games/Second", {}, ada.token).status, 204);
  EXPECT_EQ(server.Send("GET", "/v1/saved-games/Second", {}, ada.token).status, 404);
  EXPECT_EQ(server.Send("DELETE", "/v1/saved-games/Second", {}, ada.token).status, 404);
}

TEST_P(ServerSavedGames, APlayerReadsAndWritesOnlyTheirOwn) {
  engine::log::SetConsoleEnabled(false);
  LiveServer server({}, url());
  LiveServer::Player ada = server.NewPlayer("Ada");
  LiveServer::Player bob = server.NewPlayer("Bob");
  ASSERT_EQ(
      server.Send("PUT", "/v1/saved-games/NewGame", Version("a1", 10, "AAAA"), ada.token).status,
      200);
  EXPECT_EQ(server.Send("GET", "/v1/saved-games/NewGame", {}, bob.token).status, 404);
  EXPECT_TRUE(server.Send("GET", "/v1/saved-games", {}, bob.token).body["saved_games"].empty());
  EXPECT_EQ(server.Send("DELETE", "/v1/saved-games/NewGame", {}, bob.token).status, 404);
  // Bob's version has the same name and install as Ada's and a longer played time, 99 against 10.
  // If the accounts were mixed, Ada's next open would give BBBB.
  ASSERT_EQ(
      server.Send("PUT", "/v1/saved-games/NewGame", Version("a1", 99, "BBBB"), bob.token).status,
      200);
  EXPECT_EQ(server.Send("GET", "/v1/saved-games/NewGame", {}, ada.token).body["data"], "AAAA");
  // With an empty token Send leaves out the Authorization header, so this is a request from
  // nobody: 401, not the 404 that Bob got.
  EXPECT_EQ(server.Send("GET", "/v1/saved-games/NewGame", {}, "").status, 401);
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerSavedGames,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace gatehold::server
