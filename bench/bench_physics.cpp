// Physics, tweens and animation controllers: 1,000 circles falling on static boxes stepped by our
// components and by a bare Box2D world with the same bodies; 1,000 tweens and 1,000 animators
// advancing; and the heap allocations of a steady-state frame with all three.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Moves.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TweenSystem.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Vec2;

constexpr int kBoxes = 50;
constexpr int kCirclesPerBox = 20;
constexpr int kCircles = kBoxes * kCirclesPerBox;
constexpr float kRadius = 0.15f;
constexpr Vec2 kBoxSize{2.0f, 0.4f};
constexpr float kStep = engine::Runtime::kPhysicsStep;
// Each drop: the circles start again from the top and fall, bounce and settle for 3 seconds.
constexpr int kStepsPerDrop = 150;
constexpr int kTweens = 1000;
constexpr int kAnimators = 1000;
constexpr double kFrame = 1.0 / 60.0;

Vec2 BoxPosition(int box) {
  return {static_cast<float>(box) * 2.5f, 0.0f};
}

// Twenty circles in five staggered rows of four above each box.
Vec2 CircleStart(int circle) {
  int box = circle / kCirclesPerBox;
  int place = circle % kCirclesPerBox;
  int row = place / 4;
  float x = static_cast<float>(place % 4) * 0.4f - 0.6f + static_cast<float>(row % 2) * 0.1f;
  return BoxPosition(box) + Vec2{x, 1.0f + static_cast<float>(row) * 0.4f};
}

// --- The circles, through our components -------------------------------------------------------

struct OurCircles {
  engine::Runtime runtime;
  engine::PhysicsWorld& world = runtime.AddSystem<engine::PhysicsWorld>();
  std::vector<engine::RigidBody*> circles;

  OurCircles() {
    for (int box = 0; box < kBoxes; ++box) {
      engine::SceneObject& object = runtime.CreateObject("Box");
      object.set_position(BoxPosition(box));
      object.AddComponent<engine::BoxCollider>(kBoxSize);
    }
    for (int circle = 0; circle < kCircles; ++circle) {
      engine::SceneObject& object = runtime.CreateObject("Circle");
      object.set_position(CircleStart(circle));
      circles.push_back(&object.AddComponent<engine::RigidBody>());
      object.AddComponent<engine::CircleCollider>(kRadius);
    }
  }
  void Drop() {
    for (int circle = 0; circle < kCircles; ++circle) {
      engine::RigidBody& body = *circles[static_cast<size_t>(circle)];
      body.set_position(CircleStart(circle));
      body.set_rotation(0.0f);
      body.set_velocity({});
      body.set_angular_velocity(0.0f);
    }
  }
  // One frame of exactly one physics step: hooks, sync, world step, write-back, contacts.
  void Step() { runtime.Frame(kStep); }
};

// --- The same circles in a bare Box2D world ----------------------------------------------------

struct BareCircles {
  b2World world{b2Vec2(0.0f, -9.81f)};
  std::vector<b2Body*> circles;

