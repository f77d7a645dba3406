/*
 * Checks what happens when more scores arrive than the server can replay at once. HeldReplay
 * occupies a replay turn for as long as a test wants, which makes a full queue a fixed state and
 * not a matter of timing. The tests then look at the same refusal from three sides: the queue
 * itself, the HTTP answer with its Retry-After, and the game's client, which has to send the post
 * again by itself.
 */
#include <gtest/gtest.h>

#include <future>
#include <latch>

#include "app/ServerAccount.h"
#include "platform/Log.h"
#include "server/ServerFixture.h"
#include "support/TempFolder.h"

namespace gatehold::server {
namespace {

// A replay on `queue` that holds its turn, from when it has started until Release.
class HeldReplay {
 public:
  // Returns once the replay has its turn, so the queue is surely occupied from then on. The queue
  // must have a free turn: if Run refused, the latch would never count down and this would wait
  // forever.
  explicit HeldReplay(VerifyQueue& queue) {
    std::latch started(1);
    replay_ = std::async(std::launch::async, [&queue, &started, held = release_.get_future()] {
      return queue.Run([&] {
        started.count_down();
        held.wait();
        return Verdict{};
      });
    });
    started.wait();
  }
  // Without the release a test that ends early would hang, since the future of std::async waits in
  // its destructor for the held replay.
  ~HeldReplay() { Release(); }
  // Whether the held replay had its turn.
  bool Release() {
    // A promise can be set once only, hence the flag. Taking the result empties the future, so a
    // second call, such as the destructor's, is harmless and returns false.
    if (!released_) release_.set_value();
    released_ = true;
    return replay_.valid() && replay_.get().has_value();
  }

 private:
  std::promise<void> release_;
  bool released_ = false;
  std::future<std::optional<Verdict>> replay_;
};

TEST(ServerVerification, PostsBeyondTheReplaysAndTheirQueueAreTurnedAwayAtOnce) {
  VerifyQueue queue(1, 1);
  HeldReplay running(queue);
  // The wait below makes sure this post is in the queue's one waiting place before the third
  // arrives; otherwise the third might take that place itself.
  auto waiting =
      std::async(std::launch::async, [&] { return queue.Run([] { return Verdict{}; }); });
  while (queue.queued() < 1) std::this_thread::yield();
  EXPECT_FALSE(queue.Run([] { return Verdict{}; })) << "a third post while one replays, one waits";
  EXPECT_GE(queue.RetryAfterSeconds(), 1);
  EXPECT_TRUE(running.Release());
  EXPECT_TRUE(waiting.get()) << "the waiting post has its turn";
  EXPECT_TRUE(queue.Run([] { return Verdict{}; })) << "a free queue takes posts again";
}

TEST(ServerVerification, ABusyServerAnswers503WithRetryAfterAndTakesThePostLater) {
  engine::log::SetConsoleEnabled(false);
  ApiSettings settings;
  settings.verify_workers = 1;
  settings.verify_queue = 0;
  LiveServer server(settings);
  LiveServer::Player ada = server.NewPlayer();
  // With one worker held and no waiting places, the next post has to be refused. Declared after
  // the server, the held replay is also let go before the server stops.
  HeldReplay busy(server.api().verify_queue());
  nlohmann::json post{{"post_id", std::string(32, 'a')}, {"score", 5}, {"recording", "{}\n"}};
  // The request is sent by hand because the Reply that Send returns carries no headers, and
  // Retry-After is one.
  httplib::Client client = server.Client();
  httplib::Headers signed_in{{"Authorization", "Bearer " + ada.token}};
  auto refused =
      client.Post("/v1/leaderboards/main/scores", signed_in, post.dump(), "application/json");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 503);
  EXPECT_GE(std::stoi(refused->get_header_value("Retry-After")), 1);
  // Release waits for the held replay to end, so the turn is free when the next post comes. Its
  // recording holds no battle, hence 422 and not 201.
  busy.Release();
  EXPECT_EQ(server.Send("POST", "/v1/leaderboards/main/scores", post, ada.token).status, 422)
      << "replayed once the server has room";
}

TEST(ServerVerification, TheGamePostsAScoreAgainWhenTheServerWasBusy) {
  engine::log::SetConsoleEnabled(false);
  engine::log::Capture log;
  ApiSettings settings;
  settings.verify_workers = 1;
  settings.verify_queue = 0;
  LiveServer server(settings);
  testing::TempFolder device;
  app::ServerAccount account({
      .server = "http://127.0.0.1:" + std::to_string(server.port()),
      .data_folder = device.path(),
      .install_id = "ab",
      .player_name = "Ada",
      // A battle's end line and no battle: the server replays it and refuses it.
      .recording_of_score =
          [](int64_t) { return std::string(R"({"end":9,"final_hash":"00000000000000aa"})"); },
      .link_code = {},
      .busy_retries = {std::chrono::milliseconds(20)},
  });
  std::optional<bool> signed_in, posted;
  account.SignIn([&](bool ok) { signed_in = ok; });
  // Keeps polling until the condition holds or 60 seconds have passed, then tests it a last time,
  // so a timeout shows as false.
  auto run_until = [&](const std::function<bool()>& done) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < give_up) {
      account.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  ASSERT_TRUE(run_until([&] { return signed_in.has_value(); }) && *signed_in);

  HeldReplay busy(server.api().verify_queue());
  // The callback must stay silent through the 503 and report only the final answer. That answer is
  // a refusal, so the test expects false, with the logged 422 as the sign that the post was sent
  // again.
  account.ReportScore("main", 5, [&](bool ok) { posted = ok; });
  ASSERT_TRUE(run_until([&] { return log.Count("the server is busy") == 1; }));
  EXPECT_FALSE(posted) << "a busy answer is no answer yet";
  busy.Release();
  ASSERT_TRUE(run_until([&] { return posted.has_value(); }));
  EXPECT_FALSE(*posted);
  EXPECT_EQ(log.Count("(422"), 1) << "the post sent again was replayed";
}

}  // namespace
}  // namespace gatehold::server
