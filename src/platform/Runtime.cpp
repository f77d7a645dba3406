#include "platform/Runtime.h"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/Heap.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/ObjectTemplate.h"
#include "platform/Random.h"
#include "platform/ResourceCache.h"
#include "platform/RuntimeContext.h"
#include "platform/TaskScheduler.h"

namespace engine {

struct Runtime::Catalogue {
  std::map<int, SceneBuilder> scenes;
  std::map<std::string, ObjectTemplate, std::less<>> templates;
};

Runtime::Runtime(RuntimeOptions options)
    : options_(options),
      context_(std::make_unique<RuntimeContext>()),
      random_(std::make_unique<Random>(options.seed)),
      resources_(std::make_unique<ResourceCache>()),
      tasks_(std::make_unique<TaskScheduler>(clock_)),
      preferences_(std::make_unique<MemoryPreferenceStore>()),
      catalogue_(std::make_unique<Catalogue>()) {}

Runtime::~Runtime() {
  // Objects first (their components may still reach the systems), then the systems. What their
  // destructors make goes in the next round.
  while (!objects_.empty()) {
    for (auto& object : objects_) object->pending_removal_ = true;
    frame_hooks_.clear();
    physics_hooks_.clear();
    for (auto* list : {&gui_hooks_, &unstarted_}) list->clear();
    active_lists_.clear();
    std::vector<std::unique_ptr<SceneObject>> doomed;
    doomed.swap(objects_);
    DestroyAll(doomed);
  }
  systems_.clear();
}

void Runtime::SetPreferences(std::unique_ptr<PreferenceStore> store) {
  if (store) preferences_ = std::move(store);
}

// --- Objects -------------------------------------------------------------------------------

SceneObject& Runtime::CreateObject(std::string name, SceneObject* parent) {
  const bool interface_only = interface_only_ > 0 || (parent && parent->interface_only());
  objects_.push_back(std::make_unique<SceneObject>(
      *this, std::move(name), interface_only ? next_interface_id_++ : next_id_++));
  SceneObject& object = *objects_.back();
  object.interface_only_ = interface_only;
  if (parent) object.SetParent(parent, false);
  if (building()) {
    unborn_.push_back(&object);
  } else {
    object.Born();
  }
  return object;
}

size_t Runtime::BeginBuild() {
  ++build_depth_;
  return unborn_.size();
}

void Runtime::AbandonBuild(size_t first_made) {
  // Nothing half-built stays: this build's objects go at the end of the frame, and the hooks of
  // later objects are no longer held.
  --build_depth_;
  size_t made = unborn_.size() - std::min(first_made, unborn_.size());
  log::Error("A build failed; the {} objects it made are removed", made);
  for (size_t i = first_made; i < unborn_.size(); ++i) Remove(*unborn_[i]);
  unborn_.resize(std::min(first_made, unborn_.size()));
}

void Runtime::FinishBuild() {
  if (--build_depth_ > 0) return;
  // Bring the built objects to life in the order they were made. Their hooks may build more;
  // those are brought to life by their own build, so take this build's list out first.
  std::vector<SceneObject*> born;
  born.swap(unborn_);
  for (SceneObject* object : born) object->Born();
}

SceneObject& Runtime::Instantiate(const ObjectTemplate& build, std::string name,
                                  SceneObject* parent, Vec2 position) {
  SceneObject* made = nullptr;
  Build([&] {
    made = &CreateObject(std::move(name), parent);
    made->set_position(position);
    build(*made);
  });
  return *made;
}

void Runtime::RegisterTemplate(std::string path, ObjectTemplate build) {
  catalogue_->templates[std::move(path)] = std::move(build);
}

bool Runtime::HasTemplate(std::string_view path) const {
  return catalogue_->templates.count(path) > 0;
}

std::shared_ptr<const ObjectTemplate> Runtime::LoadTemplate(std::string_view path) {
  auto found = catalogue_->templates.find(path);
  if (found == catalogue_->templates.end()) {
    log::Error("No object template at resource path '{}'", path);
    return nullptr;
  }
  return resources_->Get<const ObjectTemplate>(
      path, [&] { return std::make_shared<const ObjectTemplate>(found->second); });
}

SceneObject* Runtime::MakeFromTemplate(std::string_view path, SceneObject* parent, Vec2 position) {
  std::shared_ptr<const ObjectTemplate> build = LoadTemplate(path);
  if (!build) return nullptr;
  std::string_view name = path.substr(path.find_last_of('/') + 1);
  return &Instantiate(*build, std::string(name), parent, position);
}

void Runtime::Remove(SceneObject& object) {
  if (object.removal_requested_) return;
  object.removal_requested_ = true;
  object.RefreshRemovalMark();
  object.RefreshActivity();
}

int Runtime::ReleaseUnreferencedResources() {
  return resources_->ReleaseUnreferenced();
}

void Runtime::SurviveSceneChanges(SceneObject& object) {
  object.root().survives_scene_change_ = true;
}

SceneObject* Runtime::Find(std::string_view name) const {
  for (const auto& object : objects_)
    if (object->active() && !object->pending_removal_ && object->name() == name)
      return object.get();
  return nullptr;
}

SceneObject* Runtime::FindIncludingInactive(std::string_view name) const {
  for (const auto& object : objects_)
    if (!object->pending_removal_ && object->name() == name) return object.get();
  return nullptr;
}

SceneObject* Runtime::FindWithTag(std::string_view tag) const {
  for (const auto& object : objects_)
    if (object->active() && !object->pending_removal_ && object->tag() == tag) return object.get();
  return nullptr;
}

std::vector<SceneObject*> Runtime::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  for (const auto& object : objects_)
    if (object->active() && !object->pending_removal_ && object->tag() == tag)
      found.push_back(object.get());
  return found;
}

