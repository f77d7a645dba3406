#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/MenuBot.h"
#include "content/Game.h"
#include "game/core/PlayerRecord.h"
#include "game/menus/AdsHandler.h"
#include "game/menus/UnlockHero.h"
#include "game/menus/UpgradeMenuCanvas.h"
#include "game/services/CloudRecord.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/audio/AudioSystem.h"
#include "support/LongForm.h"
#include "support/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

// Menu visits with their battles: one in `make test`, GATEHOLD_PURCHASE_RUNS=4 in `make soak`.
int Visits() {
  return testing::LongFormCount("GATEHOLD_PURCHASE_RUNS", 1);
}

using Record = engine::PreferenceValues;

Record Read(const fs::path& file) {
  engine::log::Capture quiet;
  return engine::SqlitePreferenceStore::Open(file)->AllValues();
}

int IntOf(const Record& record, const std::string& key) {
  auto found = record.find(key);
  const int* value = found == record.end() ? nullptr : std::get_if<int>(&found->second);
  return value ? *value : 0;
}

// What the record is worth in diamonds: the balance, what its levels cost and its unlocked
// heroes. A purchase moves worth from the balance into goods and leaves it as it was.
long long Worth(const Record& record) {
  long long worth = IntOf(record, std::string(keys::kDiamonds));
  for (int hero = 0; hero < kHeroCount; ++hero) {
    for (int row = 0; row < UpgradeMenuCanvas::kRows; ++row) {
      int level = ClampLevel(IntOf(record, StatisticKey(hero, kStatisticSuffixes[row])), "worth");
      for (int below = 0; below < level; ++below)
        worth += row == UpgradeMenuCanvas::kWeaponRow ? UpgradeMenuCanvas::GetPrice_Weapon(below)
                                                      : UpgradeMenuCanvas::GetPrice(below);
    }
    auto unlock = record.find(UnlockKey(hero));
    if (hero > 0 && unlock != record.end() && unlock->second == engine::PreferenceValue("Open"))
      worth += UnlockHero::kPrice;
  }
  return worth;
}

