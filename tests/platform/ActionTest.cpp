#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/Action.h"

namespace {

// A small plain capture is kept inside the action, anything else on the heap: both must call
// the same after the action has moved (as a component's list of operations grows).
TEST(Action, CallsWhatItCapturedWhereverItIsKeptAfterMoving) {
  int calls = 0;
  std::string name = "a name too long for any small buffer of a string";
  auto shared = std::make_shared<int>(5);
  engine::Action plain([&calls] { ++calls; });
  engine::Action owning(
      [name, shared, &calls] { calls += *shared + static_cast<int>(name.size()); });

  engine::Action plain_moved = std::move(plain);
  engine::Action owning_moved = std::move(owning);
  plain_moved();
  owning_moved();
  EXPECT_EQ(calls, 1 + 5 + static_cast<int>(name.size()));
  EXPECT_EQ(shared.use_count(), 2);  // one copy, held by the moved action

  engine::Action empty;
  EXPECT_FALSE(empty);
  empty();  // does nothing
  EXPECT_TRUE(plain_moved);
}

}  // namespace
