// Any bytes as the body, path name or parameter of every request the game-services server reads:
// each is read or refused, never a crash, and what is read holds to its checks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "server/RequestChecks.h"
#include "server/Requests.h"

namespace {

using namespace gatehold::server;

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto account = ParseNewAccount(text);
  if (auto* made = std::get_if<NewAccountRequest>(&account))
    Require(made->name.empty() || IsPlainText(made->name, kMaxPlayerNameBytes));
  ParseSession(text);
  ParseRename(text);
  auto commit = ParseCommit(text);
  if (auto* read = std::get_if<CommitRequest>(&commit)) {
    Require(read->played_seconds >= 0);
    Require(Base64Bytes(read->data, kMaxSavedGameBytes).has_value());
  }
  auto post = ParseScorePost(text);
  if (auto* read = std::get_if<ScorePostRequest>(&post)) Require(read->score >= 0);
  ParseSavedGameName(text);
  ParseBoardName(text);
  std::string top(text);
  auto parsed_top = ParseTop(&top);
  if (auto* count = std::get_if<int64_t>(&parsed_top)) Require(*count >= 1 && *count <= 100);
  return 0;
}
