/*
 * Sends requests to one server one at a time and in order, and hands out the replies from Poll.
 * Send queues a job and starts it if the transport is free; Poll collects a finished reply, starts
 * the next job, then runs the completions. Without a transport, requests are answered with status
 * 0 at the next Poll, so the caller has to keep polling either way.
 */
#include "platform/services/HttpWorker.h"

namespace engine {

// "a b/c" becomes "a%20b%2Fc": the slash is encoded too, so the text stays one segment of the
// path.
std::string EncodePathSegment(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    // A plain char may be negative, and shifting it would then index before the digits.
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

HttpWorker::HttpWorker(const std::string& server) : HttpWorker(server, MakeHttpTransport) {}

HttpWorker::HttpWorker(
    const std::string& server,
    const std::function<std::unique_ptr<HttpTransport>(const std::string&)>& transport) {
  std::size_t scheme = server.find("://");
  bool known_scheme = server.starts_with("http://") || server.starts_with("https://");
  if (!known_scheme || scheme == std::string::npos) return;
  std::size_t path = server.find('/', scheme + 3);
  std::string origin = server.substr(0, path);
  if (origin.size() <= scheme + 3) return;
  if (path != std::string::npos) base_path_ = server.substr(path);
  while (!base_path_.empty() && base_path_.back() == '/') base_path_.pop_back();
  transport_ = transport(origin);
}

HttpWorker::~HttpWorker() = default;

void HttpWorker::Send(HttpRequest request, std::function<void(HttpReply)> done) {
  if (!transport_) {
    refused_.emplace_back(std::move(done), HttpReply{});
    return;
  }
  jobs_.push_back({std::move(request), std::move(done)});
  StartNext();
}

void HttpWorker::StartNext() {
  if (busy_ || jobs_.empty()) return;
  busy_ = true;
  // The job stays at the front of the queue until its reply arrives, as Poll takes the completion
  // from there.
  const HttpRequest& request = jobs_.front().request;
  transport_->Start(request, base_path_ + request.path);
}

void HttpWorker::Poll() {
  std::vector<std::pair<std::function<void(HttpReply)>, HttpReply>> answers;
  // Swapped out first, so that a completion calling Send adds to an empty `refused_` and not to
  // the list being walked.
  answers.swap(refused_);
  if (busy_) {
    if (std::optional<HttpReply> reply = transport_->Finished()) {
      answers.emplace_back(std::move(jobs_.front().done), std::move(*reply));
      jobs_.pop_front();
      busy_ = false;
      StartNext();
    }
  }
  // An answer may send the next request; it is answered at a later poll.
  for (auto& [done, reply] : answers) done(std::move(reply));
}

}  // namespace engine
