#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/RuntimeSystem.h"
#include "platform/SceneObject.h"

namespace engine {

class Gui;
class ObjectTemplate;  // platform/ObjectTemplate.h, with SceneBuilder
class PreferenceStore;
class Random;
class ResourceCache;
class RuntimeContext;
class SceneBuilder;
class StateHasher;
class TaskScheduler;

struct RuntimeOptions {
  uint64_t seed = 1;
  // Frames that a background load takes to reach progress 1.0.
  int background_load_frames = 10;
};

// A load of a scene in the background. Progress reaches 1.0 and the load then waits, until
// allow_switch is set or the scene is loaded by LoadScene, which then switches at once.
struct SceneLoad {
  int scene = -1;
  float progress = 0.0f;
  bool allow_switch = false;
};

// The scene runtime: owns the objects of the current scene and the surviving ones, the clock,
// the random source, timed tasks, resources and the systems, and runs the frame.
//
// One frame is an update and then a draw. The update: input; a pending scene change;
// first-frame hooks; fixed physics steps (physics hooks, world step, contact hooks); each-frame
// hooks; timed waits and delayed calls; tweens and animations; end-of-frame waits and removal of
// the objects marked for it. The draw: world sprites by camera, the interface, the GUI pass, and
// the frame shown. Layout never waits for a draw, so a run that draws only now and then (headless,
// or several updates a shown frame at a higher game speed) plays exactly like one that draws
// every frame.
class Runtime {
 public:
  static constexpr float kPhysicsStep = 0.02f;

  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Random& random() { return *random_; }
  ResourceCache& resources() { return *resources_; }
  TaskScheduler& tasks() { return *tasks_; }
  unsigned long long frame_count() const { return frame_; }
  // The values that belong to this runtime alone (platform/RuntimeContext.h).
  RuntimeContext& context() { return *context_; }

  // The player record's store: in memory until the program gives it the store on disk.
  PreferenceStore& preferences() { return *preferences_; }
  void SetPreferences(std::unique_ptr<PreferenceStore> store);

  // --- Objects -----------------------------------------------------------------------------
  // Makes an empty active object. While a scene or template is being built its hooks wait for
  // the build to finish; otherwise components added later run their hooks at once.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // While one lives, the objects made (and their children, whenever made) are the interface's
  // alone: the game's state holds nothing of theirs, so the state hash skips them and their ids
  // are counted apart. Adding such objects leaves every battle and recording as it was.
  class InterfaceOnly {
   public:
    explicit InterfaceOnly(Runtime& runtime) : runtime_(runtime) { ++runtime_.interface_only_; }
    ~InterfaceOnly() { --runtime_.interface_only_; }
    InterfaceOnly(const InterfaceOnly&) = delete;
    InterfaceOnly& operator=(const InterfaceOnly&) = delete;

   private:
    Runtime& runtime_;
  };
  // Makes an object from a template, active, at a world position.
  SceneObject& Instantiate(const ObjectTemplate& build, std::string name,
                           SceneObject* parent = nullptr, Vec2 position = {});
  // Runs `build` with hooks held until it returns, then brings what it made to life. When it
  // throws, what it made is removed and the exception goes on.
  template <typename F>
  void Build(F&& build) {
    size_t first_made = BeginBuild();
    try {
      build();
    } catch (...) {
      AbandonBuild(first_made);
      throw;
    }
    FinishBuild();
  }

  void RegisterTemplate(std::string path, ObjectTemplate build);
  bool HasTemplate(std::string_view path) const;
  // Loads a template by resource path (cached until unreferenced); empty and an error line in
  // the log for an unknown path.
  std::shared_ptr<const ObjectTemplate> LoadTemplate(std::string_view path);
  // Makes an object from the template at `path`; nullptr (and an error line) when unknown.
  SceneObject* MakeFromTemplate(std::string_view path, SceneObject* parent = nullptr,
                                Vec2 position = {});

