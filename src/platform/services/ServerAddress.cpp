/*
 * Checks that a text has the form of a web server address, and cuts the host and port out of one
 * for display.
 */
#include "platform/services/ServerAddress.h"

#include <algorithm>

namespace engine {

bool IsServerAddress(std::string_view text) {
  std::string_view host = text;
  if (host.starts_with("https://"))
    host.remove_prefix(8);
  else if (host.starts_with("http://"))
    host.remove_prefix(7);
  else
    return false;
  return text.size() <= 2048 && !host.empty() && host.front() != '/' &&
         std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

std::string ServerHost(std::string_view address) {
  std::size_t start = address.find("://");
  start = start == std::string_view::npos ? 0 : start + 3;
  std::string_view host = address.substr(start);
  // The path goes first, so that an '@' in it is not taken for the end of the credentials.
  host = host.substr(0, host.find('/'));
  // Credentials in the address are no name to show.
  if (std::size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  return std::string(host);
}

}  // namespace engine
