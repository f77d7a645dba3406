#pragma once

#include <string>
#include <string_view>

namespace engine {

// An address the game-services client can speak to: http:// or https://, a host, at most 2048
// bytes of printable ASCII.
bool IsServerAddress(std::string_view text);
// The host (and port) of an address, as the player would name the server.
std::string ServerHost(std::string_view address);

}  // namespace engine
