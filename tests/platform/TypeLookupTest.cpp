#include <gtest/gtest.h>

#include <vector>

#include "platform/Runtime.h"
#include "platform/TypeCasts.h"

namespace {

using engine::Runtime;
using engine::SceneObject;

class Walker : public engine::Component {
 public:
  explicit Walker(int label = 0) : label(label) {}
  int label;
};
class Flyer : public Walker {
 public:
  using Walker::Walker;
};
class Rock : public engine::Component {};

// A second base before Component's, so that the component's Scored part lies at an offset.
class Scored {
 public:
  virtual ~Scored() = default;
  int score = 7;
};
class Target : public Scored, public engine::Component {};

class Counter : public engine::RuntimeSystem {};
class LoudCounter : public Counter {};

std::vector<int> Labels(Runtime& runtime) {
  std::vector<int> labels;
  for (const Walker* walker : runtime.FindObjectsOfType<Walker>()) labels.push_back(walker->label);
  return labels;
}

TEST(TypeLookup, ComponentsAnswerForTheirBasesAndOnlyThose) {
  Runtime runtime;
  SceneObject& object = runtime.CreateObject("Object");
  Rock& rock = object.AddComponent<Rock>();
  Flyer& flyer = object.AddComponent<Flyer>(3);
  Target& target = object.AddComponent<Target>();

  // Twice each: the first look-up learns the pair of classes, the second reads the table.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(object.GetComponent<Walker>(), &flyer);
    EXPECT_EQ(object.GetComponent<Flyer>(), &flyer);
    EXPECT_EQ(object.GetComponent<Rock>(), &rock);
    EXPECT_EQ(object.GetComponent<engine::Component>(), &rock);
    Scored* scored = object.GetComponent<Scored>();
    ASSERT_EQ(scored, static_cast<Scored*>(&target));
    EXPECT_EQ(scored->score, 7);
    EXPECT_EQ(rock.As<Walker>(), nullptr);
    EXPECT_EQ(static_cast<const engine::Component&>(flyer).As<Walker>(), &flyer);
  }
  std::vector<engine::Component*> all;
  object.GetComponents(all);
  EXPECT_EQ(all.size(), 3u);
}

TEST(TypeLookup, ActiveOfATypeComeInTheOrderOfMakingWhateverTheOrderOfActivation) {
  Runtime runtime;
  std::vector<SceneObject*> pool;
  for (int label = 1; label <= 4; ++label) {
    SceneObject& object = runtime.CreateObject("Pooled");
    if (label % 2) {
      object.AddComponent<Walker>(label);
    } else {
      object.AddComponent<Flyer>(label);
    }
    object.SetActive(false);
    pool.push_back(&object);
  }
  EXPECT_TRUE(Labels(runtime).empty());

  // Taken from the pool last first, as a pool that hands out its top would.
  for (int i = 3; i >= 0; --i) pool[static_cast<size_t>(i)]->SetActive(true);
  EXPECT_EQ(Labels(runtime), (std::vector<int>{1, 2, 3, 4}));

  pool[1]->SetActive(false);
  EXPECT_EQ(Labels(runtime), (std::vector<int>{1, 3, 4}));
  // A component added later to an object made earlier still comes in its object's place.
  pool[0]->AddComponent<Walker>(10);
  EXPECT_EQ(Labels(runtime), (std::vector<int>{1, 10, 3, 4}));
  EXPECT_EQ(runtime.FindObjectOfType<Walker>()->label, 1);

  // Hidden under a parent, and removed: gone at once, not at the end of the frame.
  SceneObject& parent = runtime.CreateObject("Parent");
  pool[2]->SetParent(&parent);
  parent.SetActive(false);
  runtime.Remove(*pool[3]);
  EXPECT_EQ(Labels(runtime), (std::vector<int>{1, 10}));
  runtime.RunFrames(1);
  parent.SetActive(true);
  EXPECT_EQ(Labels(runtime), (std::vector<int>{1, 10, 3}));

  // Inactive ones too, for the searches that ask for them.
  std::vector<Flyer*> flyers;
  runtime.FindObjectsOfType(flyers, /*include_inactive=*/true);
  ASSERT_EQ(flyers.size(), 1u);
  EXPECT_EQ(flyers[0]->label, 2);
  runtime.FindObjectsOfType(flyers);
  EXPECT_TRUE(flyers.empty());
}

TEST(TypeLookup, SystemsAreFoundByTheirClassAndItsBases) {
  Runtime runtime;
  EXPECT_EQ(runtime.FindSystem<Counter>(), nullptr);
  // The miss is remembered only until a system is added.
  auto& loud = runtime.AddSystem<LoudCounter>();
  EXPECT_EQ(runtime.FindSystem<Counter>(), &loud);
  EXPECT_EQ(runtime.FindSystem<LoudCounter>(), &loud);
  runtime.AddSystem<Counter>();
  EXPECT_EQ(runtime.FindSystem<Counter>(), &loud);  // the first added that is one
}

}  // namespace

// A program that asks about many more classes than a battle keeps every answer, offsets and
// misses alike.
TEST(TypeLookup, TheTableKeepsEveryAnswerOfManyClasses) {
  engine::TypeCasts casts;
  const char object[64] = {};
  constexpr engine::TypeId kClasses = 80;
  auto answer = [&](engine::TypeId concrete, engine::TypeId wanted) -> const char* {
    if ((concrete + wanted) % 3 == 0) return nullptr;
    return object + (concrete * 7 + wanted) % 64;
  };
  for (engine::TypeId concrete = 0; concrete < kClasses; ++concrete)
    for (engine::TypeId wanted = 0; wanted < kClasses; ++wanted)
      casts.Learn(concrete, wanted, object, answer(concrete, wanted));
  for (engine::TypeId concrete = 0; concrete < kClasses; ++concrete) {
    for (engine::TypeId wanted = 0; wanted < kClasses; ++wanted) {
      const char* cast = answer(concrete, wanted);
      EXPECT_EQ(casts.Known(concrete, wanted),
                cast ? static_cast<std::int32_t>(cast - object) : engine::TypeCasts::kNotA);
    }
  }
  EXPECT_EQ(casts.Known(kClasses, 0), engine::TypeCasts::kUnknown);
  EXPECT_EQ(casts.Known(0, kClasses + 40), engine::TypeCasts::kUnknown);
}
