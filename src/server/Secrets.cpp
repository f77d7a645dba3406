/*
 * Makes random keys and codes with OpenSSL, hashes secrets, and compares and recognises their
 * hexadecimal form. RandomHex and Sha256Hex both write through Hex, whose lower-case output is the
 * form IsLowerHex accepts.
 */
#include "server/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace gatehold::server {
namespace {

// Two digits per byte, high half first: 0xA5 becomes "a5".
std::string Hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(size * 2, '0');
  for (std::size_t i = 0; i < size; ++i) {
    text[2 * i] = kDigits[bytes[i] >> 4];
    text[2 * i + 1] = kDigits[bytes[i] & 0x0f];
  }
  return text;
}

}  // namespace

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  // A server without randomness must not hand out guessable keys: better no answer at all.
  if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
    throw std::runtime_error("the system's random generator failed");
  return Hex(buffer.data(), buffer.size());
}

std::string RandomCode(std::size_t length, std::string_view alphabet) {
  // Bytes past the last whole multiple of the alphabet are drawn again, so no letter is likelier.
  const std::size_t usable = 256 - 256 % alphabet.size();
  std::string code;
  unsigned char byte = 0;
  while (code.size() < length) {
    if (RAND_bytes(&byte, 1) != 1) throw std::runtime_error("the system's random generator failed");
    if (byte < usable) code.push_back(alphabet[byte % alphabet.size()]);
  }
  return code;
}

std::string Sha256Hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  return Hex(digest.data(), size);
}

bool SameSecret(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp needs equal lengths, so the sizes are compared first.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool IsLowerHex(std::string_view text, std::size_t length) {
  return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace gatehold::server