// Runs `play` on the record in a child that is killed just before its commit `kill_at`; true
// when the child was killed, false when it finished first.
bool PlayUntilKilled(const fs::path& file, int kill_at,
                     const std::function<void(std::unique_ptr<engine::PreferenceStore>)>& play) {
  pid_t child = fork();
  if (child == 0) {
    engine::log::SetConsoleEnabled(false);
    auto kill = [kill_at](int commit) {
      if (commit == kill_at) raise(SIGKILL);
    };
    play(engine::SqlitePreferenceStore::Open(file, {.before_commit = kill}));
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  return false;
}

// The records left by a kill before each commit of `play` in turn, from a copy of `start`.
std::vector<Record> RecordsAtEachKill(
    const fs::path& start, const fs::path& folder,
    const std::function<void(std::unique_ptr<engine::PreferenceStore>)>& play) {
  std::vector<Record> found;
  for (int kill_at = 1;; ++kill_at) {
    fs::path file = folder / ("kill-" + std::to_string(kill_at)) / "record.sqlite3";
    fs::create_directories(file.parent_path());
    fs::copy_file(start, file);
    bool killed = PlayUntilKilled(file, kill_at, play);
    found.push_back(Read(file));
    fs::remove_all(file.parent_path());
    if (!killed) return found;
  }
}

struct KillTable {
  int runs = 0;
  int torn = 0;
  long long lost = 0;   // diamonds of worth gone
  long long free = 0;   // diamonds of worth got for nothing
  long long worst = 0;  // the most worth one kill moved, either way
  void Count(bool is_torn, long long off) {
    ++runs;
    if (!is_torn) return;
    ++torn;
    worst = std::max(worst, off < 0 ? -off : off);
    (off < 0 ? lost : free) += off < 0 ? -off : off;
  }
};

void PlayTheMenus(std::unique_ptr<engine::PreferenceStore> store, int visits) {
  engine::Runtime runtime(engine::RuntimeOptions{.seed = 9});
  runtime.SetPreferences(std::move(store));
  engine::InstallServices(runtime, nullptr, engine::AudioOutput::kSilent);
  runtime.AddSystem<app::AutoplayBot>(runtime);
  auto& bot = runtime.AddSystem<app::MenuBot>(runtime);
  content::InstallGame(runtime, {.castle_health = 1, .render_sounds = false});
  for (int frame = 0; frame < 60 * 900 && static_cast<int>(bot.runs().size()) < visits; ++frame)
    runtime.RunFrames(1);
}

// A visit to the menus with 25000 diamonds (an unlock, upgrades, a video) and its battle's bank,
// killed before each of its commits in turn: the record left is always one between purchases,
// never in the middle of one. A purchase keeps the record's worth, earnings raise the balance
// alone; so any record whose worth is not the start's plus what was earned is torn.
TEST(PurchaseKill, EveryCommitOfAMenuVisitLeavesNoTornPurchase) {
  engine::log::SetConsoleEnabled(false);
  testing::TempFolder folder;
  fs::path start = folder.path() / "start" / "record.sqlite3";
  engine::SqlitePreferenceStore::Open(start)->SetInt(keys::kDiamonds, 25000);
  int visits = Visits();
  std::vector<Record> records = RecordsAtEachKill(
      start, folder.path(), [visits](auto store) { PlayTheMenus(std::move(store), visits); });

  KillTable table;
  long long expected = Worth(Read(start));
  int earned_from = IntOf(Read(start), std::string(keys::kDiamonds));
  int videos = 0;
  for (const Record& record : records) {
    int balance = IntOf(record, std::string(keys::kDiamonds));
    // A rise of the balance that no goods explain is a reward or a bank.
    long long off = Worth(record) - expected;
    if (balance > earned_from && off == balance - earned_from) {
      videos += off == AdsHandler::kReward;
      expected += off;
      off = 0;
    }
    earned_from = balance;
    table.Count(off != 0, off);
  }
  std::cout << "menu visits: " << visits << ", kill points " << table.runs << ", torn "
            << table.torn << ", diamonds lost " << table.lost << ", got free " << table.free
            << ", worst kill " << table.worst << "\n";
  // The visit unlocked Odi, raised his levels, watched a video and banked a battle.
  const Record& last = records.back();
  EXPECT_EQ(last.at("OdiCheck"), engine::PreferenceValue("Open"));
  EXPECT_GE(IntOf(last, "odi_power"), 1);
  EXPECT_GE(videos, 1);
  EXPECT_GT(Worth(last), Worth(Read(start)) + videos * AdsHandler::kReward) << "nothing banked";
  EXPECT_EQ(table.torn, 0);
}

// A cloud restore over a grown record, killed before each of its commits: the carried keys are
// all as they were or all as the cloud has them.
TEST(PurchaseKill, EveryCommitOfARestoreLeavesTheOldRecordOrTheCloudOne) {
  engine::log::SetConsoleEnabled(false);
  testing::TempFolder folder;
  fs::path start = folder.path() / "start" / "record.sqlite3";
  {
    auto store = engine::SqlitePreferenceStore::Open(start);
    store->SetInt(keys::kDiamonds, 1200);
    store->SetString("OdiCheck", "Open");
    for (int row = 0; row < UpgradeMenuCanvas::kRows; ++row)
      store->SetInt(StatisticKey(0, kStatisticSuffixes[row]), 2);
  }
  CloudRecord cloud{};
  cloud[0] = 50000;
  cloud[1] = 1;
  for (int hero = 0; hero < kHeroCount; ++hero) {
    if (hero > 0) cloud[1 + 8 * hero] = 1;                            // unlocked
    for (int row = 0; row < 7; ++row) cloud[2 + 8 * hero + row] = 5;  // levels
  }
  std::vector<Record> records = RecordsAtEachKill(
      start, folder.path(), [&](auto store) { RestoreCloudRecord(cloud, *store); });

  CloudRecord before;
  {
    auto store = engine::SqlitePreferenceStore::Open(start);
    before = BuildCloudRecord(*store);
  }
  KillTable table;
  for (const Record& record : records) {
    engine::MemoryPreferenceStore found(record);
    CloudRecord carried = BuildCloudRecord(found);
    bool whole = carried == before || carried == cloud;
    table.Count(!whole, Worth(record) - Worth(Read(start)));
  }
  std::cout << "restore: kill points " << table.runs << ", torn " << table.torn << ", value off by "
            << table.free << " up, " << table.lost << " down, worst kill " << table.worst << "\n";
  EXPECT_EQ(table.torn, 0);
  EXPECT_EQ(records.back().at(std::string(keys::kDiamonds)), engine::PreferenceValue(50000));
}

}  // namespace
}  // namespace gatehold
