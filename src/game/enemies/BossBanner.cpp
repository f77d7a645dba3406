#include "game/enemies/BossBanner.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace gatehold {

namespace {
constexpr const char* kObjectName = "BossBanner";
}  // namespace

BossBanner* BossBanner::Find(engine::Runtime& runtime) {
  engine::SceneObject* object = runtime.FindIncludingInactive(kObjectName);
  return object ? object->GetComponent<BossBanner>() : nullptr;
}

void BossBanner::OnCreated() {
  if (panel) panel->SetActive(false);
}

void BossBanner::Watch(const engine::SceneObject& boss, std::string_view kind,
                       std::function<Health()> health) {
  std::string title(kind);
  for (const Title& known : titles)
    if (known.kind == kind) title = known.name;
  // A boss launched again replaces its old entry.
  std::erase_if(watched_, [&boss](const Watched& entry) { return entry.boss.get() == &boss; });
  watched_.push_back({engine::HandleOf(boss), std::move(title), std::move(health)});
}

void BossBanner::OnFrame() {
  // A boss is on the field while it is active with health left; a launched one that has not
  // had its values yet (no maximum) waits.
  std::erase_if(watched_, [](const Watched& entry) {
    if (!entry.boss || !entry.boss->active() || !entry.health) return true;
    Health health = entry.health();
    return health.max > 0 && health.current <= 0;
  });
  const Watched* showing = nullptr;
  for (auto it = watched_.rbegin(); it != watched_.rend() && !showing; ++it)
    if (it->health().max > 0) showing = &*it;
  shown_ = showing ? showing->boss : engine::Handle<const engine::SceneObject>();
  if (panel && panel->active_self() != (showing != nullptr)) panel->SetActive(showing != nullptr);
  if (!showing) return;
  Health health = showing->health();
  if (name && name->text != showing->name) name->text = showing->name;
  if (health_bar)
    health_bar->set_value(std::clamp(static_cast<float>(health.current) / health.max, 0.0f, 1.0f));
}

}  // namespace gatehold
