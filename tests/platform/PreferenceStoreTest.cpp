/*
 * Runs one set of tests against both the in-memory and the SQLite preference store, then tests how
 * the folder for the record is chosen. In the shared tests a body writes through store(), calls
 * Reopen() and reads back, so one body states the same rules for either kind. The folder tests set
 * XDG_DATA_HOME and HOME to paths in a temporary folder before they ask for the data directory,
 * because the answer depends on those variables and on what can be created there.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using gatehold::testing::TempFolder;

// Both stores must answer alike: the game is tested against one and ships with the other. The file
// store is closed and opened again between writing and reading, so every value also crosses the
// disk.
enum class StoreKind { kMemory, kFile };

class PreferenceStoreContract : public testing::TestWithParam<StoreKind> {
 protected:
  // Each test starts with an open, empty store, since GoogleTest builds a new fixture for each
  // test and parameter.
  PreferenceStoreContract() { Reopen(); }

  void Reopen() {
    if (GetParam() == StoreKind::kMemory) {
      // The memory store is made once and then kept: it has no file to read back from, so a new
      // one would lose what the test wrote.
      if (!store_) store_ = std::make_unique<MemoryPreferenceStore>();
      return;
    }
    // The old store must go first. With the assignment alone, the second store would open the file
    // while the first still had it open.
    store_.reset();
    store_ = SqlitePreferenceStore::Open(PreferenceFile(folder_.path()));
  }

  PreferenceStore& store() { return *store_; }

 private:
  // Declared before store_, so it is destroyed after it: the store lets go of its file while the
  // folder object still exists.
  TempFolder folder_;
  std::unique_ptr<PreferenceStore> store_;
};

INSTANTIATE_TEST_SUITE_P(BothStores, PreferenceStoreContract,
                         testing::Values(StoreKind::kMemory, StoreKind::kFile),
                         [](const testing::TestParamInfo<StoreKind>& info) {
                           // The returned word ends the test's name, as in
                           // BothStores/PreferenceStoreContract.KeysMatchExactly/File.
                           return info.param == StoreKind::kMemory ? "Memory" : "File";
                         });

TEST_P(PreferenceStoreContract, AbsentKeysReadAsZeroAndEmpty) {
  EXPECT_EQ(store().GetInt("Diamonds"), 0);
  EXPECT_EQ(store().GetString("Sound_State"), "");
  EXPECT_EQ(store().GetInt(""), 0);
  EXPECT_EQ(store().GetString(""), "");
  // A fresh record gives level 0 through a current-statistic key that was never written.
  EXPECT_EQ(store().GetInt(store().GetString("cur_power")), 0);
}

TEST_P(PreferenceStoreContract, EmptyKeyStaysAbsentWhateverIsWritten) {
  // The capture has to exist before the writes, as the warning is expected from them and not from
  // the reads.
  log::Capture capture;
  store().SetInt("", 5);
  store().SetString("", "olaf_power");
  Reopen();
  EXPECT_EQ(store().GetInt(""), 0);
  EXPECT_EQ(store().GetString(""), "");
  EXPECT_TRUE(capture.Contains(log::Level::kWarning, "empty key"));
}

TEST_P(PreferenceStoreContract, IntegersRoundTrip) {
  const int values[] = {0, 1, -1, 6, 300, INT_MIN, INT_MAX};
  for (int value : values) store().SetInt("key " + std::to_string(value), value);
  store().SetInt("Diamonds", 100);
  // A second write to a key replaces the first, so 40 is read back and not 100.
  store().SetInt("Diamonds", 40);
  Reopen();
  for (int value : values) EXPECT_EQ(store().GetInt("key " + std::to_string(value)), value);
  EXPECT_EQ(store().GetInt("Diamonds"), 40);
}

TEST_P(PreferenceStoreContract, StringsRoundTripByteForByte) {
  // The quotes and the SQL text would break a statement that had values pasted into it. The length
  // 10 keeps the zero byte and the six letters after it; without it the string would end at "nul".
  const std::string values[] = {
      "",
      "Open",
      "it's \"quoted\" and `ticked`",
      "x'); DROP TABLE preferences; --",
      "Größe ✓ 勇者 🏰",
      std::string("nul\0inside", 10),
      std::string(100000, 'z'),
  };
  for (std::size_t i = 0; i < std::size(values); ++i) {
    store().SetString("text " + std::to_string(i), values[i]);
  }
  // Keys take the same text as values.
  store().SetString("'; DROP TABLE preferences; --", "still here");
  Reopen();
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(store().GetString("text " + std::to_string(i)), values[i]) << "value " << i;
  }
  EXPECT_EQ(store().GetString("'; DROP TABLE preferences; --"), "still here");
}

TEST_P(PreferenceStoreContract, KeysMatchExactly) {
  store().SetInt("Diamonds", 1);
  store().SetInt("diamonds", 2);
  store().SetInt("Diamonds ", 3);
  Reopen();
  EXPECT_EQ(store().GetInt("Diamonds"), 1);
  EXPECT_EQ(store().GetInt("diamonds"), 2);
  EXPECT_EQ(store().GetInt("Diamonds "), 3);
  // A key that is only the beginning of stored ones is still absent.
  EXPECT_EQ(store().GetInt("Diamond"), 0);
}

// The last write decides the type; a read of the other type sees the key as absent.
TEST_P(PreferenceStoreContract, WritingTheOtherTypeReplacesTheValue) {
  store().SetString("OdiCheck", "Open");
  store().SetInt("OdiCheck", 3);
  store().SetInt("Sound_State", 1);
  // The empty string is a real write: it displaces the 1, so GetInt falls back to 0. GetString
  // alone could not show this, as an absent key reads as empty too.
  store().SetString("Sound_State", "");
  Reopen();
  EXPECT_EQ(store().GetInt("OdiCheck"), 3);
  EXPECT_EQ(store().GetString("OdiCheck"), "");
  EXPECT_EQ(store().GetInt("Sound_State"), 0);
  EXPECT_EQ(store().GetString("Sound_State"), "");

  // Back from integer to text, this time over a value that has already been through a reopen.
  store().SetString("OdiCheck", "nope");
  Reopen();
  EXPECT_EQ(store().GetString("OdiCheck"), "nope");
  EXPECT_EQ(store().GetInt("OdiCheck"), 0);
}

// A transaction sees its own writes, keeps all of them or (when its body says no) none.
TEST_P(PreferenceStoreContract, ATransactionKeepsAllItsWritesOrNone) {
  store().SetInt("Diamonds", 500);
  // 500 - 400 leaves 100. The body returns true only if its own reads already see the new values,
  // so kept also proves that.
  bool kept = store().Transact([](PreferenceTransaction& record) {
    record.SetInt("Diamonds", record.GetInt("Diamonds") - 400);
    record.SetString("OdiCheck", "Open");
    record.SetInt("olaf_power", 1);
    record.SetString("olaf_power", "replaced");  // the last write decides, as outside
    return record.GetInt("Diamonds") == 100 && record.GetString("OdiCheck") == "Open";
  });
  EXPECT_TRUE(kept);
  // The body writes and then returns false. After the reopen Diamonds is still 100 and FionaCheck
  // is absent, so neither write got out.
  bool refused = store().Transact([](PreferenceTransaction& record) {
    record.SetInt("Diamonds", 0);
    record.SetString("FionaCheck", "Open");
    return false;
  });
  EXPECT_FALSE(refused);
  Reopen();
  EXPECT_EQ(store().GetInt("Diamonds"), 100);
  EXPECT_EQ(store().GetString("OdiCheck"), "Open");
  EXPECT_EQ(store().GetString("olaf_power"), "replaced");
  EXPECT_EQ(store().GetString("FionaCheck"), "");
}

TEST_P(PreferenceStoreContract, StepsOnAnIntegerSaturateAtTheLimits) {
  struct Case {
    int stored;
    int delta;
    int sum;
    bool warned;
  };
  // INT_MAX is 2147483647, so the first sum would pass it by 200 and stops there with a warning;
  // the third would fall 5 below INT_MIN. The last stays in range and must not warn.
  const Case cases[] = {{2147483547, 300, INT_MAX, true},
                        {INT_MAX, 1, INT_MAX, true},
                        {INT_MIN + 5, -10, INT_MIN, true},
                        {-5, 10, 5, false}};
  for (const Case& c : cases) {
    // A new capture for each case, so that a warning from an earlier one cannot satisfy or spoil
    // the check.
    log::Capture capture;
    store().SetInt("Diamonds", c.stored);
    EXPECT_EQ(store().AddInt("Diamonds", c.delta), c.sum) << c.stored << " + " << c.delta;
    EXPECT_EQ(capture.Contains(log::Level::kWarning, "instead of overflowing"), c.warned);
    Reopen();
    EXPECT_EQ(store().GetInt("Diamonds"), c.sum);
  }
  store().SetInt("Max_Points", 40);
  // RaiseInt returns the value held before the call: raising 40 to 41 answers 40, and only the
  // next read gives 41.
  EXPECT_EQ(store().RaiseInt("Max_Points", 40), 40);
  EXPECT_EQ(store().RaiseInt("Max_Points", 41), 40);
  EXPECT_EQ(store().GetInt("Max_Points"), 41);
}

TEST(MemoryPreferenceStore, PreloadsIntegersAndStrings) {
  MemoryPreferenceStore store{
      {"Diamonds", 300}, {"Sound_State", "ON"}, {"cur_power", "odi_power"}, {"odi_power", 4}};
  EXPECT_EQ(store.GetInt("Diamonds"), 300);
  EXPECT_EQ(store.GetString("Sound_State"), "ON");
  // The string under one key names another: cur_power gives odi_power, which holds 4.
  EXPECT_EQ(store.GetInt(store.GetString("cur_power")), 4);
  EXPECT_EQ(store.GetString("Diamonds"), "");
}

using gatehold::testing::ScopedEnvironment;

TEST(PreferenceDataDirectory, UsesThePerUserFolder) {
  TempFolder folder;
  ScopedEnvironment data_home("XDG_DATA_HOME", folder.path().string());
  fs::path directory = DefaultDataDirectory();
  EXPECT_EQ(directory, folder.path() / "Gatehold" / "Gatehold");
  // Asking for the directory also creates it; the test itself made only the temporary folder.
  EXPECT_TRUE(fs::is_directory(directory));
  EXPECT_EQ(PreferenceFile(directory), directory / "prefs.sqlite3");
}

// An XDG_DATA_HOME that is empty or relative counts as unset; as it stood, an empty one put the
// record in /Gatehold.
TEST(PreferenceDataDirectory, IgnoresAnXdgDataHomeThatIsNotAnAbsolutePath) {
  TempFolder folder;
  // The fallback goes through HOME, so it is pointed into the temporary folder, away from the
  // user's own record.
  ScopedEnvironment home("HOME", (folder.path() / "home").string());
  const fs::path expected = folder.path() / "home" / ".local" / "share" / "Gatehold" / "Gatehold";
  for (const char* value : {"", "relative/data"}) {
    SCOPED_TRACE(value);
    // Each round must start without the folder, or the one made for the first value would fail the
    // "nothing made yet" check of the second.
    fs::remove_all(folder.path() / "home");
    ScopedEnvironment data_home("XDG_DATA_HOME", value);
    // This query only looks: it gives an empty path until DefaultDataDirectory has made the
    // folder.
    EXPECT_EQ(ExistingDefaultDataDirectory(), fs::path()) << "nothing made yet";
    EXPECT_EQ(DefaultDataDirectory(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_EQ(ExistingDefaultDataDirectory(), expected);
  }
  // The relative value must not have been used as a path from the current folder either.
  EXPECT_FALSE(fs::exists("relative"));
}

TEST(PreferenceDataDirectory, FallsBackToHomeAndThenTheCurrentFolder) {
  TempFolder folder;
  fs::path blocker = folder.path() / "blocker";
  std::ofstream(blocker) << "a file where a folder should be";
  // SDL cannot create its folder under a file.
  ScopedEnvironment data_home("XDG_DATA_HOME", (blocker / "data").string());
  {
    ScopedEnvironment home("HOME", (folder.path() / "home").string());
    log::Capture capture;
    fs::path directory = DefaultDataDirectory();
    // This fallback has one Gatehold level, where the usual path has two.
    EXPECT_EQ(directory, folder.path() / "home" / ".local" / "share" / "Gatehold");
    EXPECT_TRUE(fs::is_directory(directory));
    EXPECT_TRUE(capture.Contains(log::Level::kWarning, directory.string()));
  }
  {
    // Now HOME lies under the plain file as well, so neither place can be created and the current
    // folder is left.
    ScopedEnvironment home("HOME", (blocker / "home").string());
    log::Capture capture;
    EXPECT_EQ(DefaultDataDirectory(), fs::current_path());
    EXPECT_TRUE(capture.Contains(log::Level::kWarning, "current folder"));
  }
  {
    ScopedEnvironment home("HOME", std::nullopt);
    EXPECT_EQ(DefaultDataDirectory(), fs::current_path());
  }
}

}  // namespace
}  // namespace engine
