/*
 * Tests write through a SqlitePreferenceStore in a temporary folder, disturb the file or folder
 * behind it, and open a store again to see what was kept. Steps that kill the process, limit its
 * file size or give up root run in a forked child, whose exit code tells which check failed. Two
 * outcomes recur: an unusable file is moved aside and a fresh one started, or a file that cannot
 * be written leaves the changes alive for the session only. Captured log lines confirm that the
 * player's data did not change hands silently.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using gatehold::testing::TempFolder;

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file when the
  // function returns.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<fs::path> DamagedCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // The prefix also matches the -wal and -shm companions of a copy, so callers that want main
    // files must filter. Directory order is unspecified.
    if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// Runs `body` in a forked child; gives its exit code, or minus the signal that ended it.
int RunInChild(const std::function<int()>& body) {
  pid_t child = fork();
  // _exit skips the parent's inherited cleanup, so the child cannot delete the temporary folder or
  // run the rest of the tests. Objects local to the body are still destroyed when it returns
  // normally.
  if (child == 0) _exit(body());
  int status = 0;
  // INT_MIN cannot be mistaken for an exit code, which is 0 to 255, or for a negated signal
  // number.
  if (child < 0 || waitpid(child, &status, 0) != child) return INT_MIN;
  // A child killed by SIGKILL, signal 9, gives -9; one that returns 11 gives 11.
  return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

class SqlitePreferenceStoreTest : public testing::Test {
 protected:
  // Nothing creates this folder here, so a plain Open has to make it.
  fs::path Folder() const { return folder_.path() / "data"; }
  fs::path File() const { return PreferenceFile(Folder()); }
  std::unique_ptr<SqlitePreferenceStore> Open() { return SqlitePreferenceStore::Open(File()); }

 private:
  TempFolder folder_;
};

TEST_F(SqlitePreferenceStoreTest, CreatesItsFolderAndKeepsTheFileInWalMode) {
  auto store = Open();
  store->SetInt("Diamonds", 5);
  ASSERT_TRUE(fs::exists(File()));

  // A second connection reads the mode while the store is still open. WAL mode is recorded in the
  // database file, so it shows up here without being set again.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open_v2(File().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(raw, sqlite3_close);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  // Finalized before the connection's owner goes out of scope, because sqlite3_close refuses to
  // close while a statement is open.
  sqlite3_finalize(statement);
}

// The process dies the moment a write returns, as when the player swipes the game away.
TEST_F(SqlitePreferenceStoreTest, WritesSurviveAKillRightAfterTheyReturn) {
  int first = RunInChild([&] {
    // Opened inside the child, since a SQLite connection must not be carried across a fork.
    auto store = Open();
    store->SetInt("Diamonds", 100);
    // SIGKILL cannot be caught, so the store's destructor never runs and nothing can be flushed
    // late.
    raise(SIGKILL);
    return 0;
  });
  ASSERT_EQ(first, -SIGKILL);
  EXPECT_EQ(Open()->GetInt("Diamonds"), 100);

  int second = RunInChild([&] {
    // This session starts from the file a killed one left behind, and it both overwrites a key and
    // adds new ones.
    auto store = Open();
    store->SetString("OdiCheck", "Open");
    store->SetInt("Diamonds", 250);
    store->SetInt("HeroChoosen", 1);
    store->SetString("cur_power", "odi_power");
    raise(SIGKILL);
    return 0;
  });
  ASSERT_EQ(second, -SIGKILL);
  auto store = Open();
  EXPECT_EQ(store->GetString("OdiCheck"), "Open");
  EXPECT_EQ(store->GetInt("Diamonds"), 250);
  EXPECT_EQ(store->GetInt("HeroChoosen"), 1);
  EXPECT_EQ(store->GetString("cur_power"), "odi_power");
}

// One way to spoil the file. It is given a path whose folder already exists, and it must leave a
// file there.
struct Damage {
  const char* name;
  std::function<void(const fs::path& file)> apply;
  // Lets GoogleTest print the case by name in its messages.
  friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

void WriteGarbage(const fs::path& file) {
  WriteFile(file, std::string(5000, '\x5a') + "not a database");
  // Appending with += extends the file name itself, giving prefs.sqlite3-wal; the / operator would
  // name an entry inside it.
  WriteFile(fs::path(file) += "-wal", "stray journal");
}

void CorruptTablePage(const fs::path& file) {
  {
    // The block closes the store before the file is read. Closing the last connection moves the
    // log's contents into the main file, so the pages edited below are the current ones.
    auto store = SqlitePreferenceStore::Open(file);
    for (int i = 0; i < 200; ++i) store->SetInt("key " + std::to_string(i), i);
  }
  std::string bytes = ReadFile(file);
  // Page 2 is the table's first page.
  ASSERT_GE(bytes.size(), 3u * 4096u);
  // Page 1, with the file header, stays intact: the file still looks like a database, and the
  // damage shows only when the table is read.
  bytes.replace(4096, 4096, std::string(4096, '\xff'));
  WriteFile(file, bytes);
}

void WriteForeignTable(const fs::path& file) {
  sqlite3* raw = nullptr;
  // This is a sound SQLite file with a table of the right name, but it has two columns where the
  // store's own table takes three values a row.
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  sqlite3_exec(raw, "CREATE TABLE preferences (key TEXT, value TEXT)", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
}

void WriteManyKeys(const fs::path& file) {
  auto store = SqlitePreferenceStore::Open(file);
  for (int i = 0; i < 200; ++i) store->SetInt("key " + std::to_string(i), i);
}

// Cut off halfway, as by a copy that did not finish.
void Truncate(const fs::path& file) {
  WriteManyKeys(file);
  // The header survives, but the file is now shorter than the pages it describes.
  fs::resize_file(file, fs::file_size(file) / 2);
}

// Bit rot in the header and in the table's first page.
void FlipBytes(const fs::path& file) {
  WriteManyKeys(file);
  std::string bytes = ReadFile(file);
  ASSERT_GE(bytes.size(), 2u * 4096u);
  // Offsets 18 and 19 lie in the header on page 1, and 4096 and 4100 are the first and fifth bytes
  // of page 2. XOR with a nonzero mask changes a byte whatever it held.
  for (size_t at : {size_t{18}, size_t{19}, size_t{4096}, size_t{4100}})
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
  WriteFile(file, bytes);
}

class DamagedPreferenceFile : public SqlitePreferenceStoreTest,
                              public testing::WithParamInterface<Damage> {};

// The last argument turns the case's name into the test's suffix, so names must be unique and
// limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    SqlitePreferenceStore, DamagedPreferenceFile,
    testing::Values(Damage{"Garbage", WriteGarbage}, Damage{"CorruptPage", CorruptTablePage},
                    Damage{"ForeignTable", WriteForeignTable}, Damage{"Truncated", Truncate},
                    Damage{"FlippedBytes", FlipBytes}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST_P(DamagedPreferenceFile, IsMovedAsideAndAFreshStoreStarts) {
  // The damage is written before a store has been opened, so the folder has to be made here.
  fs::create_directories(Folder());
  GetParam().apply(File());
  // Both facts are taken before Open, which moves the file and may create companions of its own.
  std::string damaged_bytes = ReadFile(File());
  bool had_wal = fs::exists(fs::path(File()) += "-wal");

  log::Capture capture;
  auto store = Open();
  // Three of the cases stored 7 under this key, so 0 shows that the fresh store starts empty
  // instead of salvaging part of the old file.
  EXPECT_EQ(store->GetInt("key 7"), 0);

  std::vector<fs::path> copies = DamagedCopies(Folder());
  std::vector<fs::path> aside;
  for (const fs::path& copy : copies) {
    if (!copy.string().ends_with("-wal") && !copy.string().ends_with("-shm")) aside.push_back(copy);
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(std::regex_match(aside[0].filename().string(),
                               std::regex(R"(prefs\.sqlite3\.damaged-\d{8}T\d{6}Z)")));
  // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
  EXPECT_TRUE(ReadFile(aside[0]) == damaged_bytes) << "the damaged file was changed";
  // Opening a WAL file may make an empty -wal beside it; one that was there must follow.
  if (had_wal) {
    EXPECT_TRUE(fs::exists(fs::path(aside[0]) += "-wal"));
  }

  std::vector<log::Line> errors;
  for (const log::Line& line : capture.Lines()) {
    if (line.level == log::Level::kError) errors.push_back(line);
  }
  ASSERT_EQ(errors.size(), 1u);
  // The trailing space matters: the moved file's name begins with this same path, and would match
  // without it.
  EXPECT_NE(errors[0].text.find(File().string() + " "), std::string::npos) << errors[0].text;
  EXPECT_NE(errors[0].text.find(aside[0].string()), std::string::npos) << errors[0].text;

  store->SetInt("Diamonds", 42);
  // Closes the store before the reopen, and the log is cleared next, so the last check sees only
  // what the second opening reports.
  store.reset();
  capture.Clear();
  EXPECT_EQ(Open()->GetInt("Diamonds"), 42);
  EXPECT_FALSE(capture.Contains(log::Level::kError, ""));
}

TEST_F(SqlitePreferenceStoreTest, AnEarlierDamagedCopyIsNeverOverwritten) {
  fs::create_directories(Folder());
  WriteFile(File(), std::string(5000, 'a'));
  // The returned store is destroyed at once, so the file is closed before it is overwritten below.
  Open();
  WriteFile(File(), std::string(5000, 'b'));
  // Both openings can fall within one second, the finest unit in a copy's name, so the second copy
  // needs a name that is still free.
  Open();
  std::vector<fs::path> copies = DamagedCopies(Folder());
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(ReadFile(copies[0]), ReadFile(copies[1]));
}

TEST_F(SqlitePreferenceStoreTest, FailedWriteLastsForTheSessionAndLeavesTheFileSound) {
  // Run in a child because the lowered limit would otherwise apply to the tests that follow.
  int result = RunInChild([&] {
    auto store = Open();
    store->SetInt("Diamonds", 50);
    // The disk fills up: no file of this process may grow past 64 KiB.
    signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    log::Capture capture;
    // One MiB is sixteen times the 64 KiB limit, so this value cannot fit.
    std::string large(1 << 20, 'x');
    store->SetString("Tutorial", large);
    if (!capture.Contains(log::Level::kError, "\"Tutorial\"")) return 11;
    // The refused value is still served from memory, and the earlier key is unharmed.
    if (store->GetString("Tutorial") != large) return 12;
    if (store->GetInt("Diamonds") != 50) return 13;
    return 0;
  });
  ASSERT_EQ(result, 0);

  log::Capture capture;
  auto store = Open();
  EXPECT_EQ(store->GetInt("Diamonds"), 50);
  // The new process sees only what reached the file: the large value is gone and the 50 is still
  // there.
  EXPECT_EQ(store->GetString("Tutorial"), "");
  EXPECT_FALSE(capture.Contains(log::Level::kError, ""));
  // A failed write must not be taken for a damaged file.
  EXPECT_TRUE(DamagedCopies(Folder()).empty());
}

// The disk is full: a purchase the file refuses still counts for the session, and the next step
// on the balance starts from the session's value, not from the older one in the file.
TEST_F(SqlitePreferenceStoreTest, AChangeTheFileRefusedIsWhatLaterStepsStartFrom) {
  int result = RunInChild([&] {
    auto store = Open();
    store->SetInt("Diamonds", 500);
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    log::Capture capture;
    std::string large(1 << 20, 'x');
    // The oversized string makes the file refuse the whole transaction, so the file keeps 500
    // while the session moves on to 500 - 400 = 100.
    store->Transact([&](PreferenceTransaction& record) {
      record.SetInt("Diamonds", record.GetInt("Diamonds") - 400);
      record.SetString("Tutorial", large);
      return true;
    });
    if (!capture.Contains(log::Level::kError, "it lasts only this session")) return 11;
    if (store->GetInt("Diamonds") != 100) return 12;
    // 100 + 300 = 400. Starting from the file's 500 would give 800 and hand the spent diamonds
    // back.
    if (store->AddInt("Diamonds", 300) != 400) return 13;
    if (store->GetString("Tutorial") != large) return 14;
    return 0;
  });
  EXPECT_EQ(result, 0);
}

// Permissions applied after a normal session. In the Folder case neither the file nor its
// directory can be written; in the File case new files may appear beside a record that cannot be
// changed.
struct ReadOnlyCase {
  const char* name;
  fs::perms folder;
  fs::perms file;
  friend void PrintTo(const ReadOnlyCase& read_only, std::ostream* out) { *out << read_only.name; }
};

class ReadOnlyPreferences : public SqlitePreferenceStoreTest,
                            public testing::WithParamInterface<ReadOnlyCase> {};

INSTANTIATE_TEST_SUITE_P(SqlitePreferenceStore, ReadOnlyPreferences,
                         testing::Values(ReadOnlyCase{"Folder", fs::perms(0555), fs::perms(0444)},
                                         ReadOnlyCase{"File", fs::perms(0777), fs::perms(0444)}),
                         [](const testing::TestParamInfo<ReadOnlyCase>& info) {
                           return info.param.name;
                         });

// The saved progress still shows; what changes lasts for the session.
TEST_P(ReadOnlyPreferences, ProgressStaysReadableAndChangesLastTheSession) {
  {
    auto store = Open();
    store->SetInt("Diamonds", 120);
    store->SetString("OdiCheck", "Open");
  }
  // The other user must be able to pass through the temporary folder to reach the data below it.
  fs::permissions(Folder().parent_path(), fs::perms(0755));
  fs::permissions(File(), GetParam().file);
  fs::permissions(Folder(), GetParam().folder);

  int result = RunInChild([&] {
    // Root writes anywhere; the player does not.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
    log::Capture capture;
    auto store = Open();
    if (store->GetInt("Diamonds") != 120) return 11;
    if (store->GetString("OdiCheck") != "Open") return 12;
    if (!capture.Contains(log::Level::kError, File().string())) return 13;
    // Held for this session only: the check after the child ends finds 120 in the file, not 130.
    store->SetInt("Diamonds", 130);
    if (store->GetInt("Diamonds") != 130) return 14;
    return 0;
  });
  ASSERT_EQ(result, 0);

  // Write access is restored so that the parent can open the record normally and the temporary
  // folder can be cleared.
  fs::permissions(Folder(), fs::perms::owner_all, fs::perm_options::add);
  fs::permissions(File(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(Open()->GetInt("Diamonds"), 120);
  EXPECT_TRUE(DamagedCopies(Folder()).empty());
}

TEST_F(SqlitePreferenceStoreTest, AFolderThatCannotExistLeavesASessionStore) {
  // A regular file takes the folder's name, so creating the folder must fail.
  WriteFile(Folder(), "a file where the folder should be");
  log::Capture capture;
  auto store = Open();
  store->SetInt("Diamonds", 7);
  store->SetString("Sound_State", "ON");
  EXPECT_EQ(store->GetInt("Diamonds"), 7);
  EXPECT_EQ(store->GetString("Sound_State"), "ON");
  EXPECT_TRUE(capture.Contains(log::Level::kError, Folder().string()));
  // The obstacle is left as it was; the store does not clear the way by deleting it.
  EXPECT_EQ(ReadFile(Folder()), "a file where the folder should be");
}

TEST_F(SqlitePreferenceStoreTest, AFolderRemovedWhileRunningIsWrittenAgain) {
  auto store = Open();
  store->SetInt("Diamonds", 10);
  store->SetString("Sound_State", "ON");
  // An open file outlives its directory entry, so the store's connection would go on writing to a
  // file that can no longer be opened by name.
  fs::remove_all(Folder());

  log::Capture capture;
  store->SetInt("Diamonds", 20);
  EXPECT_TRUE(capture.Contains(log::Level::kError, "vanished"));
  EXPECT_EQ(store->GetInt("Diamonds"), 20);
  store.reset();

  store = Open();
  EXPECT_EQ(store->GetInt("Diamonds"), 20);
  // This key was not set again after the removal, so finding it shows that the whole session was
  // written out, not just the key that changed.
  EXPECT_EQ(store->GetString("Sound_State"), "ON");
}

// Two battles end on one record, each banking 878 diamonds on the 1,000 both read at launch.
TEST_F(SqlitePreferenceStoreTest, BankAndBestScoreAreOneStepOnWhatIsStored) {
  Open()->SetInt("Diamonds", 1000);
  // Both stores load 1000 before either adds to it, so their loaded values go stale as soon as the
  // other one writes.
  auto first = Open();
  auto second = Open();
  EXPECT_EQ(first->AddInt("Diamonds", 878), 1878);
  // 1878 + 878 = 2756. Adding to the 1000 read at opening would give 1878 and lose the first
  // battle's diamonds.
  EXPECT_EQ(second->AddInt("Diamonds", 878), 2756);
  // RaiseInt returns the best score from before the call: 0 when there was none, then 500 for the
  // second store.
  EXPECT_EQ(first->RaiseInt("Max_Points", 500), 0);
  EXPECT_EQ(second->RaiseInt("Max_Points", 300), 500) << "the lower score does not replace it";
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("Diamonds"), 2756);
  EXPECT_EQ(reopened->GetInt("Max_Points"), 500);
}

// Another program stored a balance wider than 32 bits: loading, a step on the balance and a
// transaction all read it as the nearer limit, never as its low 32 bits.
TEST_F(SqlitePreferenceStoreTest, AValueWiderThan32BitsReadsAsTheLimitEverywhere) {
  // Creates the table and the row that the UPDATE below needs.
  Open()->SetInt("Max_Points", 1);
  auto widen = [&](long long diamonds, long long best) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &raw), SQLITE_OK);
    std::string sql = fmt::format(
        "UPDATE preferences SET value = {} WHERE key = 'Max_Points'; INSERT OR REPLACE INTO "
        "preferences VALUES ('Diamonds', 'int', {})",
        best, diamonds);
    ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
  };
  // Opened before the values are widened, so the steps below must read the file to see them.
  auto store = Open();
  widen(4294967396LL, -4294967296LL);  // 2^32 + 100 and -2^32 while the game runs
  log::Capture capture;
  // The low 32 bits of 2^32 + 100 are 100, which would give 110. The value is read as INT_MAX
  // instead, and adding 10 stays at that limit without wrapping.
  EXPECT_EQ(store->AddInt("Diamonds", 10), INT_MAX);
  // The old value reads as INT_MIN, where its low 32 bits would be 0. Since 5 is higher, it
  // becomes the new best.
  EXPECT_EQ(store->RaiseInt("Max_Points", 5), INT_MIN);
  EXPECT_EQ(store->GetInt("Max_Points"), 5);
  EXPECT_TRUE(capture.Contains(log::Level::kWarning, "\"Diamonds\" holds 4294967396"));

  // Puts the wide balance back, so the transaction meets it for itself.
  widen(4294967396LL, 3);
  store->Transact([](PreferenceTransaction& record) {
    EXPECT_EQ(record.GetInt("Diamonds"), INT_MAX);
    return true;
  });
  store.reset();
  EXPECT_EQ(Open()->GetInt("Diamonds"), INT_MAX) << "loading reads it the same way";
}

// A FIFO, a folder or a socket where the record should be: kept aside, and a fresh record plays.
TEST_F(SqlitePreferenceStoreTest, ASpecialFileInPlaceOfTheRecordIsKeptAsideWithoutHanging) {
  for (const char* kind : {"fifo", "folder"}) {
    fs::create_directories(Folder());
    if (std::string(kind) == "fifo") {
      ASSERT_EQ(mkfifo(File().c_str(), 0644), 0);
    } else {
      fs::create_directories(File());
    }
    // Opening a FIFO can block until another process opens its other end. In a child, the alarm's
    // default action ends only that process, and the parent sees a negative result.
    int result = RunInChild([&] {
      alarm(10);  // a hang ends the child, and the test fails instead of waiting for ever
      log::Capture capture;
      auto store = Open();
      store->SetInt("Diamonds", 5);
      if (!capture.Contains(log::Level::kError, "not a regular file")) return 11;
      // A second store opened on the path reads the 5 back, so the fresh record is a real file and
      // not just memory.
      return Open()->GetInt("Diamonds") == 5 ? 0 : 12;
    });
    EXPECT_EQ(result, 0) << kind;
    EXPECT_EQ(DamagedCopies(Folder()).size(), 1u) << kind;
    // Clears the set-aside copy too; otherwise the next round would count two.
    fs::remove_all(Folder());
  }
}

// The last session was killed with its writes still in the log; now the folder is read-only.
TEST_F(SqlitePreferenceStoreTest, AReadOnlyFolderWithALeftoverLogServesTheLoggedValues) {
  int killed = RunInChild([&] {
    auto store = Open();
    store->SetInt("Diamonds", 120);
    store->SetInt("Diamonds", 480);
    raise(SIGKILL);
    return 0;
  });
  ASSERT_EQ(killed, -SIGKILL);
  // Confirms the premise: the kill left writes in the log.
  ASSERT_GT(fs::file_size(fs::path(File()) += "-wal"), 0u);
  // Without its index (as after a copy to another machine) SQLite cannot replay the log here.
  fs::remove(fs::path(File()) += "-shm");
  fs::permissions(Folder().parent_path(), fs::perms(0755));
  fs::permissions(Folder(), fs::perms(0555));
  int result = RunInChild([&] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
    log::Capture capture;
    auto store = Open();
    if (!capture.Contains(log::Level::kWarning, "write-ahead log")) return 11;
    // 480 is the later of the two logged writes; 120 or 0 would mean that part or all of the log
    // was ignored.
    return store->GetInt("Diamonds") == 480 ? 0 : 12;
  });
  EXPECT_EQ(result, 0);
}

// Another program puts an older record in place of the file while the game runs.
TEST_F(SqlitePreferenceStoreTest, AFileReplacedWhileRunningKeepsWhatTheSessionHolds) {
  fs::path older = Folder() / "older.sqlite3";
  {
    // Closed before the rename, so its values are in the main file and travel with it.
    auto old_store = SqlitePreferenceStore::Open(older);
    old_store->SetInt("Diamonds", 5);
    old_store->SetString("Tutorial", "was_showed");
  }
  auto store = Open();
  store->SetInt("Diamonds", 300);
  store->SetInt("Max_Points", 90);
  // The name now leads to the older record, while the open store still holds the file that was
  // replaced.
  fs::rename(older, File());
  log::Capture capture;
  store->SetInt("HeroChoosen", 2);
  // 300 + 10 = 310. Starting from the replacement's 5 would give 15.
  EXPECT_EQ(store->AddInt("Diamonds", 10), 310);
  store.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("Diamonds"), 310);
  // Written before the swap and not touched since, so the session's values must have been carried
  // into the new file.
  EXPECT_EQ(reopened->GetInt("Max_Points"), 90);
  EXPECT_EQ(reopened->GetInt("HeroChoosen"), 2);
  EXPECT_EQ(reopened->GetString("Tutorial"), "was_showed") << "what the session never had stays";
  EXPECT_TRUE(capture.Contains(log::Level::kError, File().string()));
}

// Another program wrote the file: a 64-bit balance, text in an integer key, a number in a string.
TEST_F(SqlitePreferenceStoreTest, ValuesOfTheWrongKindAreClampedOrIgnoredWithALine) {
  // Makes the table and one good row, which the bad rows beside it must not spoil.
  Open()->SetInt("Max_Points", 40);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &raw), SQLITE_OK);
  // SQLite keeps a value of another type in an ordinary column, so these rows go in even though
  // their kind does not match.
  sqlite3_exec(raw,
               "INSERT INTO preferences VALUES ('Diamonds', 'int', 9999999999), "
               "('HeroChoosen', 'int', 'three'), ('Sound_State', 'string', 42), "
               "('olaf_power', 'int', 2.5), ('Tutorial', 'string', 'was_showed')",
               nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  log::Capture capture;
  auto store = Open();
  // Only this one has the right kind and is merely too large, so it is clamped. Text or 2.5 under
  // an integer key is not converted or rounded; it reads as if the key were absent.
  EXPECT_EQ(store->GetInt("Diamonds"), INT_MAX);
  EXPECT_EQ(store->GetInt("HeroChoosen"), 0);
  EXPECT_EQ(store->GetString("Sound_State"), "");
  EXPECT_EQ(store->GetInt("olaf_power"), 0);
  EXPECT_EQ(store->GetString("Tutorial"), "was_showed");
  EXPECT_EQ(store->GetInt("Max_Points"), 40);
  EXPECT_TRUE(capture.Contains(log::Level::kWarning, "\"Diamonds\" holds 9999999999"));
  for (const char* key : {"HeroChoosen", "Sound_State", "olaf_power"})
    EXPECT_TRUE(capture.Contains(log::Level::kWarning, fmt::format("\"{}\" holds a value", key)))
        << key;
}

}  // namespace
}  // namespace engine
