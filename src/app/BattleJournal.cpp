#include "app/BattleJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>
#include <system_error>
#include <utility>

#include "game/core/Data.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Time_Handler.h"
#include "game/core/Wallet.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/PersistentStorage.h"
#include "platform/PreferenceStore.h"
#include "platform/PreferenceTransaction.h"
#include "platform/Runtime.h"
#include "platform/Saturating.h"
#include "platform/StateHash.h"
#include "platform/Threads.h"
#include "platform/input/Input.h"
#include "platform/services/AtomicFile.h"

namespace gatehold::app {

namespace {

// Headless a battle runs far ahead of the player's clock, which paces the syncs: its lines gather
// here until the end. On the desktop reserved room is address space alone until written, so a
// long battle's lines (some 50 bytes a frame) fit without the buffer being copied as it grows;
// the browser's memory is taken as reserved.
#ifdef __EMSCRIPTEN__
constexpr size_t kReservedBufferBytes = size_t{1} << 16;
#else
constexpr size_t kReservedBufferBytes = size_t{8} << 20;
#endif

namespace fs = std::filesystem;

// The largest recording a game keeps or posts: a long session of battles.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// A kill loses at most this much play, by the game's clock and by the player's: a headless run
// plays hundreds of game seconds in one of the player's, and a sync (a state hash and a wait
// for the disk) each of them would cost more than the battle.
constexpr double kSyncSeconds = 1.0;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

#ifdef __EMSCRIPTEN__
// The data folder lives in memory there and the page copies it out when it is hidden, maybe
// before another frame runs: each frame's lines must be in the folder by then.
constexpr bool kWriteEachFrame = true;
#else
constexpr bool kWriteEachFrame = false;
#endif

bool Unfinished(const RecordedRun& run) {
  return run.battle && !run.banked;
}

void SetAside(const fs::path& data_folder, std::string_view why) {
  std::error_code error;
  fs::rename(JournalPath(data_folder), SetAsidePath(data_folder), error);
  if (error) {
    engine::log::Warning("Cannot set the journal {} aside ({}); removing it",
                         JournalPath(data_folder).string(), error.message());
    fs::remove(JournalPath(data_folder), error);
  }
  engine::log::Info("The journal of the last game is set aside: {}", why);
  engine::PersistWrittenFiles();
}

}  // namespace

fs::path JournalPath(const fs::path& data_folder) {
  return data_folder / (std::string(engine::kBattleJournalName) + ".jsonl");
}

fs::path SetAsidePath(const fs::path& data_folder) {
  return data_folder / (std::string(engine::kBattleJournalName) + ".set-aside.jsonl");
}

fs::path BestBattlePath(const fs::path& data_folder) {
  return data_folder / (std::string(engine::kBestBattleName) + ".jsonl");
}

std::optional<std::string> BestBattleRecording(const fs::path& data_folder, int64_t score) {
  std::optional<std::string> text =
      engine::ReadSmallFile(BestBattlePath(data_folder), kMaxFileBytes);
  if (!text) return std::nullopt;
  // Its last run line says what the battle banked.
  std::istringstream in(*text);
  std::optional<Recording> recording = ParseJournal(in, BestBattlePath(data_folder).string());
  if (!recording || !recording->final_hash || !recording->run ||
      recording->run->points_collected != score)
    return std::nullopt;
  return text;
}

namespace {

// The battle of the game's state, when one is under way.
const Data* BattleData(engine::Runtime& runtime) {
  const Data* data = Data::Of(runtime).instance.get();
  return data && data->object().active() ? data : nullptr;
}

bool Banked(const Data& data) {
  return data.after_death_menu && data.after_death_menu->active();
}

}  // namespace

RecordedRun CurrentRun(engine::Runtime& runtime) {
  RecordedRun run;
  run.record_diamonds = runtime.preferences().GetInt(keys::kDiamonds);
  const Data* data = BattleData(runtime);
  if (!data) return run;
  run.battle = true;
  run.banked = Banked(*data);
  run.diamonds_collected = data->diamonds_collected;
  run.points_collected = data->points_collected;
  run.minutes = data->time_handler ? data->time_handler->ReturnMinutes() : 0;
  return run;
}

BattleJournal::BattleJournal(engine::Runtime& runtime, engine::Input& input, fs::path path,
                             bool replace_on_commit)
    : RecordingOutput(engine::TypeIdOf<BattleJournal>()),
      runtime_(runtime),
      input_(input),
      path_(std::move(path)),
      replacing_(replace_on_commit),
      player_clock_(SteadySeconds) {
  fd_ = ::open(WritingPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    ok_ = false;
    engine::log::Error("Cannot write the journal {} ({}); this game cannot be resumed",
                       WritingPath().string(), std::strerror(errno));
  }
  buffer_.reserve(kReservedBufferBytes);
#if GATEHOLD_THREADS
  if (fd_ >= 0) syncer_ = std::thread([this] { SyncOnDisk(); });
#endif
}

BattleJournal::~BattleJournal() {
  StopSyncing();
  if (fd_ >= 0) ::close(fd_);
}

void BattleJournal::SyncOnDisk() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return sync_wanted_ || stopping_; });
    if (!sync_wanted_) return;
    sync_wanted_ = false;
    lock.unlock();
    bool synced = ::fdatasync(fd_) == 0;
    lock.lock();
    if (!synced) sync_failed_ = true;
  }
}

