#include <gtest/gtest.h>

#include "platform/InstanceLock.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace {

TEST(InstanceLock, ASecondHolderOfTheFolderIsRefusedUntilTheFirstLetsGo) {
  gatehold::testing::TempFolder folder;
  engine::log::Capture capture;
  auto first = engine::InstanceLock::Acquire(folder.path() / "data");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(engine::InstanceLock::Acquire(folder.path() / "data"), nullptr);
  EXPECT_TRUE(capture.Contains(engine::log::Level::kError, "Another Gatehold is running"));
  EXPECT_NE(engine::InstanceLock::Acquire(folder.path() / "other"), nullptr);
  first.reset();
  EXPECT_NE(engine::InstanceLock::Acquire(folder.path() / "data"), nullptr);
}

}  // namespace
