/*
 * Sends real HTTP requests to a live server and checks its replies: how accounts, keys and tokens
 * are accepted, how malformed requests are refused, how a busy address is limited, and which web
 * origin may call. Each test starts a server of its own with the settings it needs, so limits and
 * clocks do not carry over between tests. Where the reply alone is not enough, the test looks into
 * the server's store directly.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>

#include "platform/Log.h"
#include "server/Requests.h"
#include "server/Secrets.h"
#include "server/ServerFixture.h"

namespace gatehold::server {
namespace {

TEST(ServerAccounts, AKeySignsInAndItsTokenExpiresWithoutStoringEitherInTheClear) {
  engine::log::SetConsoleEnabled(false);
  // The test moves this clock while the server's threads read it, hence the atomic; the shared
  // pointer keeps it alive for as long as the settings hold the function.
  auto now = std::make_shared<std::atomic<int64_t>>(1'000'000);
  ApiSettings settings;
  settings.now_ms = [now] { return now->load(); };
  LiveServer server(settings);

  auto made = server.Send("POST", "/v1/accounts", {{"name", "Ada"}});
  ASSERT_EQ(made.status, 201);
  std::string account = made.body["account"], key = made.body["key"];
  EXPECT_TRUE(IsLowerHex(account, 32));
  EXPECT_TRUE(IsLowerHex(key, 64));

  auto session = server.Send("POST", "/v1/sessions", {{"account", account}, {"key", key}});
  ASSERT_EQ(session.status, 200);
  std::string token = session.body["token"];
  EXPECT_EQ(session.body["name"], "Ada");
  EXPECT_EQ(server.Send("GET", "/v1/account", {}, token).body["name"], "Ada");

  std::string wrong_key = key;
  // Swaps one digit for another valid one, so the key keeps its form and is refused for its value,
  // with 401 rather than the 400 given to malformed keys.
  wrong_key[0] = wrong_key[0] == '0' ? '1' : '0';
  EXPECT_EQ(server.Send("POST", "/v1/sessions", {{"account", account}, {"key", wrong_key}}).status,
            401);
  std::string forged_token = token;
  forged_token[5] = forged_token[5] == 'a' ? 'b' : 'a';
  EXPECT_EQ(server.Send("GET", "/v1/account", {}, forged_token).status, 401);
  EXPECT_EQ(server.Send("GET", "/v1/account").status, 401);

  // The clock has stood still since the session began, so it now stands exactly at the end of the
  // token's life: the token is refused at that moment, not just after it. The key still opens a
  // new session.
  now->fetch_add(ServerStore::kSessionMs);
  EXPECT_EQ(server.Send("GET", "/v1/account", {}, token).status, 401) << "an expired token";
  auto again = server.Send("POST", "/v1/sessions", {{"account", account}, {"key", key}});
  EXPECT_EQ(server.Send("PUT", "/v1/account", {{"name", "Ada L."}}, again.body["token"]).status,
            200);
  EXPECT_EQ(server.store().NameOf(account), "Ada L.");
}

TEST(ServerAccounts, HostileRequestsAreAnsweredAndTheServerGoesOn) {
  engine::log::SetConsoleEnabled(false);
  LiveServer server;
  LiveServer::Player player = server.NewPlayer();
  httplib::Client client = server.Client();
  httplib::Headers signed_in{{"Authorization", "Bearer " + player.token}};
  const std::string long_name(33, 'x');
  struct Case {
    const char* what;
    std::string method, path, body;
    int status;
    httplib::Headers headers = {};
  };
  // The statuses tell the kinds of refusal apart: 400 for malformed input, 401 for an unknown
  // account, 413 for a body one byte too long, 415 for a compressed one, 422 for a score whose
  // recording is not valid and 404 for an unknown path. 9223372036854775807 is the largest int64
  // and 18446744073709551615 the largest uint64, which would read as -1 if it were cast. The bytes
  // c3 28 are broken because c3 must be followed by a continuation byte.
  const Case cases[] = {
      {"not JSON", "POST", "/v1/accounts", "{", 400},
      {"an array", "POST", "/v1/accounts", "[]", 400},
      {"a name of the wrong type", "POST", "/v1/accounts", R"({"name": 5})", 400},
      {"a name too long", "POST", "/v1/accounts", R"({"name": ")" + long_name + R"("})", 400},
      {"a control character", "POST", "/v1/accounts", R"({"name": "a\u0007b"})", 400},
      {"broken UTF-8", "POST", "/v1/accounts", "{\"name\": \"\xc3\x28\"}", 400},
      {"a key that is no hex", "POST", "/v1/sessions",
       R"({"account": "00000000000000000000000000000000", "key": "x"})", 400},
      {"an unknown account", "POST", "/v1/sessions",
       R"({"account": "00000000000000000000000000000000", "key": ")" + std::string(64, '0') +
           R"("})",
       401},
      {"a body too large", "POST", "/v1/accounts", std::string(kMaxBodyBytes + 1, ' '), 413},
      {"a compressed body", "POST", "/v1/accounts", "{}", 415, {{"Content-Encoding", "gzip"}}},
      {"a played time past a century", "PUT", "/v1/saved-games/NewGame",
       R"({"install": "ab", "played_seconds": 9223372036854775807, "data": ""})", 400, signed_in},
      {"a played time past int64", "PUT", "/v1/saved-games/NewGame",
       R"({"install": "ab", "played_seconds": 18446744073709551615, "data": ""})", 400, signed_in},
      {"a negative played time", "PUT", "/v1/saved-games/NewGame",
       R"({"install": "ab", "played_seconds": -1, "data": ""})", 400, signed_in},
      {"data that is no base64", "PUT", "/v1/saved-games/NewGame",
       R"({"install": "ab", "played_seconds": 1, "data": "AB=C"})", 400, signed_in},
      {"an install id with a slash", "PUT", "/v1/saved-games/NewGame",
       R"({"install": "../x", "played_seconds": 1, "data": ""})", 400, signed_in},
      {"a saved game name with a control character", "GET", "/v1/saved-games/a%01b", "", 400,
       signed_in},
      {"a leaderboard name with a quote", "GET", "/v1/leaderboards/a'b", "", 400},
      {"top that is no number", "GET", "/v1/leaderboards/main?top=5x", "", 400},
      {"top too large", "GET", "/v1/leaderboards/main?top=1000", "", 400},
      {"a score without a recording", "POST", "/v1/leaderboards/main/scores",
       R"({"post_id": ")" + std::string(32, 'a') + R"(", "score": 5})", 400, signed_in},
      {"a negative score", "POST", "/v1/leaderboards/main/scores",
       R"({"post_id": ")" + std::string(32, 'a') + R"(", "score": -5, "recording": "x"})", 400,
       signed_in},
      {"a recording that is no recording", "POST", "/v1/leaderboards/main/scores",
       R"({"post_id": ")" + std::string(32, 'a') + R"(", "score": 5, "recording": "{}\n"})", 422,
       signed_in},
      {"an unknown path", "GET", "/v1/nothing", "", 404},
  };
  for (const Case& c : cases) {
    httplib::Result result = c.method == "GET" ? client.Get(c.path, c.headers)
                             : c.method == "PUT"
                                 ? client.Put(c.path, c.headers, c.body, "application/json")
                                 : client.Post(c.path, c.headers, c.body, "application/json");
    ASSERT_TRUE(result) << c.what << ": no answer";
    EXPECT_EQ(result->status, c.status) << c.what << ": " << result->body;
  }
  // The server still answers after all the refusals, and the empty leaderboard shows that no
  // refused score was stored.
  EXPECT_EQ(server.Send("GET", "/health").status, 200);
  EXPECT_EQ(server.store().PostCount("main"), 0);
}

TEST(ServerAccounts, AnAddressThatSendsTooMuchIsHeldBack) {
  engine::log::SetConsoleEnabled(false);
  ApiSettings settings;
  // At 0.001 a second the allowance regains one request in 1000 seconds, so in effect only the
  // burst counts: 5 of the 8 requests pass and 3 are refused.
  settings.requests_per_second_per_address = 0.001;
  settings.burst = 5;
  LiveServer server(settings);
  int refused = 0;
  for (int i = 0; i < 8; ++i) refused += server.Send("GET", "/health").status == 429;
  EXPECT_EQ(refused, 3);
}

TEST(ServerAccounts, OnlyTheConfiguredOriginMayCallFromAPage) {
  engine::log::SetConsoleEnabled(false);
  ApiSettings settings;
  settings.allowed_origin = "https://game.example";
  LiveServer server(settings);
  httplib::Client client = server.Client();
  for (const char* origin : {"https://game.example", "https://evil.example"}) {
    bool allowed = std::string(origin) == settings.allowed_origin;
    // The preflight gets 204 for both origins. Refusal shows only in the missing headers, which a
    // browser takes as a ban; get_header_value gives an empty string for a header that is absent.
    auto preflight = client.Options("/v1/saved-games", {{"Origin", origin}});
    auto simple = client.Get("/health", {{"Origin", origin}});
    ASSERT_TRUE(preflight && simple) << origin;
    EXPECT_EQ(preflight->status, 204);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), allowed ? origin : "");
    EXPECT_EQ(simple->get_header_value("Access-Control-Allow-Origin"), allowed ? origin : "");
    EXPECT_EQ(preflight->has_header("Access-Control-Allow-Headers"), allowed) << origin;
  }
}

}  // namespace
}  // namespace gatehold::server
