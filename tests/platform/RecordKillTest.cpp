#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/LongForm.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Kills per run: a few in `make test`, GATEHOLD_KILLS=1000 in `make soak`.
int Kills() {
  return gatehold::testing::LongFormCount("GATEHOLD_KILLS", 12);
}

struct Acknowledged {
  int battles = 0;
  int diamonds = 0;
};

// One battle's writes, as the game makes them: the bank, a level, the best score, then a count
// of the battles. Each write is durable when it returns, so the count acknowledges the others.
[[noreturn]] void WriteBattlesForever(const fs::path& file, int acknowledge) {
  log::SetConsoleEnabled(false);
  auto store = SqlitePreferenceStore::Open(file);
  for (int battle = store->GetInt("Battles") + 1;; ++battle) {
    Acknowledged done{battle, store->AddInt("Diamonds", 7)};
    store->SetInt("olaf_power", battle % 7);
    store->RaiseInt("Max_Points", 3 * battle);
    store->SetInt("Battles", battle);
    if (write(acknowledge, &done, sizeof done) != sizeof done) _exit(1);
  }
}

TEST(RecordKill, EveryAcknowledgedWriteSurvivesASigkillAtARandomMoment) {
  log::SetConsoleEnabled(false);  // a line per open, a thousand times over in the long form
  gatehold::testing::TempFolder folder;
  fs::path file = PreferenceFile(folder.path() / "data");
  unsigned seed = std::random_device{}();
  std::mt19937 moments(seed);
  std::uniform_int_distribution<int> microseconds(0, 40000);
  Acknowledged acknowledged;
  int kills = Kills();
  for (int kill = 0; kill < kills; ++kill) {
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    pid_t child = fork();
    if (child == 0) {
      close(pipe_ends[0]);
      WriteBattlesForever(file, pipe_ends[1]);
    }
    close(pipe_ends[1]);
    // On a slow machine every kill may come before the first write is acknowledged; the last
    // one then waits for one, so that the run checks at least one acknowledged battle.
    if (kill == kills - 1 && acknowledged.battles == 0) {
      Acknowledged first;
      if (read(pipe_ends[0], &first, sizeof first) == sizeof first) acknowledged = first;
    }
    int wait = microseconds(moments);
    timespec pause{0, wait * 1000L};
    nanosleep(&pause, nullptr);
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    for (Acknowledged done; read(pipe_ends[0], &done, sizeof done) == sizeof done;)
      acknowledged = done;
    close(pipe_ends[0]);

    log::Capture capture;
    auto store = SqlitePreferenceStore::Open(file);
    int battles = store->GetInt("Battles");
    int diamonds = store->GetInt("Diamonds");
    std::string where = fmt::format("kill {} after {} us, seed {}", kill, wait, seed);
    // The battle under way at the kill may have got further than its acknowledgement.
    ASSERT_GE(battles, acknowledged.battles) << where;
    ASSERT_LE(battles, acknowledged.battles + 1) << where;
    ASSERT_GE(diamonds, acknowledged.diamonds) << where;
    ASSERT_LE(diamonds, acknowledged.diamonds + 7) << where;
    EXPECT_GE(store->GetInt("Max_Points"), 3 * battles) << where;
    int level = store->GetInt("olaf_power");
    EXPECT_TRUE(level == battles % 7 || level == (battles + 1) % 7) << level << ", " << where;
    EXPECT_FALSE(capture.Contains(log::Level::kError, "")) << where;
    acknowledged = {battles, diamonds};
  }
  EXPECT_GT(acknowledged.battles, 0) << "no battle was ever written";
  EXPECT_TRUE(fs::exists(file));
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace engine
