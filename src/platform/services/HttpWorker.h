#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/HttpTransport.h"

namespace engine {

// Sends requests to one server one after another, in the order they were asked for, through
// this build's transport, so nothing waits for the network on the main thread. Each answer is
// handed to its callback by Poll, on the main thread.
class HttpWorker {
 public:
  // `server` is "http://host[:port][/base]" or "https://...".
  explicit HttpWorker(const std::string& server);
  // The same over a transport of the caller's (made for the server's origin).
  HttpWorker(const std::string& server,
             const std::function<std::unique_ptr<HttpTransport>(const std::string&)>& transport);
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  // False for a server URL that cannot be used, or a build without a transport; requests then
  // answer with status 0.
  bool valid() const { return transport_ != nullptr; }
  void Send(HttpRequest request, std::function<void(HttpReply)> done);
  void Poll();

 private:
  struct Job {
    HttpRequest request;
    std::function<void(HttpReply)> done;
  };
  void StartNext();

  std::string base_path_;  // "" or "/base"
  std::unique_ptr<HttpTransport> transport_;
  std::deque<Job> jobs_;  // the first is under way when `busy_`
  bool busy_ = false;
  std::vector<std::pair<std::function<void(HttpReply)>, HttpReply>> refused_;
};

// A name as one segment of a URL path: everything but letters, digits and "-._~" escaped.
std::string EncodePathSegment(std::string_view text);

}  // namespace engine
