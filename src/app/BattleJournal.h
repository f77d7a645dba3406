#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/Recording.h"
#include "app/RecordingOutput.h"

namespace engine {
class Input;
class PreferenceStore;
class Runtime;
}  // namespace engine

namespace gatehold::app {

// The journal of the running game, beside the player record, and where a finished or refused one
// is set aside.
std::filesystem::path JournalPath(const std::filesystem::path& data_folder);
std::filesystem::path SetAsidePath(const std::filesystem::path& data_folder);
// The recording of the battle that set the player's best score: the journal up to that
// battle's bank, with an end line, so a game-services server can replay it before it takes the
// score.
std::filesystem::path BestBattlePath(const std::filesystem::path& data_folder);
// That recording when its battle scored `score`; empty otherwise.
std::optional<std::string> BestBattleRecording(const std::filesystem::path& data_folder,
                                               int64_t score);

// Where the run stands now: a battle under way, its castle fallen and banked, its counters.
RecordedRun CurrentRun(engine::Runtime& runtime);

// The running game's input journal, in the recording format, with a run line at each sync. Its
// lines gather in memory and are made durable whenever the run changes course (a battle begins,
// is banked or left) and, while a battle is under way, once a second of play (of the game's
// clock and of the player's, whichever is slower) and whenever the game is left (focus lost,
// hidden, sent to the background): a kill loses at most the last second of a battle. In the browser
// the lines reach the in-memory data folder each frame, so the page's own copy to the browser's
// storage when it is hidden has them. The lines are written on the main thread (a killed program's
// writes stay in the system's cache); the wait for the disk, which can take a frame or more, is a
// thread's of its own.
class BattleJournal : public RecordingOutput {
 public:
  // Writes to `path`; until `Commit`, into a file beside it that then replaces it, so the journal
  // found there stays whole while a resumed battle catches up.
  BattleJournal(engine::Runtime& runtime, engine::Input& input, std::filesystem::path path,
                bool replace_on_commit);
  ~BattleJournal() override;
  BattleJournal(const BattleJournal&) = delete;
  BattleJournal& operator=(const BattleJournal&) = delete;

  void Write(std::string_view line) override;
  void EndFrame(unsigned long long frame, double seconds, FrameHash& hash) override;
  bool Finish(std::string_view end_line) override;

  // Makes everything written so far durable, with the run as it stands; false on a failed write.
  bool Sync();
  // Moves the journal written so far over the one it replaces.
  bool Commit();
  // While a resumed battle is re-simulated nothing is synced: the old journal holds it still.
  void set_deferred(bool deferred) { deferred_ = deferred; }
  int syncs() const { return syncs_; }
  // The player's clock in seconds (a steady clock by default; tests give one of their own).
  void set_player_clock(std::function<double()> seconds) { player_clock_ = std::move(seconds); }

 private:
  // The last frame's line, still in memory, with its hash: the end of a catch-up or of the game.
  void HashLastFrame();
  void NoteRun();
  // After the bank of a battle that raised the best score: its recording kept.
  void KeepBestBattle(unsigned long long frame, uint64_t hash);
  bool Flush();
  bool WriteOut();
  void SyncOnDisk();
  void StopSyncing();
  std::filesystem::path WritingPath() const;

  engine::Runtime& runtime_;
  engine::Input& input_;
  std::filesystem::path path_;
  bool replacing_;
  int fd_ = -1;
  std::string buffer_;
  SecondsText seconds_text_;
  RecordedRun last_run_;
  int best_before_battle_ = 0;
  struct {
    unsigned long long frame = 0;
    double seconds = 0.0;
    size_t offset = 0;  // where its line begins in the buffer
  } last_frame_;
  double unsynced_seconds_ = 0.0;
  std::function<double()> player_clock_;
  double last_sync_player_seconds_ = 0.0;
  bool deferred_ = false;
  bool ok_ = true;
  int syncs_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool sync_wanted_ = false;  // under mutex_
  bool stopping_ = false;     // under mutex_
  bool sync_failed_ = false;  // under mutex_
  std::thread syncer_;
};

// A journal found at the start, and what became of it.
struct FoundJournal {
  Recording recording;
  RecordedRun run;
};

// The journal at `path` when it holds a battle that did not end and whose bank has not gone
// through since (the record's balance is still the one it noted); otherwise nothing, and a
// journal there that is damaged or done is set aside with one line.
std::optional<FoundJournal> FindUnfinishedBattle(const std::filesystem::path& data_folder,
                                                 engine::PreferenceStore& record);

// Banks the run a journal held as a defeat would (its diamonds doubled, its points for the
// minutes played against the best), then sets the journal aside with one line saying why.
void BankAndSetAside(const std::filesystem::path& data_folder, const RecordedRun& run,
                     engine::PreferenceStore& record, std::string_view why);

}  // namespace gatehold::app
