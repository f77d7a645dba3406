/*
 * Carries a battle left in the journal from discovery to its end. LookFor either parks it as a
 * question, which Settle later closes, or goes straight to Decide. Decide banks the run through
 * Refuse, or puts the recorded game into the options for a catch-up that Resumed or Refuse ends.
 */
#include "app/BattleResume.h"

#include "app/OptionChecks.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"

namespace gatehold::app {

void BattleResume::LookFor(const std::filesystem::path& data_folder, ProgramOptions& options) {
  found_ = FindUnfinishedBattle(data_folder, PlayerRecord(data_folder));
  if (!found_) return;
  engine::log::Info("The last game left a battle unfinished at frame {}",
                    found_->recording.frames.size());
  bool player_answers = !options.headless && !options.autoplay;
  if (options.resume == "ask" && player_answers) {
    state_ = State::kAsking;
    return;
  }
  Decide(options.resume != "no", data_folder, options);
}

void BattleResume::Settle(const std::filesystem::path& data_folder, ProgramOptions& options) {
  // A missing answer counts as a refusal, which banks the run.
  bool resume = answer_.value_or(false);
  answer_.reset();
  Decide(resume, data_folder, options);
}

void BattleResume::Decide(bool resume, const std::filesystem::path& data_folder,
                          ProgramOptions& options) {
  if (!resume) {
    Refuse(data_folder, "the player chose not to resume it", options);
    return;
  }
  // The battle comes back as it was played: the same seed, start, screen and bot.
  own_options_ = options;
  // Overwrites the options, so the copy in own_options_ has to be taken first for Refuse to
  // restore.
  ApplyRecordedGame(found_->recording.header, options);
  options.autoplay = found_->recording.header.autoplay;
  state_ = State::kCatchingUp;
}

void BattleResume::Refuse(const std::filesystem::path& data_folder, std::string_view why,
                          ProgramOptions& options) {
  // Reads found_, so it must run before Finish clears it.
  BankAndSetAside(data_folder, found_->run, PlayerRecord(data_folder), why);
  // Empty when resuming was declined outright, since the options were not replaced then.
  if (own_options_) options = *own_options_;
  Finish();
}

void BattleResume::Finish() {
  state_ = State::kNone;
  found_.reset();
  own_options_.reset();
}

engine::PreferenceStore& BattleResume::PlayerRecord(const std::filesystem::path& data_folder) {
  if (!player_record_)
    player_record_ = engine::SqlitePreferenceStore::Open(engine::PreferenceFile(data_folder));
  return *player_record_;
}

std::unique_ptr<engine::PreferenceStore> BattleResume::TakePlayerRecord(
    const std::filesystem::path& data_folder) {
  PlayerRecord(data_folder);
  // Leaves player_record_ null, so a later PlayerRecord call opens the store again.
  return std::move(player_record_);
}

}  // namespace gatehold::app