void Runtime::ComponentAdded(Component& component) {
  component.serial_ = ++components_added_;
  if (component.hooks_ & kFrameHook)
    frame_hooks_.push_back({&component, component.hook_calls_->frame});
  if (component.hooks_ & kPhysicsHook)
    physics_hooks_.push_back({&component, component.hook_calls_->physics});
  if (component.hooks_ & kGuiHook) gui_hooks_.push_back(&component);
  // Room in its lists for every component of the class made so far, so that activating pooled
  // ones later, on frames that make nothing, never grows a list.
  for (ActiveList& list : active_lists_)
    if (Is(component, list) && ++list.made > list.members.capacity())
      list.members.reserve(2 * list.made);
  SceneObject& object = component.object();
  SetComponentActive(component, object.active() && !object.pending_removal_);
  if (!component.active_) return;
  QueueFirstFrame(component);
  component.created_ = true;
  component.OnCreated();
  if (object.active() && !component.activated_) {
    component.activated_ = true;
    component.OnActivated();
  }
}

void Runtime::ObjectActivityChanged(SceneObject& object, bool now_active) {
  auto& components = object.components_;
  // A hook below may change the activity again; its own pass then sets the flags anew, and each
  // component hears deactivation only after an activation of its own, and the other way round.
  for (auto& component : components) {
    SetComponentActive(*component, now_active);
    if (now_active) QueueFirstFrame(*component);
  }
  // A component that a hook adds here has had its created and activated hooks from the adding.
  size_t count = components.size();
  for (size_t i = 0; i < count && i < components.size(); ++i) {
    Component& component = *components[i];
    if (now_active) {
      if (!object.active_in_scene_) return;  // a hook deactivated it again
      if (component.activated_) continue;
      if (!component.created_) {
        component.created_ = true;
        component.OnCreated();
        if (!object.active_in_scene_) return;
      }
      component.activated_ = true;
      component.OnActivated();
    } else {
      if (object.active_in_scene_) return;
      if (!component.activated_) continue;
      component.activated_ = false;
      tasks_->StopAll(component);
      component.OnDeactivated();
    }
  }
}

// The order of FindObjectsOfType: of the objects' making, then of adding on one object.
bool Runtime::FoundBefore(const Component* a, const Component* b) {
  unsigned long long a_object = a->object_->id(), b_object = b->object_->id();
  return a_object != b_object ? a_object < b_object : a->serial_ < b->serial_;
}

bool Runtime::Is(Component& component, const ActiveList& list) const {
  std::int32_t known = casts_.Known(component.class_id_, list.type);
  if (known == TypeCasts::kUnknown)
    known = casts_.Learn(component.class_id_, list.type, &component, list.cast(component));
  return known != TypeCasts::kNotA;
}

void Runtime::SetComponentActive(Component& component, bool active) {
  if (component.active_ == active) return;
  component.active_ = active;
  for (ActiveList& list : active_lists_) {
    if (!Is(component, list)) continue;
    auto place =
        std::lower_bound(list.members.begin(), list.members.end(), &component, FoundBefore);
    bool listed = place != list.members.end() && *place == &component;
    if (active && !listed) list.members.insert(place, &component);
    if (!active && listed) list.members.erase(place);
  }
}