void BattleJournal::StopSyncing() {
  if (!syncer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  syncer_.join();
}

fs::path BattleJournal::WritingPath() const {
  return replacing_ ? fs::path(path_.string() + ".new") : path_;
}

void BattleJournal::Write(std::string_view line) {
  buffer_.append(line);
  buffer_.push_back('\n');
}

void BattleJournal::EndFrame(unsigned long long frame, double seconds, FrameHash& hash) {
  unsynced_seconds_ += seconds;
  last_frame_ = {frame, seconds, buffer_.size()};
  // Each frame asks only where the run stands; its counters (and the record) only when it turns.
  RecordedRun now;
  if (const Data* data = BattleData(runtime_)) {
    now.battle = true;
    now.banked = Banked(*data);
  }
  bool turned = now.battle != last_run_.battle || now.banked != last_run_.banked;
  if (turned) now = CurrentRun(runtime_);
  // Outside a battle under way there is nothing to resume: its lines wait for the next sync.
  bool due = Unfinished(now) &&
             (input_.left_game() || (unsynced_seconds_ >= kSyncSeconds &&
                                     player_clock_() - last_sync_player_seconds_ >= kSyncSeconds));
  bool sync = !deferred_ && (turned || due);
  // Only a frame that becomes durable carries the hash a resume is checked against.
  std::optional<uint64_t> durable_hash;
  if (sync) durable_hash = hash.value();
  AppendFrameLine(buffer_, frame, {seconds, durable_hash}, seconds_text_);
  buffer_.push_back('\n');
  if (now.battle && !last_run_.battle)
    best_before_battle_ = runtime_.preferences().GetInt(keys::kMaxPoints);
  bool new_best = turned && now.banked && now.points_collected > best_before_battle_ &&
                  now.points_collected == runtime_.preferences().GetInt(keys::kMaxPoints);
  if (sync) {
    if (Sync() && new_best) KeepBestBattle(frame, *durable_hash);
  } else if (kWriteEachFrame && !deferred_) {
    WriteOut();
  }
}

void BattleJournal::HashLastFrame() {
  if (last_frame_.offset > buffer_.size()) return;  // written out already, with its hash
  buffer_.resize(last_frame_.offset);
  AppendFrameLine(buffer_, last_frame_.frame, {last_frame_.seconds, engine::HashOf(runtime_)},
                  seconds_text_);
  buffer_.push_back('\n');
}

bool BattleJournal::WriteOut() {
  if (fd_ < 0) {
    buffer_.clear();
    return false;
  }
  size_t written = 0;
  while (written < buffer_.size()) {
    ssize_t now = ::write(fd_, buffer_.data() + written, buffer_.size() - written);
    if (now < 0 && errno == EINTR) continue;
    if (now <= 0) {
      if (ok_)
        engine::log::Error("Cannot write the journal {} ({})", WritingPath().string(),
                           std::strerror(errno));
      ok_ = false;
      break;
    }
    written += static_cast<size_t>(now);
  }
  buffer_.clear();
  last_frame_.offset = std::string::npos;
  return ok_;
}

bool BattleJournal::Sync() {
  NoteRun();
  return Flush();
}

void BattleJournal::NoteRun() {
  last_run_ = CurrentRun(runtime_);
  Write(RunLine(last_run_));
}

void BattleJournal::KeepBestBattle(unsigned long long frame, uint64_t hash) {
  std::optional<std::string> journal = engine::ReadSmallFile(WritingPath(), kMaxFileBytes);
  if (!journal) return;
  fs::path best = BestBattlePath(path_.parent_path());
  // The end line goes on in place: a long session's journal is megabytes to copy.
  journal->append(EndLine(frame, hash));
  journal->push_back('\n');
  if (engine::WriteFileAtomically(best, *journal))
    engine::log::Debug("The best battle's recording is kept in {}", best.string());
}

bool BattleJournal::Flush() {
  unsynced_seconds_ = 0.0;
  last_sync_player_seconds_ = player_clock_();
  if (!WriteOut()) return false;
  bool failed = false;
  if (syncer_.joinable()) {
    std::lock_guard lock(mutex_);
    sync_wanted_ = true;
    failed = std::exchange(sync_failed_, false);
  } else {
    failed = ::fdatasync(fd_) != 0;
  }
  wake_.notify_one();
  if (failed) {
    if (ok_) engine::log::Error("Cannot make the journal {} durable", WritingPath().string());
    ok_ = false;
    return false;
  }
  ++syncs_;
  engine::PersistWrittenFiles();
  return true;
}

bool BattleJournal::Commit() {
  deferred_ = false;
  HashLastFrame();
  if (!Sync() || !replacing_) return ok_;
  // Whole on the disk before it takes the old one's place.
  if (::fdatasync(fd_) != 0) {
    engine::log::Error("Cannot make the journal {} durable ({})", WritingPath().string(),
                       std::strerror(errno));
    return ok_ = false;
  }
  std::error_code error;
  fs::rename(WritingPath(), path_, error);
  if (error) {
    engine::log::Error("Cannot replace the journal {} ({})", path_.string(), error.message());
    return ok_ = false;
  }
  replacing_ = false;
  engine::PersistWrittenFiles();
  return true;
}

bool BattleJournal::Finish(std::string_view end_line) {
  // A journal of a game that ended outside a battle is of no more use: it goes without its last
  // lines or a wait for the disk (what its last sync left says there is nothing to resume, should
  // the removal not outlive a crash). One that ended in the middle of a battle (the window
  // closed) is offered again at the next start.
  std::error_code error;
  if (!Unfinished(CurrentRun(runtime_))) {
    buffer_.clear();
    StopSyncing();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    fs::remove(WritingPath(), error);
    engine::PersistWrittenFiles();
    return true;
  }
  HashLastFrame();
  NoteRun();
  Write(end_line);
  WriteOut();
  StopSyncing();
  if (fd_ >= 0) {
    ::fdatasync(fd_);
    ::close(fd_);
  }
  fd_ = -1;
  if (replacing_) fs::rename(WritingPath(), path_, error);
  // A journal that could not be written was said so at once; the run itself did not fail.
  return true;
}

std::optional<FoundJournal> FindUnfinishedBattle(const fs::path& data_folder,
                                                 engine::PreferenceStore& record) {
  std::error_code error;
  fs::path path = JournalPath(data_folder);
  fs::remove(fs::path(path.string() + ".new"), error);  // a resume that never caught up
  if (!fs::exists(path, error)) return std::nullopt;
  std::optional<Recording> journal = ReadJournal(path.string());
  if (!journal) {
    SetAside(data_folder, "it cannot be read");
    return std::nullopt;
  }
  // The battle resumes at the last frame made durable, the last with a hash; lines after it
  // were cut off by the kill.
  auto& frames = journal->frames;
  while (!frames.empty() && !frames.back().hash) frames.pop_back();
  if (!journal->run || !Unfinished(*journal->run) || frames.empty()) {
    SetAside(data_folder, "it holds no unfinished battle");
    return std::nullopt;
  }
  if (record.GetInt(keys::kDiamonds) != journal->run->record_diamonds) {
    SetAside(data_folder, "its battle was banked before the game ended");
    return std::nullopt;
  }
  RecordedRun run = *journal->run;
  return FoundJournal{std::move(*journal), run};
}

void BankAndSetAside(const fs::path& data_folder, const RecordedRun& run,
                     engine::PreferenceStore& record, std::string_view why) {
  bool saturated = false;
  int diamonds = engine::SaturatingMultiply(run.diamonds_collected, 2, saturated);
  int points = engine::SaturatingMultiply(run.points_collected, run.minutes + 1, saturated);
  // One transaction, as a defeat's own bank: a kill keeps both or neither.
  Wallet(record).Earn(diamonds, [points](engine::PreferenceTransaction& transaction) {
    transaction.RaiseInt(keys::kMaxPoints, points);
  });
  SetAside(data_folder, fmt::format("{}; its run is banked as a defeat: {} diamonds, {} points",
                                    why, diamonds, points));
}

}  // namespace gatehold::app
