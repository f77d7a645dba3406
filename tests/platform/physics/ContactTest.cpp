/*
 * Drops and fires balls at boxes in a small physics scene and checks which contacts the objects
 * hear, on which side and how often. ContactScene builds its objects through Thing, which gives
 * them a Listener; during a step the world calls OnContact there, and the Listener keeps a Heard
 * record and then runs the test's reaction, if it has one. A test therefore sets its reactions
 * first, lets time run, and reads the records afterwards. The last scenes fire shots that cross
 * more than an enemy's width in one step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Contact.h"
#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace {

using engine::BoxCollider;
using engine::CircleCollider;
using engine::Collider;
using engine::Contact;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vec2;

// Name and tag are copied into strings, so a record can still be read after a reaction has removed
// the other object. The two collider pointers serve to be compared by address and are not
// followed.
struct Heard {
  std::string other;
  std::string tag;
  const engine::Component* own_collider;
  const engine::Component* other_collider;
  Vec2 normal;
  bool object_matches_body;  // the step's motion was written back before the hook
};

// Writes down every contact its object hears, then does what the test asks.
class Listener : public engine::Component {
 public:
  std::vector<Heard> heard;
  std::function<void(const Contact&)> reaction;

  void OnContact(const Contact& contact) override {
    const RigidBody* body = object().GetComponent<RigidBody>();
    // An object without a RigidBody component, such as one made by Block, has nothing to compare
    // and counts as matching.
    bool matches = !body || body->position() == object().position();
    // Recorded before the reaction runs, since the reaction may deactivate or remove the very
    // object the contact names.
    heard.push_back({contact.other->name(), std::string(contact.other_tag), contact.own_collider,
                     contact.other_collider, contact.normal, matches});
    if (reaction) reaction(contact);
  }
};

// `runtime` is declared before `world` because members are initialised in that order and the world
// is made by the runtime. It takes the world's default gravity, so balls fall along negative y.
struct ContactScene : ::testing::Test {
  engine::Runtime runtime;
  engine::PhysicsWorld& world = runtime.AddSystem<engine::PhysicsWorld>();

  SceneObject& Thing(const std::string& name, const std::string& tag, Vec2 position) {
    SceneObject& object = runtime.CreateObject(name);
    object.set_tag(tag);
    object.set_position(position);
    object.AddComponent<Listener>();
    return object;
  }
  // A static box with no body of its own: the collider makes one.
  SceneObject& Block(const std::string& name, const std::string& tag, Vec2 position,
                     Vec2 size = {10.0f, 1.0f}) {
    SceneObject& object = Thing(name, tag, position);
    object.AddComponent<BoxCollider>(size);
    return object;
  }
  // The collider is added before the body, so it stands alone for a moment and is taken over once
  // the RigidBody arrives.
  SceneObject& Ball(const std::string& name, const std::string& tag, Vec2 position) {
    SceneObject& object = Thing(name, tag, position);
    object.AddComponent<CircleCollider>(0.25f);
    object.AddComponent<RigidBody>();
    return object;
  }
  // The object must carry a Listener, as there is no check for null. The reference is to the live
  // list, so it also shows contacts heard later.
  static std::vector<Heard>& HeardBy(SceneObject& object) {
    return object.GetComponent<Listener>()->heard;
  }
  void Seconds(double seconds) { runtime.RunSeconds(seconds); }
};

// The floor is 1 high, so its top is at 0.5, and a ball of radius 0.25 rests with its centre at
// 0.75. It starts at 1.0 and has 0.25 to fall, about 0.23 seconds, which leaves most of the second
// for resting.
TEST_F(ContactScene, BothSidesHearABegunContactOnceAfterTheStep) {
  SceneObject& floor = Block("Floor", "Ground", {0.0f, 0.0f});
  SceneObject& ball = Ball("Ball", "Weapon", {0.0f, 1.0f});
  Seconds(1.0);

  ASSERT_EQ(HeardBy(ball).size(), 1u) << "resting on the floor begins no more contacts";
  const Heard& by_ball = HeardBy(ball)[0];
  EXPECT_EQ(by_ball.other, "Floor");
  EXPECT_EQ(by_ball.tag, "Ground");
  EXPECT_EQ(by_ball.own_collider, ball.GetComponent<Collider>());
  EXPECT_EQ(by_ball.other_collider, floor.GetComponent<Collider>());
  // The normal points from the hearer to the other side, so the two records of one contact carry
  // opposite signs: down for the ball, up for the floor.
  EXPECT_LT(by_ball.normal.y, -0.9f) << "from the ball towards the floor";
  EXPECT_TRUE(by_ball.object_matches_body);

  ASSERT_EQ(HeardBy(floor).size(), 1u);
  EXPECT_EQ(HeardBy(floor)[0].tag, "Weapon");
  EXPECT_EQ(HeardBy(floor)[0].other, "Ball");
  EXPECT_GT(HeardBy(floor)[0].normal.y, 0.9f);
  EXPECT_NEAR(ball.position().y, 0.75f, 0.02f);
}

// The flag is changed on a collider that is already in the world, once each way, so both changes
// must reach shapes that exist.
TEST_F(ContactScene, NonSolidColliderTakesPartInNoContactUntilSolidAgain) {
  SceneObject& floor = Block("Floor", "Ground", {0.0f, 0.0f});
  floor.GetComponent<Collider>()->set_solid(false);
  SceneObject& ball = Ball("Ball", "Weapon", {0.0f, 1.0f});
  Seconds(1.0);
  EXPECT_TRUE(HeardBy(ball).empty());
  EXPECT_TRUE(HeardBy(floor).empty());
  EXPECT_LT(ball.position().y, -1.0f) << "fell through";

  floor.GetComponent<Collider>()->set_solid(true);
  // By now the ball is far below the floor and falling fast. Without a new place and a cleared
  // velocity it would go on falling and no contact could begin.
  ball.GetComponent<RigidBody>()->set_position({0.0f, 1.0f});
  ball.GetComponent<RigidBody>()->set_velocity({});
  Seconds(1.0);
  EXPECT_EQ(HeardBy(ball).size(), 1u);
  EXPECT_EQ(HeardBy(floor).size(), 1u);
}

// A sensor reports the contact to both sides but gives no push, so the ball ends below the gate
// having been heard once on its way through.
TEST_F(ContactScene, SensorHearsButDoesNotStop) {
  SceneObject& gate = Block("Gate", "Finish", {0.0f, 0.0f});
  gate.GetComponent<Collider>()->set_sensor(true);
  SceneObject& ball = Ball("Ball", "Weapon", {0.0f, 1.0f});
  Seconds(1.0);
  EXPECT_EQ(HeardBy(gate).size(), 1u);
  EXPECT_EQ(HeardBy(ball).size(), 1u);
  EXPECT_LT(ball.position().y, -1.0f);
}

TEST_F(ContactScene, LayersDecideWhatTouchesWhat) {
  Block("Floor", "Ground", {0.0f, 0.0f});
  SceneObject& ghost = Ball("Ghost", "Weapon", {-2.0f, 1.0f});
  // Layer and mask both hold just 0x0002, which does not meet the floor's default layer. The
  // second ball keeps the defaults and lands, which shows that the floor itself works.
  ghost.GetComponent<Collider>()->set_layer(0x0002);
  ghost.GetComponent<Collider>()->set_mask(0x0002);
  SceneObject& ball = Ball("Ball", "Weapon", {2.0f, 1.0f});
  Seconds(1.0);
  EXPECT_TRUE(HeardBy(ghost).empty());
  EXPECT_LT(ghost.position().y, -1.0f);
  EXPECT_EQ(HeardBy(ball).size(), 1u);
  EXPECT_GT(ball.position().y, 0.5f);
}

// The two ways a hook can take an object out while contacts are still being handed out: switched
// off but kept, or removed from the runtime.
enum class TakeOut { kDeactivate, kRemove };

class HookTakesOutTheOther : public ContactScene, public ::testing::WithParamInterface<TakeOut> {};

TEST_P(HookTakesOutTheOther, SafelyAndTheOtherLeavesTheWorld) {
  SceneObject& enemy = Block("Enemy", "Enemy", {3.0f, 0.0f}, {1.0f, 2.0f});
  TakeOut how = GetParam();
  // `how` is captured by value and the rest by reference. The reaction runs inside the hook, so
  // the shot goes while its own contact is being delivered.
  enemy.GetComponent<Listener>()->reaction = [&, how](const Contact& contact) {
    if (contact.other_tag != "Weapon") return;
    if (how == TakeOut::kDeactivate) contact.other->SetActive(false);
    if (how == TakeOut::kRemove) runtime.Remove(*contact.other);
  };
  SceneObject& shot = Ball("Shot", "Weapon", {0.0f, 0.0f});
  auto* body = shot.GetComponent<RigidBody>();
  body->set_gravity_scale(0.0f);
  body->set_bullet(true);
  // With steps of 0.02 seconds this is 1.2 units a step, more than the enemy's width of 1.
  body->set_velocity({60.0f, 0.0f});  // more than a radius per step
  // Taken before time runs, because after a removal the reference `shot` and the pointer `body`
  // may no longer be used; the handle then tests false instead.
  engine::Handle<SceneObject> shot_handle = engine::HandleOf(shot);
  Seconds(0.5);

  EXPECT_EQ(HeardBy(enemy).size(), 1u);
  if (how == TakeOut::kDeactivate) {
    EXPECT_FALSE(shot.active());
    // `body` may still be followed here, since deactivating keeps the component and merely takes
    // its body out of the world.
    EXPECT_FALSE(body->in_world());
    EXPECT_LT(shot.position().x, 3.0f) << "stopped at the enemy, not through it";
  } else {
    EXPECT_FALSE(shot_handle);
    // The one body left is the static one behind the enemy's collider.
    EXPECT_EQ(world.body_count(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Contact, HookTakesOutTheOther,
                         ::testing::Values(TakeOut::kDeactivate, TakeOut::kRemove));

// Both balls start at the same height over a box reaching from -1 to 1, so they land in the same
// step. The first hook switches the enemy's collider off, and the second contact must then skip
// the enemy while still reaching its shot. With the box no longer solid, both shots fall through.
TEST_F(ContactScene, ColliderMadeNonSolidByAHookHearsNoMoreContactsOfThatStep) {
  SceneObject& enemy = Block("Enemy", "Enemy", {0.0f, 0.0f}, {2.0f, 1.0f});
  enemy.GetComponent<Listener>()->reaction = [&](const Contact&) {
    enemy.GetComponent<Collider>()->set_solid(false);  // it dies at the first hit
  };
  SceneObject& left = Ball("Left", "Weapon", {-0.5f, 1.0f});
  SceneObject& right = Ball("Right", "Weapon", {0.5f, 1.0f});
  Seconds(1.0);
  EXPECT_EQ(HeardBy(enemy).size(), 1u) << "both shots began touching in the same step";
  EXPECT_EQ(HeardBy(left).size() + HeardBy(right).size(), 2u) << "the shots still hear theirs";
  EXPECT_LT(left.position().y, -1.0f);
  EXPECT_LT(right.position().y, -1.0f);
}

// The part's place is (0, 2) plus (1, -0.5), so (1, 1.5). Boss has no collider, so the part's
// circle is all that can land, and the contact goes to the object that holds the collider, not to
// the one that holds the body.
TEST_F(ContactScene, ChildColliderBelongsToItsParentsBodyAndHearsItsOwnContacts) {
  Block("Floor", "Ground", {0.0f, 0.0f});
  SceneObject& boss = Thing("Boss", "Enemy", {0.0f, 2.0f});
  boss.AddComponent<RigidBody>();
  SceneObject& part = runtime.CreateObject("WeakPart", &boss);
  part.set_local_position({1.0f, -0.5f});
  part.AddComponent<Listener>();
  auto& part_collider = part.AddComponent<CircleCollider>(0.25f);
  EXPECT_EQ(part_collider.attached_body(), boss.GetComponent<RigidBody>());
  // One body for the floor and one for the boss; the part's collider adds none.
  EXPECT_EQ(world.body_count(), 2);
  Seconds(1.5);

  ASSERT_EQ(HeardBy(part).size(), 1u);
  EXPECT_EQ(HeardBy(part)[0].own_collider, &part_collider);
  EXPECT_EQ(HeardBy(part)[0].tag, "Ground");
  EXPECT_TRUE(HeardBy(boss).empty());
  EXPECT_GT(part.position().y, 0.7f) << "the part holds the boss up";
}

}  // namespace

namespace {

// A shot far faster than its own size per step against a thin enemy, which walks (kinematic)
// or is pushed about (dynamic, where the shot must be a bullet).
class FastShot : public ContactScene, public ::testing::WithParamInterface<engine::BodyType> {};

// Unstopped, the shot would stand at 0, 4 and 8 after successive steps, while the enemy fills just
// 4.95 to 5.05. No step would end in an overlap, so the hit has to be found along the path.
TEST_P(FastShot, DoesNotTunnelThroughAThinEnemy) {
  SceneObject& enemy = Thing("Enemy", "Enemy", {5.0f, 0.0f});
  enemy.AddComponent<RigidBody>(
      engine::RigidBodySettings{.type = GetParam(), .gravity_scale = 0.0f});
  enemy.AddComponent<BoxCollider>(Vec2{0.1f, 2.0f});
  SceneObject& shot = Ball("Shot", "Weapon", {0.0f, 0.0f});
  auto* body = shot.GetComponent<RigidBody>();
  body->set_gravity_scale(0.0f);
  body->set_bullet(true);
  body->set_velocity({200.0f, 0.0f});  // 4 units a step
  runtime.RunFrames(10, 0.02);
  EXPECT_EQ(HeardBy(enemy).size(), 1u);
  // Compared with where the enemy is now, not with its starting 5, since a dynamic enemy is pushed
  // along by the hit.
  EXPECT_LT(shot.position().x, enemy.position().x) << "still on the near side of the enemy";
}

INSTANTIATE_TEST_SUITE_P(Contact, FastShot,
                         ::testing::Values(engine::BodyType::kKinematic,
                                           engine::BodyType::kDynamic));

}  // namespace