const std::vector<Component*>& Runtime::ActiveOfType(TypeId type,
                                                     const void* (*cast)(Component&)) const {
  for (const ActiveList& list : active_lists_)
    if (list.type == type) return list.members;
  // The first search for the class walks every object; from now on the list is kept.
  ActiveList& list = active_lists_.emplace_back(ActiveList{type, cast, {}, 0});
  for (const auto& object : objects_) {
    for (const auto& component : object->components_) {
      if (!Is(*component, list)) continue;
      ++list.made;
      if (component->active_) list.members.push_back(component.get());
    }
  }
  list.members.reserve(2 * list.made);
  return list.members;
}

void Runtime::AddSystem(std::unique_ptr<RuntimeSystem> system, TypeId class_id) {
  systems_.push_back(std::move(system));
  system_classes_.push_back(class_id);
  found_systems_.clear();
}

void Runtime::RememberSystem(TypeId type, void* system) const {
  if (type >= found_systems_.size()) found_systems_.resize(type + 1);
  found_systems_[type] = {true, system};
}

// --- Scenes --------------------------------------------------------------------------------

void Runtime::RegisterScene(int index, SceneBuilder build) {
  catalogue_->scenes[index] = std::move(build);
}

void Runtime::LoadScene(int index) {
  if (!catalogue_->scenes.count(index)) {
    log::Error("No scene with index {}", index);
    return;
  }
  pending_scene_ = index;
}

SceneLoad& Runtime::LoadSceneInBackground(int index) {
  background_load_ = std::make_unique<SceneLoad>();
  background_load_->scene = index;
  if (!catalogue_->scenes.count(index))
    log::Error("No scene with index {} to load in the background", index);
  return *background_load_;
}

void Runtime::AdvanceBackgroundLoad() {
  if (!background_load_ || !catalogue_->scenes.count(background_load_->scene)) return;
  SceneLoad& load = *background_load_;
  int frames = std::max(options_.background_load_frames, 1);
  load.progress = std::min(1.0f, load.progress + 1.0f / static_cast<float>(frames));
  if (load.progress >= 1.0f && load.allow_switch) pending_scene_ = load.scene;
}

void Runtime::CarryOutSceneChange() {
  AdvanceBackgroundLoad();
  if (pending_scene_ < 0) return;
  int index = pending_scene_;
  pending_scene_ = -1;
  if (background_load_ && background_load_->scene == index) background_load_.reset();
  UnloadScene();
  current_scene_ = index;
  Build([&] { catalogue_->scenes.at(index)(*this); });
  ++scene_loads_;
}

void Runtime::UnloadScene() {
  // Deactivation hooks may make objects (which move the list) or remove others, so each round
  // walks a copy; what the hooks of one round made goes in the next. Nothing is destroyed before
  // the flush, so the copy's pointers hold.
  constexpr int kRounds = 16;
  std::vector<SceneObject*> leaving;
  for (int round = 0;; ++round) {
    leaving.clear();
    for (const auto& object : objects_)
      if (!object->parent_ && !object->survives_scene_change_ && !object->pending_removal_)
        leaving.push_back(object.get());
    if (leaving.empty()) break;
    if (round == kRounds) {
      log::Error("Unloading scene {}: hooks keep making objects; {} of them stay", current_scene_,
                 leaving.size());
      break;
    }
    for (SceneObject* object : leaving)
      if (!object->parent_ && !object->survives_scene_change_) Remove(*object);
  }
  FlushRemovals();
  tasks_->Collect();
  // What only the old scene used goes before the new one loads its own, so the two never
  // share the memory.
  resources_->ReleaseUnreferenced();
  // And its pages go back to the system, rather than stay with the process until a scene as
  // large comes.
  ReturnFreePagesToSystem();
  physics_accumulator_ = 0.0;
  for (const auto& system : systems_) system->SceneUnloaded();
}

// --- Frames --------------------------------------------------------------------------------

void Runtime::Frame(double real_seconds) {
  Update(real_seconds);
  Draw();
}

void Runtime::Update(double real_seconds) {
  ++frame_;
  clock_.Advance(real_seconds);
  tasks_->BeginFrame(frame_);

  for (const auto& system : systems_) system->PollInput();
  CarryOutSceneChange();
  RunFirstFrameHooks();
  RunPhysics();

  // Components added during this pass have their first frame next frame.
  size_t count = frame_hooks_.size();
  for (size_t i = 0; i < count; ++i) {
    HookEntry hook = frame_hooks_[i];
    if (hook.component->started_ && hook.component->active_) hook.call(*hook.component);
  }

  tasks_->ResumeFrameWaits();
  for (const auto& system : systems_) system->Animate(clock_.delta_time());
  tasks_->ResumeEndOfFrameWaits();

  FlushRemovals();
  tasks_->Collect();
  for (const auto& system : systems_) system->EndFrame();
}