  // Marks the object and its children for removal at the end of the frame. Hooks stop at once.
  // The hierarchy at the end of the frame decides: a child moved to a live parent before then
  // stays, and one made under a removed object goes with it.
  void Remove(SceneObject& object);
  // Keeps the object (its root, really) through scene changes.
  void SurviveSceneChanges(SceneObject& object);

  // Finds among the objects active in the scene.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // Finds among all objects, inactive ones too.
  SceneObject* FindIncludingInactive(std::string_view name) const;

  // The first of FindObjectsOfType's.
  template <typename T>
  T* FindObjectOfType(bool include_inactive = false) const {
    if (include_inactive) {
      for (const auto& object : objects_) {
        if (object->pending_removal_) continue;
        if (T* found = object->GetComponent<T>()) return found;
      }
      return nullptr;
    }
    const std::vector<Component*>& active = ActiveOfType(TypeIdOf<T>(), &CastTo<T>);
    return active.empty() ? nullptr : active.front()->As<T>();
  }

  template <typename T>
  std::vector<T*> FindObjectsOfType(bool include_inactive = false) const {
    std::vector<T*> found;
    FindObjectsOfType(found, include_inactive);
    return found;
  }
  // The same into a list the caller keeps, which is emptied first: no allocation once it has
  // room. In the order of the objects' making, and of adding on one object. The active ones
  // of a class come from a list that the runtime keeps from the first such search on, as
  // components are activated and deactivated, so a search each frame walks no other object.
  template <typename T>
  void FindObjectsOfType(std::vector<T*>& found, bool include_inactive = false) const {
    found.clear();
    if (include_inactive) {
      for (const auto& object : objects_)
        if (!object->pending_removal_) object->GetComponents(found);
      return;
    }
    for (Component* component : ActiveOfType(TypeIdOf<T>(), &CastTo<T>))
      found.push_back(component->As<T>());
  }

  size_t object_count() const { return objects_.size(); }

  // --- Scenes ------------------------------------------------------------------------------
  void RegisterScene(int index, SceneBuilder build);
  // The change happens at the start of the next frame.
  void LoadScene(int index);
  // The load runs over the next frames; it switches once progress is 1.0 and the switch is
  // allowed. The returned record stays valid until the next background load.
  SceneLoad& LoadSceneInBackground(int index);
  const SceneLoad* background_load() const { return background_load_.get(); }
  int current_scene() const { return current_scene_; }
  // A scene replaces the current one at the next frame's start.
  bool scene_change_pending() const { return pending_scene_ >= 0; }
  // How many scenes were built so far: a new count means a new scene's objects.
  unsigned long long scene_loads() const { return scene_loads_; }
  // Releases cached resources that nothing uses any more.
  int ReleaseUnreferencedResources();

  // --- Frames ------------------------------------------------------------------------------
  // Update(real_seconds), then Draw().
  void Frame(double real_seconds);
  // Advances the game by one frame of `real_seconds` (scaled and capped by the clock) without
  // drawing it. Any number of updates may come between two draws.
  void Update(double real_seconds);
  // Draws the state that the last update left, and shows it. Changes nothing in the game.
  void Draw();
  void RunFrames(int count, double seconds_per_frame = 1.0 / 60.0);
  // Runs frames of `seconds_per_frame` until `seconds` of real time have passed.
  void RunSeconds(double seconds, double seconds_per_frame = 1.0 / 60.0);
  // Asks the program's loop to end after this frame.
  void Quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // Adds the state of the game to `hasher`: frame, clock, random source, tasks, every object's
  // activity and transform, the components' own values and the player record. Same input, same
  // hash; defined in StateHash.cpp.
  void HashState(StateHasher& hasher) const;

  // Calls the GUI hooks of active components; the drawing system calls it in its GUI pass.
  void DispatchGui(Gui& gui);

  // --- Systems -----------------------------------------------------------------------------
  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& system = *owned;
    AddSystem(std::move(owned), TypeIdOf<T>());
    return system;
  }

