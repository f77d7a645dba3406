#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/StateHash.h"

namespace {

// Interface made apart from the game's state leaves its hash, and the ids of what the game
// makes after it, as they were without it.
TEST(InterfaceOnly, ObjectsMadeApartLeaveTheStateHashAndTheGamesIdsAsTheyWere) {
  auto build = [](engine::Runtime& runtime, bool with_interface) {
    engine::SceneObject& menu = runtime.CreateObject("Menu");
    engine::SceneObject* extra = nullptr;
    if (with_interface) {
      engine::Runtime::InterfaceOnly apart(runtime);
      extra = &runtime.CreateObject("Entry", &menu);
    }
    if (extra) runtime.CreateObject("Label", extra);  // a child made later, apart like its parent
    return runtime.CreateObject("Castle", &menu).id();
  };
  engine::Runtime plain, with;
  const auto plain_castle = build(plain, false);
  const auto castle = build(with, true);
  EXPECT_EQ(castle, plain_castle);
  EXPECT_EQ(engine::HashOf(with), engine::HashOf(plain));
  EXPECT_TRUE(with.Find("Label")->interface_only());
  EXPECT_FALSE(with.Find("Castle")->interface_only());
}

}  // namespace
