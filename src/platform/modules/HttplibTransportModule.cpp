// The desktop's transport: cpp-httplib's client on a thread of its own. It is a module of its
// own, loaded when a run first speaks to a server (platform/services/HttpModuleTransport.cpp):
// with OpenSSL and the compression libraries it brings some seven shared libraries, and their
// start-up work, which a run without a server need not pay.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/Threads.h"
#include "platform/services/HttpTransport.h"

#if GATEHOLD_THREADS
#include <httplib.h>
#endif

namespace engine {

#if GATEHOLD_THREADS
namespace {

class HttplibTransport final : public HttpTransport {
 public:
  explicit HttplibTransport(const std::string& origin) {
    thread_ = std::thread([this, origin] { Work(origin); });
  }
  ~HttplibTransport() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      if (abort_) abort_();
    }
    wake_.notify_all();
    thread_.join();
  }

  void Start(const HttpRequest& request, const std::string& path) override {
    std::lock_guard lock(mutex_);
    exchange_ = Exchange{request, path};
    wake_.notify_one();
  }

  std::optional<HttpReply> Finished() override {
    std::lock_guard lock(mutex_);
    return std::exchange(reply_, std::nullopt);
  }

 private:
  struct Exchange {
    HttpRequest request;
    std::string path;
  };

  static HttpReply Carry(httplib::Client& client, const Exchange& exchange) {
    const HttpRequest& request = exchange.request;
    httplib::Request message;
    message.method = request.method;
    message.path = exchange.path;
    if (!request.bearer.empty())
      message.headers.emplace("Authorization", "Bearer " + request.bearer);
    if (request.method == "POST" || request.method == "PUT") {
      message.headers.emplace("Content-Type", "application/json");
      message.body = request.body;
    }
    std::string body;
    message.content_receiver = [&body](const char* data, std::size_t size, uint64_t, uint64_t) {
      if (body.size() + size > HttpLimits::kMaxReplyBytes) return false;
      body.append(data, size);
      return true;
    };
    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    if (!client.send(message, response, error)) return {};
    return {response.status, std::move(body)};
  }

  void Work(const std::string& origin) {
    // One client for the transport's life, kept connected: its connection (and TLS session)
    // serves request after request instead of being made anew for each. A connection the server
    // has closed meanwhile is made again.
    httplib::Client client(origin);
    client.set_keep_alive(true);
    client.set_connection_timeout(HttpLimits::kConnectSeconds);
    client.set_read_timeout(HttpLimits::kReadSeconds);
    client.set_write_timeout(HttpLimits::kWriteSeconds);
    {
      std::lock_guard lock(mutex_);
      abort_ = [&client] { client.stop(); };
    }
    for (;;) {
      Exchange exchange;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || exchange_; });
        if (stopping_) {
          abort_ = nullptr;
          return;
        }
        exchange = std::move(*exchange_);
        exchange_.reset();
      }
      HttpReply reply = Carry(client, exchange);
      std::lock_guard lock(mutex_);
      reply_ = std::move(reply);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Exchange> exchange_;  // handed to the thread
  std::optional<HttpReply> reply_;    // handed back
  bool stopping_ = false;
  std::function<void()> abort_;  // stops the exchange under way, set while the thread runs
  std::thread thread_;
};

}  // namespace
#endif

}  // namespace engine

// The module's one entry point: the transport to `origin`, or none.
extern "C" __attribute__((visibility("default"))) void GateholdMakeHttpTransport(
    const std::string& origin, std::unique_ptr<engine::HttpTransport>& transport) {
#if GATEHOLD_THREADS
  transport = std::make_unique<engine::HttplibTransport>(origin);
#else
  // A desktop build without threads has no way to wait for a server off the main thread.
  (void)origin;
  transport = nullptr;
#endif
}
