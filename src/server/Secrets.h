#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gatehold::server {

// Account keys and session tokens: random bytes from the system's generator, written as lower
// case hexadecimal. The server keeps only their SHA-256 hashes, so a copy of its database signs
// no one in.
std::string RandomHex(std::size_t bytes);
// `length` characters drawn evenly from `alphabet` (at most 256 of them).
std::string RandomCode(std::size_t length, std::string_view alphabet);
std::string Sha256Hex(std::string_view text);
// Compares two hashes in a time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);
bool IsLowerHex(std::string_view text, std::size_t length);

}  // namespace gatehold::server
