/*
 * Follows a link code from the account that makes it to the device that redeems it for a key of
 * its own. The first test drives the HTTP routes on both backends with a clock it sets by hand,
 * and runs through good, malformed, voided, spent and expired codes. The second counts how many
 * guesses are let through before the rate limit answers. The last uses the game's own account
 * client and looks at the key files it leaves in its data folder.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "app/ServerAccount.h"
#include "platform/Log.h"
#include "platform/services/AtomicFile.h"
#include "server/RequestChecks.h"
#include "server/ServerBackends.h"
#include "server/ServerFixture.h"
#include "support/TempFolder.h"

namespace gatehold::server {
namespace {

class ServerLinks : public ::testing::TestWithParam<Backend> {};

TEST_P(ServerLinks, ALinkCodeGivesAnotherDeviceAKeyOfItsAccountOnceAndForTenMinutes) {
  const std::string& url = DatabaseUrl(GetParam());
  ASSERT_TRUE(GetParam() == Backend::kSqlite || !url.empty()) << "no PostgreSQL cluster";
  engine::log::SetConsoleEnabled(false);
  // The server reads the clock on its own threads while the test moves it, hence the atomic; the
  // copied shared pointer keeps it alive as long as the settings' function.
  auto now = std::make_shared<std::atomic<int64_t>>(5'000'000);
  ApiSettings settings;
  settings.now_ms = [now] { return now->load(); };
  LiveServer server(settings, url);
  LiveServer::Player ada = server.NewPlayer("Ada"), bob = server.NewPlayer("Bob");
  auto link_code = [&](const LiveServer::Player& player) {
    auto made = server.Send("POST", "/v1/link-codes", nlohmann::json::object(), player.token);
    EXPECT_EQ(made.status, 201);
    EXPECT_EQ(made.body.value("expires_unix_ms", int64_t{0}),
              now->load() + ServerStore::kLinkCodeMs);
    return made.body.value("code", "");
  };
  auto redeem = [&](const nlohmann::json& code) {
    return server.Send("POST", "/v1/devices", {{"code", code}});
  };

  EXPECT_EQ(server.Send("POST", "/v1/link-codes", nlohmann::json::object()).status, 401);
  const std::string voided = link_code(ada);
  const std::string code = link_code(ada);  // a new code voids the one before
  ASSERT_TRUE(LinkCodeOf(code) == code) << code;
  const std::string bobs = link_code(bob);
  // A code such as ABCD2345 becomes abcd-2345, as a player might type it; the server must take it
  // for the same code.
  std::string typed = code.substr(0, 4) + "-" + code.substr(4);
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

  struct Case {
    const char* what;
    nlohmann::json code;
    int status;
    std::string account = "";
  };
  // The order matters: the typed code succeeds and is spent, so the same code in the next row gets
  // 401. Text that cannot be a code gets 400, while a well-formed code that is unknown, voided or
  // used gets 401. The first row switches to threes should Ada's code happen to be all twos.
  const Case cases[] = {
      {"a code never made", std::string(kLinkCodeLength, '2') == code ? "33333333" : "22222222",
       401},
      {"a letter no code has", "2222222I", 400},
      {"too short", code.substr(0, 7), 400},
      {"no text", 12345678, 400},
      {"the code voided by a newer one", voided, 401},
      {"the code, typed in lower case with a dash", typed, 201, ada.account},
      {"the code used again", code, 401},
      {"another account's code", bobs, 201, bob.account},
  };
  std::string linked_key;
  for (const Case& c : cases) {
    auto reply = redeem(c.code);
    EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body.dump();
    if (c.status != 201) continue;
    EXPECT_EQ(reply.body.value("account", ""), c.account) << c.what;
    if (c.account == ada.account) linked_key = reply.body.value("key", "");
  }
  ASSERT_FALSE(linked_key.empty());
  EXPECT_NE(linked_key, ada.key);

  // Both devices sign in, each with its own key, to one account.
  auto second =
      server.Send("POST", "/v1/sessions", {{"account", ada.account}, {"key", linked_key}});
  ASSERT_EQ(second.status, 200);
  EXPECT_EQ(second.body["name"], "Ada");
  EXPECT_EQ(
      server.Send("POST", "/v1/sessions", {{"account", ada.account}, {"key", ada.key}}).status, 200)
      << "the first device's key stays good";
  // The key is genuine but belongs to Ada's account, so naming Bob's with it must fail.
  EXPECT_EQ(
      server.Send("POST", "/v1/sessions", {{"account", bob.account}, {"key", linked_key}}).status,
      401)
      << "a device key signs in its own account only";
  nlohmann::json version{{"install", "a1"}, {"played_seconds", 7}, {"data", "AAAA"}};
  ASSERT_EQ(server.Send("PUT", "/v1/saved-games/Castle", version, ada.token).status, 200);
  EXPECT_EQ(server.Send("GET", "/v1/saved-games/Castle", {}, second.body["token"]).body["data"],
            "AAAA");

  const std::string late = link_code(ada);
  // The clock moves by exactly the code's lifetime, so it now equals the expiry time the server
  // gave. The 401 shows that a code is already dead at that very millisecond, not one later.
  now->fetch_add(ServerStore::kLinkCodeMs);
  EXPECT_EQ(redeem(late).status, 401) << "an expired code";
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerLinks,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         [](const auto& info) { return BackendName(info.param); });

TEST(ServerLinkCodes, GuessingIsHeldBackLikeGuessingKeys) {
  engine::log::SetConsoleEnabled(false);
  ApiSettings settings;
  // At 0.001 requests a second a used-up request takes 1000 seconds to come back, so during the
  // test only the burst counts: of five guesses three are let through and two get 429.
  settings.requests_per_second_per_account = 0.001;
  settings.burst = 3;
  LiveServer server(settings);
  int refused = 0;
  for (int i = 0; i < 5; ++i)
    refused += server.Send("POST", "/v1/devices", {{"code", "22222222"}}).status == 429;
  EXPECT_EQ(refused, 2);
}

TEST(ServerLinkCodes, ALinkedDeviceKeepsTheKeyOfTheAccountItHadBeside) {
  engine::log::SetConsoleEnabled(false);
  LiveServer server;
  LiveServer::Player ada = server.NewPlayer("Ada");
  testing::TempFolder device;
  app::ServerAccount account({
      .server = "http://127.0.0.1:" + std::to_string(server.port()),
      .data_folder = device.path(),
      .install_id = "ab",
      .player_name = "Bob",
      .recording_of_score = nullptr,
      .link_code = {},
      .busy_retries = {},
  });
  // Polls until a callback has filled the optional, with a bound of 20000 rounds of at least a
  // millisecond each. It returns false both for a failure and for no answer in time.
  auto run_until = [&](const std::optional<bool>& answer) {
    for (int i = 0; i < 20000 && !answer; ++i) {
      account.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answer.value_or(false);
  };
  std::optional<bool> signed_in, linked;
  account.SignIn([&](bool ok) { signed_in = ok; });  // Bob's own account, made here
  ASSERT_TRUE(run_until(signed_in));
  // Gives the contents rather than the names of the files. Directory order is unspecified, so once
  // there are two files the test looks for Bob's text among them instead of at a fixed index.
  auto files = [&] {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(device.path()))
      texts.push_back(*engine::ReadSmallFile(entry.path(), 4096));
    return texts;
  };
  ASSERT_EQ(files().size(), 1u);
  const std::string bobs_key = files()[0];

  auto code = server.Send("POST", "/v1/link-codes", nlohmann::json::object(), ada.token);
  account.Link(code.body["code"], [&](bool ok) { linked = ok; });
  ASSERT_TRUE(run_until(linked));
  EXPECT_EQ(account.PlayerName(), "Ada");
  std::vector<std::string> kept = files();
  // One file more than before: linking to Ada's account added a key and did not overwrite Bob's,
  // which is the only way back into his account.
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_TRUE(std::count(kept.begin(), kept.end(), bobs_key) == 1) << "Bob's key set aside";
}

}  // namespace
}  // namespace gatehold::server
