#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/HttpWorker.h"

namespace engine {
namespace {

// A transport the test answers by hand, which tells what it was asked to carry.
struct ScriptedTransport final : HttpTransport {
  std::vector<std::string>* started;
  std::optional<HttpReply>* reply;
  ScriptedTransport(std::vector<std::string>* s, std::optional<HttpReply>* r)
      : started(s), reply(r) {}
  void Start(const HttpRequest& request, const std::string& path) override {
    started->push_back(request.method + " " + path);
  }
  std::optional<HttpReply> Finished() override { return std::exchange(*reply, std::nullopt); }
};

TEST(HttpWorker, OneExchangeAtATimeInOrderAnsweredOnlyByPoll) {
  std::vector<std::string> started;
  std::optional<HttpReply> reply;
  std::string origin;
  HttpWorker worker("http://game.example:8080/base/", [&](const std::string& made_for) {
    origin = made_for;
    return std::make_unique<ScriptedTransport>(&started, &reply);
  });
  ASSERT_TRUE(worker.valid());
  EXPECT_EQ(origin, "http://game.example:8080");

  std::vector<std::string> answers;
  worker.Send({"POST", "/v1/sessions", "{}", ""}, [&](HttpReply r) {
    answers.push_back("first " + std::to_string(r.status));
    // Sent from an answer: it waits for nothing but the answer before it.
    worker.Send({"DELETE", "/v1/saved-games/c", "", "t"},
                [&](HttpReply r) { answers.push_back("third " + std::to_string(r.status)); });
  });
  worker.Send({"GET", "/v1/saved-games", "", "t"},
              [&](HttpReply r) { answers.push_back("second " + r.body); });
  EXPECT_EQ(started, std::vector<std::string>{"POST /base/v1/sessions"}) << "the second waits";

  worker.Poll();
  EXPECT_TRUE(answers.empty()) << "no answer before the transport has one";
  reply = HttpReply{200, "{}"};
  EXPECT_TRUE(answers.empty()) << "nor from outside a poll";
  worker.Poll();
  EXPECT_EQ(answers, std::vector<std::string>{"first 200"});
  EXPECT_EQ(started.back(), "GET /base/v1/saved-games");
  reply = HttpReply{0, ""};
  worker.Poll();
  reply = HttpReply{204, ""};
  worker.Poll();
  EXPECT_EQ(started, (std::vector<std::string>{"POST /base/v1/sessions", "GET /base/v1/saved-games",
                                               "DELETE /base/v1/saved-games/c"}));
  EXPECT_EQ(answers, (std::vector<std::string>{"first 200", "second ", "third 204"}));
}

TEST(HttpWorker, AnAddressThatIsNoServerAnswersNothingAtTheNextPoll) {
  for (const char* server : {"", "ftp://host", "http://", "https:///path", "host:80"}) {
    bool made = false;
    HttpWorker worker(server, [&](const std::string&) {
      made = true;
      return std::unique_ptr<HttpTransport>();
    });
    EXPECT_FALSE(worker.valid()) << server;
    EXPECT_FALSE(made) << server;
    int status = -1;
    worker.Send({"GET", "/health", "", ""}, [&](HttpReply r) { status = r.status; });
    EXPECT_EQ(status, -1) << server;
    worker.Poll();
    EXPECT_EQ(status, 0) << server;
  }
}

// The desktop's transport against a small live server.
struct TinyServer {
  httplib::Server http;
  int port = http.bind_to_any_port("127.0.0.1");
  std::thread thread{[this] { http.listen_after_bind(); }};
  TinyServer() {
    while (!http.is_running()) std::this_thread::yield();
  }
  ~TinyServer() {
    http.stop();
    thread.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
};

HttpReply Exchange(HttpWorker& worker, HttpRequest request) {
  std::optional<HttpReply> got;
  worker.Send(std::move(request), [&](HttpReply r) { got = std::move(r); });
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!got && std::chrono::steady_clock::now() < give_up) {
    worker.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return got.value_or(HttpReply{-1, "no answer in 30 s"});
}

TEST(HttpWorker, TheDesktopTransportCarriesRequestsOverOneConnectionAndCapsTheReply) {
  TinyServer server;
  server.http.Put("/base/echo", [](const httplib::Request& request, httplib::Response& response) {
    response.status = request.get_header_value("Authorization") == "Bearer tok" ? 200 : 401;
    response.set_content(request.get_header_value("Content-Type") + " " + request.body,
                         "text/plain");
  });
  server.http.Get("/base/refused", [](const httplib::Request&, httplib::Response& response) {
    response.status = 422;
    response.set_content(R"({"error":"no"})", "application/json");
  });
  server.http.Get("/base/huge", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(HttpLimits::kMaxReplyBytes + 1, 'x'), "text/plain");
  });
  server.http.Get("/base/capped", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(HttpLimits::kMaxReplyBytes, 'x'), "text/plain");
  });
  // The server closes each connection after two requests: the transport connects again.
  server.http.set_keep_alive_max_count(2);
  HttpWorker worker(server.url() + "/base");
  ASSERT_TRUE(worker.valid());

  HttpReply echoed = Exchange(worker, {"PUT", "/echo", R"({"a":1})", "tok"});
  EXPECT_EQ(echoed.status, 200);
  EXPECT_EQ(echoed.body, R"(application/json {"a":1})");
  HttpReply refused = Exchange(worker, {"GET", "/refused", "", ""});
  EXPECT_EQ(refused.status, 422);
  EXPECT_EQ(refused.body, R"({"error":"no"})");
  EXPECT_EQ(Exchange(worker, {"GET", "/huge", "", ""}).status, 0) << "a reply over the cap";
  EXPECT_EQ(Exchange(worker, {"GET", "/capped", "", ""}).body.size(), HttpLimits::kMaxReplyBytes);
  EXPECT_EQ(Exchange(worker, {"GET", "/missing", "", ""}).status, 404);
}

TEST(HttpWorker, TheDesktopTransportAnswersNothingWhenNoServerListensAndStopsWhenGone) {
  std::string url;
  {
    TinyServer gone;
    url = gone.url();
  }
  HttpWorker unreachable(url);
  EXPECT_EQ(Exchange(unreachable, {"GET", "/health", "", ""}).status, 0);

  // A worker destroyed during an exchange stops it rather than waiting out its read timeout.
  // The server goes first, so its handler is done with what it waits on before that goes.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> entered = false;
  TinyServer stuck;
  stuck.http.Get("/stuck", [&](const httplib::Request&, httplib::Response& response) {
    entered = true;
    released.wait();
    response.set_content("late", "text/plain");
  });
  auto start = std::chrono::steady_clock::now();
  {
    HttpWorker worker(stuck.url());
    worker.Send({"GET", "/stuck", "", ""}, [](HttpReply) { ADD_FAILURE() << "answered"; });
    while (!entered) std::this_thread::yield();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start,
            std::chrono::seconds(HttpLimits::kReadSeconds / 2));
  release.set_value();
}

}  // namespace
}  // namespace engine
