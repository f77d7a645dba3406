/*
 * Checks how an object pool makes, lends and takes back scene objects. Setup stores the template
 * and the rules, Make adds members, and Take lends the first one not active in the scene, growing
 * the pool if it may. Members are given back by deactivating them, with no call to the pool. A
 * table of steps covers the lending order; the other tests cover how members are made, a missing
 * template and a parent that is hidden or removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ObjectPool.h"
#include "platform/Runtime.h"

namespace {

using engine::ObjectPool;
using engine::Runtime;
using engine::SceneObject;

// One step of a pool's life: take one (and the index of the member it should lend, -1 for
// none), or give member `index` back by deactivating it.
struct Step {
  enum { kTake, kGiveBack } what;
  // For a take this is the expected result, for a give-back the input, which must name an existing
  // member.
  int index;
  size_t size_after;
};

struct Case {
  const char* name;
  // Members made before the first step. With growth 0 the pool keeps this size, and a take with
  // none free returns null.
  int made;
  int growth;
  std::vector<Step> steps;
};

constexpr auto kTake = Step::kTake;
constexpr auto kGiveBack = Step::kGiveBack;

// A refused take passes null, which matches no living member and so gives -1, the same value the
// steps use for none.
int IndexOf(const ObjectPool& pool, const SceneObject* member) {
  for (size_t i = 0; i < pool.size(); ++i)
    if (pool[i].get() == member) return static_cast<int>(i);
  return -1;
}

TEST(ObjectPool, LendsTheFirstFreeMemberInTheOrderOfMakingAndGrowsOrRefusesWhenNoneIs) {
  const Case cases[] = {
      {"takes in order, then refuses without growth",
       3,
       0,
       {{kTake, 0, 3}, {kTake, 1, 3}, {kTake, 2, 3}, {kTake, -1, 3}}},
      {"a member given back goes before every later one",
       3,
       3,
       {{kTake, 0, 3},
        {kTake, 1, 3},
        {kTake, 2, 3},
        {kGiveBack, 2, 3},
        {kGiveBack, 0, 3},
        {kTake, 0, 3},
        {kTake, 2, 3}}},
      {"exhausted, it grows by its growth and lends the first new one",
       2,
       3,
       {{kTake, 0, 2},
        {kTake, 1, 2},
        {kTake, 2, 5},
        {kTake, 3, 5},
        {kGiveBack, 1, 5},
        {kTake, 1, 5},
        {kTake, 4, 5},
        {kTake, 5, 8}}},
      {"an empty pool that may grow makes its first members on the first take",
       0,
       3,
       {{kTake, 0, 3}, {kTake, 1, 3}}},
  };
  // Each case gets its own runtime and pool, so indices start at 0 and no busy member carries
  // over. In the third case the pool goes from 2 to 5 on the third take. Member 1, given back, is
  // lent before the unused member 4, and the next take finds none free and grows to 8.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime runtime;
    SceneObject& holder = runtime.CreateObject("Holder");
    ObjectPool pool;
    pool.Setup(runtime, {.member = [](SceneObject&) {},
                         .name = "Member",
                         .numbered = false,
                         .parent = engine::HandleOf(holder),
                         .made_at = {},
                         .growth = c.growth,
                         .prepare = {}});
    pool.Make(c.made);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      if (step.what == kGiveBack) {
        // The pool is not told about this. It finds the member free by its inactive state at the
        // next take.
        pool.at(static_cast<size_t>(step.index))->SetActive(false);
      } else {
        SceneObject* lent = pool.Take();
        EXPECT_EQ(IndexOf(pool, lent), step.index);
        if (lent) {
          EXPECT_TRUE(lent->active()) << "lent out active";
        }
      }
      // Checked after give-backs as well as takes: a returned member keeps its place, so the size
      // never shrinks.
      EXPECT_EQ(pool.size(), step.size_after);
    }
  }
}

TEST(ObjectPool, MakesInactiveMembersUnderItsParentPreparedAndNamed) {
  Runtime runtime;
  SceneObject& holder = runtime.CreateObject("Holder");
  ObjectPool pool;
  // Adds one for each member that is active when prepared, so 2 means that both were.
  int prepared_active = 0;
  pool.Setup(runtime, {.member = [](SceneObject& root) { root.set_tag("Made"); },
                       .name = "Shot_",
                       .numbered = true,
                       .parent = engine::HandleOf(holder),
                       .made_at = {4.0f, -2.0f},
                       .growth = 0,
                       .prepare = [&](SceneObject& made) { prepared_active += made.active(); }});
  pool.Make(2);
  ASSERT_EQ(pool.size(), 2u);
  EXPECT_EQ(prepared_active, 2) << "prepared while still active, deactivated after";
  for (size_t i = 0; i < pool.size(); ++i) {
    const SceneObject& member = *pool[i];
    EXPECT_EQ(member.name(), "Shot_" + std::to_string(i));
    EXPECT_EQ(member.tag(), "Made");
    EXPECT_EQ(member.parent(), &holder);
    EXPECT_EQ(member.position(), (engine::Vec2{4.0f, -2.0f}));
    // Looks at the member's own flag, because active() would also be false under a hidden parent.
    EXPECT_FALSE(member.active_self());
  }
}

TEST(ObjectPool, WithoutATemplateItMakesAndLendsNothing) {
  Runtime runtime;
  ObjectPool pool;
  pool.Setup(runtime, {.member = {},
                       .name = "Member",
                       .numbered = false,
                       .parent = {},
                       .made_at = {},
                       .growth = 3,
                       .prepare = {}});
  // Neither the explicit call nor the growth of 3 can make a member without a template, so the
  // take below ends with null instead of looking for one.
  pool.Make(3);
  EXPECT_EQ(pool.Take(), nullptr);
  EXPECT_TRUE(pool.empty());
}

TEST(ObjectPool, MembersOfAHiddenParentCountAsFreeAndAGoneParentLeavesNewOnesOnTop) {
  Runtime runtime;
  SceneObject* holder = &runtime.CreateObject("Holder");
  ObjectPool pool;
  pool.Setup(runtime, {.member = [](SceneObject&) {},
                       .name = "Member",
                       .numbered = false,
                       .parent = engine::HandleOf(*holder),
                       .made_at = {},
                       .growth = 1,
                       .prepare = {}});
  pool.Make(1);
  ASSERT_EQ(pool.Take(), pool[0].get());
  // The lent member is not deactivated itself; hiding its parent is enough for the pool to count
  // it as free. A holder that is hidden while members are in use therefore offers them for lending
  // again.
  holder->SetActive(false);
  EXPECT_TRUE(ObjectPool::IsFree(*pool[0])) << "free means not active in the scene";
  EXPECT_EQ(pool.FirstFree(), pool[0].get());
  EXPECT_EQ(pool.FirstFree(0), nullptr) << "only the first `searched` are looked at";

  // The parent is shown again first, so that what follows depends on its removal alone.
  holder->SetActive(true);
  runtime.Remove(*holder);
  runtime.RunFrames(1);
  pool.Make(1);
  // The removed member's handle stays in the list as an empty entry. The size is therefore 2 with
  // one living member, and the new one has index 1. Code that walks the pool must check each
  // handle before using it.
  ASSERT_EQ(pool.size(), 2u);
  EXPECT_FALSE(pool[0]) << "the first went with its parent";
  EXPECT_EQ(pool[1]->parent(), nullptr);
  EXPECT_EQ(pool.Take(), pool[1].get()) << "a gone member is passed over";
}

}  // namespace