  // The first system that is a T; found once, then remembered until a system is added.
  template <typename T>
  T* FindSystem() const {
    TypeId wanted = TypeIdOf<T>();
    if (wanted < found_systems_.size() && found_systems_[wanted].known)
      return static_cast<T*>(found_systems_[wanted].system);
    T* found = nullptr;
    for (size_t i = 0; i < systems_.size() && !found; ++i)
      found = casts_.Cast<T>(systems_[i].get(), system_classes_[i]);
    RememberSystem(wanted, found);
    return found;
  }

 private:
  friend class SceneObject;
  friend class Component;

  // The active components of one class (and its subclasses), in the order of the objects'
  // making and of adding on one object.
  struct ActiveList {
    TypeId type;
    // The RTTI's cast, asked once for each class of component met; the table answers after.
    const void* (*cast)(Component&);
    std::vector<Component*> members;
    size_t made = 0;  // components of the class made so far, active or not
  };
  template <typename T>
  static const void* CastTo(Component& component) {
    return dynamic_cast<T*>(&component);
  }
  const std::vector<Component*>& ActiveOfType(TypeId type, const void* (*cast)(Component&)) const;
  static bool FoundBefore(const Component* a, const Component* b);
  bool Is(Component& component, const ActiveList& list) const;
  void SetComponentActive(Component& component, bool active);

  void AddSystem(std::unique_ptr<RuntimeSystem> system, TypeId class_id);
  void RememberSystem(TypeId type, void* system) const;

  bool building() const { return build_depth_ > 0; }
  size_t BeginBuild();
  void AbandonBuild(size_t first_made);
  void FinishBuild();
  void ComponentAdded(Component& component);
  void ObjectActivityChanged(SceneObject& object, bool now_active);
  void CarryOutSceneChange();
  void AdvanceBackgroundLoad();
  void UnloadScene();
  static bool AddedLater(const Component* a, const Component* b);
  void QueueFirstFrame(Component& component);
  void RunFirstFrameHooks();
  void RunPhysics();
  void FlushRemovals();
  static void DestroyAll(std::vector<std::unique_ptr<SceneObject>>& doomed);

  RuntimeOptions options_;
  std::unique_ptr<RuntimeContext> context_;  // first made, last gone: everything may reach it
  Clock clock_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<ResourceCache> resources_;
  std::unique_ptr<TaskScheduler> tasks_;
  std::unique_ptr<PreferenceStore> preferences_;
  TypeCasts casts_;
  std::vector<std::unique_ptr<RuntimeSystem>> systems_;
  std::vector<TypeId> system_classes_;  // the class each system was made as
  struct FoundSystem {
    bool known = false;
    void* system = nullptr;  // the T* of FindSystem<T>
  };
  mutable std::vector<FoundSystem> found_systems_;  // by the wanted class's id
  mutable std::vector<ActiveList> active_lists_;

  std::vector<std::unique_ptr<SceneObject>> objects_;  // in order of making
  // The components whose class has each per-frame hook, in order of adding; and the active
  // ones still to have a first frame, a heap by order of adding that activation fills (the
  // inactive pooled ones are not walked each frame).
  struct HookEntry {
    Component* component;
    HookCall call;
  };
  std::vector<HookEntry> frame_hooks_;
  std::vector<HookEntry> physics_hooks_;
  std::vector<Component*> gui_hooks_;
  std::vector<Component*> unstarted_;
  std::vector<Component*> activated_behind_;  // during a first-frame pass, behind its place
  unsigned long long components_added_ = 0;
  unsigned long long transform_changes_ = 0;  // hands out the objects' transform versions
  std::vector<SceneObject*> unborn_;
  bool removals_pending_ = false;
  int build_depth_ = 0;
  unsigned long long next_id_ = 1;
  int interface_only_ = 0;
  unsigned long long next_interface_id_ = 1ull << 48;  // far past the game's own ids

  struct Catalogue;  // the registered scenes and object templates
  std::unique_ptr<Catalogue> catalogue_;
  int current_scene_ = -1;
  int pending_scene_ = -1;
  unsigned long long scene_loads_ = 0;
  std::unique_ptr<SceneLoad> background_load_;

  double physics_accumulator_ = 0.0;
  unsigned long long frame_ = 0;
  bool quit_requested_ = false;
};

}  // namespace engine
