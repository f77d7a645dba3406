#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// Sends requests to one server on a thread of its own, one after another in the order they were
// asked for, so nothing waits for the network on the main thread. Each answer is handed to its
// callback by Poll, on the main thread.
class HttpWorker {
 public:
  // `server` is "http://host[:port][/base]" or "https://...".
  explicit HttpWorker(const std::string& server);
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  // False for a server URL that cannot be used; requests then answer with status 0.
  bool valid() const { return valid_; }
  void Send(HttpRequest request, std::function<void(HttpReply)> done);
  void Poll();

 private:
  struct Job {
    HttpRequest request;
    std::function<void(HttpReply)> done;
  };
  void Work();

  bool valid_ = false;
  std::string origin_;     // scheme, host and port
  std::string base_path_;  // "" or "/base"
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<std::pair<std::function<void(HttpReply)>, HttpReply>> answers_;
  bool stopping_ = false;
  std::function<void()> abort_;  // stops the worker's exchange under way, set while it runs
  std::thread thread_;
};

// A name as one segment of a URL path: everything but letters, digits and "-._~" escaped.
std::string EncodePathSegment(std::string_view text);

}  // namespace engine
