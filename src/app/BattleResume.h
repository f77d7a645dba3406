#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "app/BattleJournal.h"
#include "app/ProgramOptions.h"

namespace engine {
class PreferenceStore;
}

namespace gatehold::app {

// What becomes of a battle the last game left unfinished: found at the start in its journal,
// then asked about ("Resume battle"), resumed by re-simulating it, or banked as a defeat.
class BattleResume {
 public:
  // Before the window opens: finds the journal of an unfinished battle, if any, and settles it as
  // `options.resume` says. "no" banks it; "yes" (and "ask" where no player can answer: headless
  // or with the bot) takes the journal's seed, scene, size and bot for a re-simulation; "ask"
  // leaves the question open.
  void LookFor(const std::filesystem::path& data_folder, ProgramOptions& options);

  bool asking() const { return state_ == State::kAsking; }
  bool catching_up() const { return state_ == State::kCatchingUp; }
  // While asking or catching up.
  const FoundJournal& journal() const { return *found_; }

  // The question's answer; the program builds itself anew for it before its next frame.
  void Answer(bool resume) { answer_ = resume; }
  bool answered() const { return asking() && answer_.has_value(); }
  void Settle(const std::filesystem::path& data_folder, ProgramOptions& options);

  // The re-simulation did not reach the journal's hash: the run is banked instead, and the game
  // starts with the options it was started with.
  void Refuse(const std::filesystem::path& data_folder, std::string_view why,
              ProgramOptions& options);
  // The re-simulation caught up: the journal lives on in the new one.
  void Resumed() { Finish(); }

  // The player's record, opened to read the journal against it, for the runtime to take; opened
  // now when it was not.
  std::unique_ptr<engine::PreferenceStore> TakePlayerRecord(
      const std::filesystem::path& data_folder);

 private:
  enum class State { kNone, kAsking, kCatchingUp };
  void Decide(bool resume, const std::filesystem::path& data_folder, ProgramOptions& options);
  void Finish();
  engine::PreferenceStore& PlayerRecord(const std::filesystem::path& data_folder);

  State state_ = State::kNone;
  std::optional<FoundJournal> found_;
  std::optional<bool> answer_;
  std::unique_ptr<engine::PreferenceStore> player_record_;
  std::optional<ProgramOptions> own_options_;  // before the journal's replaced them
};

}  // namespace gatehold::app
