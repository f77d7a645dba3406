#include "platform/services/HttpWorker.h"

#include "platform/Threads.h"

#if GATEHOLD_THREADS && !defined(__EMSCRIPTEN__)
#include <httplib.h>
#endif

namespace engine {

std::string EncodePathSegment(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0x0f];
    }
  }
  return out;
}

HttpWorker::HttpWorker(const std::string& server) {
  std::size_t scheme = server.find("://");
  bool known_scheme = server.starts_with("http://") || server.starts_with("https://");
  if (!known_scheme || scheme == std::string::npos) return;
  std::size_t path = server.find('/', scheme + 3);
  origin_ = server.substr(0, path);
  if (path != std::string::npos) base_path_ = server.substr(path);
  while (!base_path_.empty() && base_path_.back() == '/') base_path_.pop_back();
  valid_ = origin_.size() > scheme + 3;
#if GATEHOLD_THREADS && !defined(__EMSCRIPTEN__)
  if (valid_) thread_ = std::thread([this] { Work(); });
#else
  valid_ = false;  // the browser's client speaks through fetch instead
#endif
}

HttpWorker::~HttpWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (abort_) abort_();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void HttpWorker::Send(HttpRequest request, std::function<void(HttpReply)> done) {
  std::lock_guard lock(mutex_);
  if (!valid_) {
    answers_.emplace_back(std::move(done), HttpReply{});
    return;
  }
  jobs_.push_back({std::move(request), std::move(done)});
  wake_.notify_one();
}

void HttpWorker::Poll() {
  std::vector<std::pair<std::function<void(HttpReply)>, HttpReply>> answers;
  {
    std::lock_guard lock(mutex_);
    answers.swap(answers_);
  }
  // An answer may send the next request; it is answered at a later poll.
  for (auto& [done, reply] : answers) done(std::move(reply));
}

void HttpWorker::Work() {
#if GATEHOLD_THREADS && !defined(__EMSCRIPTEN__)
  // One client for the worker's life: its connection (and TLS session) serves request after
  // request instead of being made anew for each.
  httplib::Client client(origin_);
  client.set_connection_timeout(5);
  // Verifying a posted battle replays it on the server: that may take some seconds.
  client.set_read_timeout(60);
  client.set_write_timeout(30);
  {
    std::lock_guard lock(mutex_);
    abort_ = [&client] { client.stop(); };
  }
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (stopping_) {
        abort_ = nullptr;
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    const HttpRequest& request = job.request;
    httplib::Headers headers;
    if (!request.bearer.empty()) headers.emplace("Authorization", "Bearer " + request.bearer);
    const std::string path = base_path_ + request.path;
    const char* type = "application/json";
    httplib::Result result =
        request.method == "GET"      ? client.Get(path, headers)
        : request.method == "PUT"    ? client.Put(path, headers, request.body, type)
        : request.method == "DELETE" ? client.Delete(path, headers)
                                     : client.Post(path, headers, request.body, type);
    HttpReply reply;
    if (result) reply = {result->status, result->body};
    std::lock_guard lock(mutex_);
    answers_.emplace_back(std::move(job.done), std::move(reply));
  }
#endif
}

}  // namespace engine
