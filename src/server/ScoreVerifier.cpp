/*
 * Decides whether a posted score is genuine by replaying its recording and comparing the outcome
 * with the claim. Cheap checks on the parsed recording come first; then the text is written to a
 * scratch folder, the game's program runs on it, and the JSON summary it leaves behind is judged.
 * Every failure returns a Verdict with a reason, and `accepted` is set only after the last check.
 */
#include "server/ScoreVerifier.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/FrameLoop.h"
#include "app/ProgramOptions.h"
#include "app/Recording.h"
#include "platform/DataDirectory.h"
#include "platform/SdlGlobals.h"

namespace gatehold::server {
namespace {

Verdict Refused(std::string reason) {
  Verdict verdict;
  verdict.reason = std::move(reason);
  return verdict;
}

// Writes 16 lower-case hex digits with leading zeros, so 255 becomes 00000000000000ff; the
// summary's hash is compared with this as text, so the padding matters.
std::string HashText(uint64_t hash) {
  std::ostringstream text;
  text << std::hex;
  text.width(16);
  text.fill('0');
  text << hash;
  return text.str();
}

}  // namespace

Verdict ScoreVerifier::Verify(const std::string& recording, int64_t claimed_score) {
  std::istringstream in(recording);
  std::optional<app::Recording> read = app::ParseRecording(in, "the posted recording");
  if (!read) return Refused("the recording cannot be read");
  if (!read->final_hash) return Refused("the recording has no end line");
  // Adds up the recorded frame times before anything is replayed, so a recording over the limit is
  // turned away cheaply.
  double seconds = 0.0;
  for (const app::RecordedFrame& frame : read->frames) seconds += frame.seconds;
  if (seconds > kMaxBattleSeconds) return Refused("the recording is longer than a battle can be");

  std::unique_ptr<engine::ScratchDirectory> scratch = engine::ScratchDirectory::Make("verify");
  if (!scratch) return Refused("the server has no scratch folder");
  const std::filesystem::path file = scratch->path() / "posted.jsonl";
  const std::filesystem::path summary = scratch->path() / "summary.json";
  {
    // Binary mode keeps the posted bytes unchanged, and the enclosing block closes the file before
    // the replay opens it.
    std::ofstream out(file, std::ios::binary);
    out << recording;
    if (!out.flush()) return Refused("the server could not hold the recording");
  }
  app::ProgramOptions options;
  options.replay = file.string();
  options.summary = summary.string();
  int status = app::RunProgram(options);
  // The replay ran on a thread of the server's: what SDL keeps per thread goes with it.
  engine::ReleaseSdlThreadData();
  if (status == app::kExitReplayDiffers) return Refused("the replay differs from the recording");
  if (status != 0) return Refused("the recording cannot be replayed");

  // A missing or broken summary parses to a discarded value instead of throwing, and is refused
  // just below.
  nlohmann::json report = nlohmann::json::parse(std::ifstream(summary), nullptr, false);
  if (report.is_discarded() || !report.contains("final_hash") || !report.contains("run"))
    return Refused("the recording holds no battle");
  Verdict verdict;
  verdict.final_hash = report.value("final_hash", "");
  const nlohmann::json& run = report["run"];
  // The default of -1 cannot equal a claim that came through ParseScorePost, which accepts no
  // negative score.
  verdict.score = run.value("points_collected", int64_t{-1});
  if (verdict.final_hash != HashText(*read->final_hash))
    return Refused("the replay ends on another state than the recording");
  // A summary without CastleHealth counts as a castle still standing, so the score is refused.
  if (run.value("CastleHealth", 1) > 0) return Refused("the battle did not end");
  if (verdict.score != claimed_score) return Refused("the battle scored another number of points");
  verdict.accepted = true;
  return verdict;
}

}  // namespace gatehold::server
