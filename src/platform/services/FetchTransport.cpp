// The browser's transport: the page's fetch (web/library.js), polled from the main thread.
#ifdef __EMSCRIPTEN__

#include <cstddef>
#include <string>
#include <utility>

#include "platform/services/HttpTransport.h"

extern "C" {
// Starts an exchange and gives its id; the reply waits in the page until it is taken.
int gatehold_fetch_start(const char* method, const char* url, const char* body, int body_size,
                         const char* bearer, int max_reply_bytes, int answer_ms, int idle_ms);
// -1 while the exchange goes on; then its status, 0 when nothing (or too much) came.
int gatehold_fetch_status(int id);
int gatehold_fetch_reply_size(int id);
// Copies the reply's body (its size as above) and forgets the exchange.
void gatehold_fetch_take(int id, char* into);
// Stops the exchange, if it still goes on, and forgets it.
void gatehold_fetch_forget(int id);
}

namespace engine {
namespace {

// The page cannot see an upload's progress: the wait for the answer allows the body's upload
// at a slow phone link's pace (16 KB/s) besides the time the desktop allows.
int AnswerMilliseconds(std::size_t body_bytes) {
  constexpr std::size_t kBytesPerMillisecond = 16;
  std::size_t ms = (HttpLimits::kConnectSeconds + HttpLimits::kReadSeconds) * 1000u +
                   body_bytes / kBytesPerMillisecond;
  return static_cast<int>(ms);
}

class FetchTransport final : public HttpTransport {
 public:
  explicit FetchTransport(std::string origin) : origin_(std::move(origin)) {}
  ~FetchTransport() override {
    if (id_ != 0) gatehold_fetch_forget(id_);
  }

  void Start(const HttpRequest& request, const std::string& path) override {
    std::string url = origin_ + path;
    id_ = gatehold_fetch_start(request.method.c_str(), url.c_str(), request.body.data(),
                               static_cast<int>(request.body.size()), request.bearer.c_str(),
                               static_cast<int>(HttpLimits::kMaxReplyBytes),
                               AnswerMilliseconds(request.body.size()),
                               HttpLimits::kReadSeconds * 1000);
  }

  std::optional<HttpReply> Finished() override {
    if (id_ == 0) return std::nullopt;
    int status = gatehold_fetch_status(id_);
    if (status < 0) return std::nullopt;
    HttpReply reply{status,
                    std::string(static_cast<std::size_t>(gatehold_fetch_reply_size(id_)), '\0')};
    gatehold_fetch_take(id_, reply.body.data());
    id_ = 0;
    return reply;
  }

 private:
  std::string origin_;
  int id_ = 0;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport(const std::string& origin) {
  return std::make_unique<FetchTransport>(origin);
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
