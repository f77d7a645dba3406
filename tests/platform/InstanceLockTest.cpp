/*
 * Checks that a data folder has one holder at a time and that a folder which cannot be locked is
 * refused. Acquire returns an owning pointer, or null after logging an error, and destroying the
 * pointer frees the folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <vector>

#include "platform/InstanceLock.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(InstanceLock, ASecondHolderOfTheFolderIsRefusedUntilTheFirstLetsGo) {
  gatehold::testing::TempFolder folder;
  engine::log::Capture capture;
  auto first = engine::InstanceLock::Acquire(folder.path() / "data");
  ASSERT_NE(first, nullptr);
  // Both attempts come from the same process, so the lock has to refuse a second holder there too,
  // which plain POSIX record locks would not do.
  EXPECT_EQ(engine::InstanceLock::Acquire(folder.path() / "data"), nullptr);
  EXPECT_TRUE(capture.Contains(engine::log::Level::kError, "Another Gatehold is running"));
  EXPECT_NE(engine::InstanceLock::Acquire(folder.path() / "other"), nullptr);
  first.reset();
  EXPECT_NE(engine::InstanceLock::Acquire(folder.path() / "data"), nullptr);
}

// A folder that cannot be locked is refused like a held one: unguarded, two games would write
// over each other's progress.
TEST(InstanceLock, AFolderThatCannotBeLockedForAnyReasonIsRefused) {
  engine::log::SetConsoleEnabled(false);
  gatehold::testing::TempFolder folder;
  const fs::path data = folder.path() / "data";
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Case> cases = {
      {"the data folder is a file", [&] { std::ofstream(data) << "x"; }},
      {"the data folder is under a file", [&] { std::ofstream(folder.path() / "file") << "x"; }},
      {"the lock file is a folder", [&] { fs::create_directories(data / "gatehold.lock"); }},
      {"the lock file is a link",
       [&] {
         fs::create_directories(data);
         fs::create_symlink(folder.path() / "elsewhere", data / "gatehold.lock");
       }},
      {"the lock file is a pipe",
       [&] {
         fs::create_directories(data);
         // Nothing ever reads this pipe. An open for writing alone would block until a reader
         // came, so Acquire has to refuse without waiting for one.
         mkfifo((data / "gatehold.lock").c_str(), 0644);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left. Removing a link does not touch its target, so a file
    // created through it would survive for the final check.
    fs::remove_all(data);
    fs::remove_all(folder.path() / "file");
    c.make();
    engine::log::Capture capture;
    // The path is chosen by the ending of the case's label, so rewording that label would change
    // which folder is locked.
    const fs::path locked =
        std::string(c.what).ends_with("under a file") ? folder.path() / "file" / "data" : data;
    EXPECT_EQ(engine::InstanceLock::Acquire(locked), nullptr);
    EXPECT_TRUE(capture.Contains(engine::log::Level::kError, "Cannot lock the data folder"));
  }
  EXPECT_FALSE(fs::exists(folder.path() / "elsewhere")) << "the link was not followed";
}

}  // namespace