void Runtime::Draw() {
  for (const auto& system : systems_) system->Draw();
}

// For a heap whose top is the component added first.
bool Runtime::AddedLater(const Component* a, const Component* b) {
  return a->serial_ > b->serial_;
}

void Runtime::QueueFirstFrame(Component& component) {
  if (component.started_ || component.first_frame_queued_) return;
  component.first_frame_queued_ = true;
  unstarted_.push_back(&component);
  std::push_heap(unstarted_.begin(), unstarted_.end(), AddedLater);
}

void Runtime::RunFirstFrameHooks() {
  // In order of adding. Components that the hooks add get theirs in this same pass; ones they
  // activate too, unless the pass has gone past their place: those wait for the next frame.
  // Ones inactive when their turn comes wait for their next activation.
  unsigned long long reached = 0;
  while (!unstarted_.empty()) {
    std::pop_heap(unstarted_.begin(), unstarted_.end(), AddedLater);
    Component* component = unstarted_.back();
    unstarted_.pop_back();
    if (component->serial_ < reached) {
      activated_behind_.push_back(component);
      continue;
    }
    reached = component->serial_;
    component->first_frame_queued_ = false;
    if (component->started_ || !component->active_) continue;
    component->started_ = true;
    component->OnFirstFrame();
  }
  for (Component* component : activated_behind_) {
    unstarted_.push_back(component);
    std::push_heap(unstarted_.begin(), unstarted_.end(), AddedLater);
  }
  activated_behind_.clear();
}

void Runtime::RunPhysics() {
  physics_accumulator_ += clock_.delta_time();
  constexpr double kTolerance = 1e-7;
  while (physics_accumulator_ + kTolerance >= kPhysicsStep) {
    physics_accumulator_ -= kPhysicsStep;
    size_t count = physics_hooks_.size();
    for (size_t i = 0; i < count; ++i) {
      HookEntry hook = physics_hooks_[i];
      if (hook.component->started_ && hook.component->active_) hook.call(*hook.component);
    }
    for (const auto& system : systems_) system->StepPhysics(kPhysicsStep);
  }
  physics_accumulator_ = std::max(physics_accumulator_, 0.0);
}

void Runtime::RunFrames(int count, double seconds_per_frame) {
  for (int i = 0; i < count; ++i) Frame(seconds_per_frame);
}

void Runtime::RunSeconds(double seconds, double seconds_per_frame) {
  int frames = static_cast<int>(seconds / seconds_per_frame + 0.5);
  RunFrames(frames, seconds_per_frame);
}

void Runtime::DispatchGui(Gui& gui) {
  size_t count = gui_hooks_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = gui_hooks_[i];
    if (component->started_ && component->active_) component->OnGui(gui);
  }
}

void Runtime::FlushRemovals() {
  if (!removals_pending_) return;
  removals_pending_ = false;
  // The hierarchy as it stands now decides: a child moved out of a removed tree stays, one made
  // under it goes. Each doomed tree leaves its live parent first.
  for (const auto& object : objects_) {
    SceneObject* parent = object->parent_;
    if (object->pending_removal_ && parent && !parent->pending_removal_) {
      std::erase(parent->children_, object.get());
      object->parent_ = nullptr;
    }
  }
  auto leaving = [](Component* component) { return component->object_->pending_removal_; };
  auto hook_leaving = [&](const HookEntry& hook) { return leaving(hook.component); };
  std::erase_if(frame_hooks_, hook_leaving);
  std::erase_if(physics_hooks_, hook_leaving);
  for (auto* list : {&gui_hooks_, &unstarted_}) std::erase_if(*list, leaving);
  std::make_heap(unstarted_.begin(), unstarted_.end(), AddedLater);
  for (ActiveList& list : active_lists_) std::erase_if(list.members, leaving);
  std::erase_if(unborn_, [](SceneObject* object) { return object->pending_removal_; });
  // Destroying components can mark more objects for removal; those wait for the next flush.
  std::vector<std::unique_ptr<SceneObject>> doomed;
  for (auto& object : objects_)
    if (object->pending_removal_) doomed.push_back(std::move(object));
  std::erase(objects_, nullptr);
  DestroyAll(doomed);
}

void Runtime::DestroyAll(std::vector<std::unique_ptr<SceneObject>>& doomed) {
  // They are destroyed one by one, so none may point at another by then.
  for (auto& object : doomed) {
    object->parent_ = nullptr;
    object->children_.clear();
  }
  doomed.clear();
}

}  // namespace engine
