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
  watched_.reserve(kReservedWatches);
  // Room for the longest name, so that showing a boss does not reach the heap either.
  if (name) {
    size_t longest = name->text.size();
    for (const Title& known : titles)
      longest = std::max({longest, known.kind.size(), known.name.size()});
    name->text.reserve(longest);
  }
}

void BossBanner::Watch(const engine::SceneObject& boss, std::string_view kind,
                       const engine::Component& source, HealthOf health) {
  std::string_view title = kind;
  for (const Title& known : titles)
    if (known.kind == kind) title = known.name;
  // A boss launched again replaces its old entry.
  std::erase_if(watched_, [&boss](const Watched& entry) { return entry.boss.get() == &boss; });
  watched_.push_back({engine::HandleOf(boss), title, engine::HandleOf(source), health});
}

void BossBanner::OnFrame() {
  // A boss is on the field while it is active with health left; a launched one that has not
  // had its values yet (no maximum) waits.
  std::erase_if(watched_, [](const Watched& entry) {
    if (!entry.boss || !entry.boss->active() || !entry.source) return true;
    Health health = entry.Read();
    return health.max > 0 && health.current <= 0;
  });
  const Watched* showing = nullptr;
  for (auto it = watched_.rbegin(); it != watched_.rend() && !showing; ++it)
    if (it->Read().max > 0) showing = &*it;
  shown_ = showing ? showing->boss : engine::Handle<const engine::SceneObject>();
  if (panel && panel->active_self() != (showing != nullptr)) panel->SetActive(showing != nullptr);
  if (!showing) return;
  Health health = showing->Read();
  if (name && name->text != showing->name) name->text.assign(showing->name);
  if (health_bar)
    health_bar->set_value(std::clamp(static_cast<float>(health.current) / health.max, 0.0f, 1.0f));
}

}  // namespace gatehold
