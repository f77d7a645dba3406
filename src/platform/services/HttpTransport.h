#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct HttpRequest {
  std::string method;  // GET, POST, PUT or DELETE
  std::string path;    // below the server's base path, already percent-encoded
  std::string body;    // JSON, or empty
  std::string bearer;  // the session token, or empty
};

struct HttpReply {
  int status = 0;  // 0: no answer (the server cannot be reached, or the reply was cut short)
  std::string body;
};

// How long an exchange may wait and how much it may take, the same on every transport.
struct HttpLimits {
  static constexpr int kConnectSeconds = 5;
  // Verifying a posted battle replays it on the server: that may take some seconds.
  static constexpr int kReadSeconds = 60;
  static constexpr int kWriteSeconds = 30;
  // Far above any answer the server gives (a leaderboard of 100, a 32 KiB saved game in
  // base64): a larger one is no answer, rather than all of the memory.
  static constexpr std::size_t kMaxReplyBytes = 4u << 20;
};

// Carries one exchange at a time with one server, without ever blocking the caller: the desktop
// on a thread of its own, the browser through fetch. Started and asked on the main thread.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // `path` is the whole path below the origin. Only when the last exchange has finished.
  virtual void Start(const HttpRequest& request, const std::string& path) = 0;
  // The reply once the exchange under way has ended (then the transport is free again).
  virtual std::optional<HttpReply> Finished() = 0;
};

// This build's transport to `origin` ("http[s]://host[:port]"), or none where the build has
// no way to reach a server.
std::unique_ptr<HttpTransport> MakeHttpTransport(const std::string& origin);

}  // namespace engine