  BareCircles() {
    // Corners in the order our box collider gives them, so both worlds hold the same polygon.
    Vec2 half = kBoxSize * 0.5f;
    b2Vec2 corners[4] = {
        {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    b2PolygonShape box;
    box.Set(corners, 4);
    for (int index = 0; index < kBoxes; ++index) {
      b2BodyDef definition;
      Vec2 at = BoxPosition(index);
      definition.position.Set(at.x, at.y);
      world.CreateBody(&definition)->CreateFixture(&box, 0.0f);
    }
    b2CircleShape disc;
    disc.m_radius = kRadius;
    b2FixtureDef fixture;
    fixture.shape = &disc;
    fixture.density = 1.0f / (b2_pi * kRadius * kRadius);  // 1 kg, as our bodies have
    fixture.friction = 0.2f;
    for (int circle = 0; circle < kCircles; ++circle) {
      b2BodyDef definition;
      definition.type = b2_dynamicBody;
      definition.angularDamping = 0.05f;
      Vec2 at = CircleStart(circle);
      definition.position.Set(at.x, at.y);
      b2Body* body = world.CreateBody(&definition);
      body->CreateFixture(&fixture);
      circles.push_back(body);
    }
  }
  void Drop() {
    for (int circle = 0; circle < kCircles; ++circle) {
      b2Body* body = circles[static_cast<size_t>(circle)];
      Vec2 at = CircleStart(circle);
      body->SetTransform(b2Vec2(at.x, at.y), 0.0f);
      body->SetLinearVelocity(b2Vec2_zero);
      body->SetAngularVelocity(0.0f);
      body->SetAwake(true);
    }
  }
  void Step() {
    world.Step(kStep, engine::PhysicsWorld::kVelocityIterations,
               engine::PhysicsWorld::kPositionIterations);
  }
};

// --- Tweens and animators ------------------------------------------------------------------

// Walks its object to and fro for ever, one tween at a time, as an enemy walk does.
class Pacer : public engine::Component {
 public:
  void OnCreated() override {
    tweens_ = runtime().FindSystem<engine::TweenSystem>();
    Walk();
  }

 private:
  void Walk() {
    outward_ = !outward_;
    float seconds = 0.5f + static_cast<float>(object().id() % 7) * 0.1f;
    tweens_->MoveX(object(), outward_ ? 3.0f : 0.0f, seconds, [this] { Walk(); });
  }
  engine::TweenSystem* tweens_ = nullptr;
  bool outward_ = false;
};

// Idles, and at each idle's middle asks for an attack whose blow lands at 0.3 s.
class Fighter : public engine::Component {
 public:
  int blows = 0;
  void OnCreated() override {
    RegisterOperation("Step",
                      [this] { object().GetComponent<engine::Animator>()->SetTrigger("Attack"); });
    RegisterOperation("DoDmg", [this] { ++blows; });
  }
};

void ShowBob(const engine::AnimationFrame& frame) {
  if (frame.object.children().empty()) return;
  engine::ApplyPose(*frame.object.children().front(),
                    engine::moves::Bob({}, frame.time, 0.05f, 0.5f));
}

void ShowSwing(const engine::AnimationFrame& frame) {
  if (frame.object.children().empty()) return;
  engine::ApplyPose(*frame.object.children().front(),
                    engine::moves::WindUpThrow({}, frame.normalized_time, 20.0f, -40.0f, 0.6f));
}

std::shared_ptr<const engine::AnimatorController> FighterController() {
  engine::AnimationLayer layer;
  layer.name = "Base";
  layer.states = {
      engine::AnimationState{.name = "Idle",
                             .length = 1.0f,
                             .loop = true,
                             .events = {{0.5f, "Step"}},
                             .show = ShowBob},
      engine::AnimationState{.name = "Attack",
                             .length = 0.5f,
                             .next = "Idle",
                             .events = {{0.3f, "DoDmg"}},
                             .show = ShowSwing},
  };
  layer.transitions = {{"Idle", "Attack", "Attack"}};
  return std::make_shared<const engine::AnimatorController>(
      std::vector<engine::AnimationLayer>{layer}, "Fighter");
}

void AddPacers(engine::Runtime& runtime, int count) {
  for (int i = 0; i < count; ++i) runtime.CreateObject("Walker").AddComponent<Pacer>();
}

void AddFighters(engine::Runtime& runtime, int count) {
  auto controller = FighterController();
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& fighter = runtime.CreateObject("Fighter");
    runtime.CreateObject("Visual", &fighter);
    fighter.AddComponent<Fighter>();
    fighter.AddComponent<engine::Animator>(controller);
  }
}

struct TweenScene {
  engine::Runtime runtime;
  TweenScene() {
    runtime.AddSystem<engine::TweenSystem>();
    AddPacers(runtime, kTweens);
    runtime.RunFrames(120);
  }
};

struct AnimatorScene {
  engine::Runtime runtime;
  AnimatorScene() {
    runtime.AddSystem<engine::AnimationSystem>(runtime);
    AddFighters(runtime, kAnimators);
    runtime.RunFrames(120);
  }
};

// --- Google Benchmark cases ----------------------------------------------------------------

template <typename Scene>
void StepThroughDrops(benchmark::State& state) {
  Scene scene;
  int steps = 0;
  for (auto _ : state) {
    if (steps++ % kStepsPerDrop == 0) {
      state.PauseTiming();
      scene.Drop();
      state.ResumeTiming();
    }
    scene.Step();
  }
}

void BM_PhysicsStepOurComponents(benchmark::State& state) {
  StepThroughDrops<OurCircles>(state);
}
void BM_PhysicsStepBareBox2D(benchmark::State& state) {
  StepThroughDrops<BareCircles>(state);
}
void BM_TweensFrame(benchmark::State& state) {
  TweenScene scene;
  for (auto _ : state) scene.runtime.Frame(kFrame);
}
void BM_AnimatorsFrame(benchmark::State& state) {
  AnimatorScene scene;
  for (auto _ : state) scene.runtime.Frame(kFrame);
}

BENCHMARK(BM_PhysicsStepOurComponents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepBareBox2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweensFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatorsFrame)->Unit(benchmark::kMicrosecond);

// --- The summary, timed by hand so that both sides share one run -----------------------------

template <typename Work>
double Nanoseconds(Work&& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  auto stop = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(stop - start).count();
}

template <typename Scene>
double DropNanoseconds(Scene& scene) {
  scene.Drop();
  return Nanoseconds([&] {
    for (int step = 0; step < kStepsPerDrop; ++step) scene.Step();
  });
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <typename Scene>
double FrameNanoseconds(Scene& scene, int frames) {
  return Nanoseconds([&] { scene.runtime.RunFrames(frames, kFrame); }) / frames;
}

constexpr int kFramesPerDrop = 180;
constexpr int kCountedDrops = 4;

// Steady battle-like frames with all three: circles dropped again every few seconds, tweens
// walking to and fro, animators idling and striking. Returns the allocations of
// kCountedDrops * kFramesPerDrop frames.
long long SteadyAllocations() {
  OurCircles scene;
  scene.runtime.AddSystem<engine::TweenSystem>();
  scene.runtime.AddSystem<engine::AnimationSystem>(scene.runtime);
  AddPacers(scene.runtime, kTweens);
  AddFighters(scene.runtime, kAnimators);
  auto run_drops = [&](int drops) {
    for (int drop = 0; drop < drops; ++drop) {
      scene.Drop();
      scene.runtime.RunFrames(kFramesPerDrop, kFrame);
    }
  };
  run_drops(2);  // warm: buffers and pools reach their size
  engine_bench::TraceAllocations(true);
  long long before = engine_bench::AllocationCount();
  run_drops(kCountedDrops);
  long long allocations = engine_bench::AllocationCount() - before;
  engine_bench::TraceAllocations(false);
  return allocations;
}

}  // namespace

int main(int argc, char** argv) {
  engine::log::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  {
    // The counter must see this program's allocations, or the figure below means nothing.
    long long before = engine_bench::AllocationCount();
    auto probe = std::make_unique<int>(1);
    benchmark::DoNotOptimize(probe.get());
    if (engine_bench::AllocationCount() == before)
      std::printf("warning: the allocation counter is not linked in\n");
  }

  // One runtime at a time: each scene lives in a block of its own.
  auto ours_scene = std::make_unique<OurCircles>();
  OurCircles& ours = *ours_scene;
  BareCircles bare;
  DropNanoseconds(ours);  // warm: contact buffers, broad-phase trees and caches
  DropNanoseconds(bare);
  // Interleave the two sides so that a noisy neighbour hits both alike, and take the median
  // drop of each so that one disturbed drop does not decide the figure.
  constexpr int kDrops = 11;
  std::vector<double> ours_drops;
  std::vector<double> bare_drops;
  std::vector<double> ratios;
  for (int drop = 0; drop < kDrops; ++drop) {
    ours_drops.push_back(DropNanoseconds(ours) / kStepsPerDrop);
    bare_drops.push_back(DropNanoseconds(bare) / kStepsPerDrop);
    ratios.push_back(ours_drops.back() / bare_drops.back());
  }
  double ours_ns = Median(ours_drops);
  double bare_ns = Median(bare_drops);
  double ratio = Median(ratios);

  ours_scene.reset();
  double tweens_ns = 0.0;
  double animators_ns = 0.0;
  {
    TweenScene tweens;
    tweens_ns = FrameNanoseconds(tweens, 600);
  }
  {
    AnimatorScene animators;
    animators_ns = FrameNanoseconds(animators, 600);
  }
  long long allocations = SteadyAllocations();

  std::printf("physics step, %d circles on %d boxes: ours %.1f us, bare Box2D %.1f us\n", kCircles,
              kBoxes, ours_ns / 1000.0, bare_ns / 1000.0);
  std::printf("%d tweens advancing: %.1f us per frame\n", kTweens, tweens_ns / 1000.0);
  std::printf("%d animators advancing: %.1f us per frame\n", kAnimators, animators_ns / 1000.0);
  std::printf("physics ratio vs bare Box2D: %.2f\n", ratio);
  bool steady = engine_bench::ReportSteadyAllocations("physics, tweens and animators", allocations,
                                                      kCountedDrops * kFramesPerDrop);
  benchmark::Shutdown();
  return steady ? 0 : 1;
}
