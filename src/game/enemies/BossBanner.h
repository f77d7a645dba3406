#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace gatehold {

// The banner under the HUD while a boss is on the field: its name and a bar of the health it
// has left. A boss reports itself as it comes on; the banner follows it until it falls or
// leaves the field, then shows the next boss still standing, if any. It only reads the bosses,
// so it changes nothing in the battle.
class BossBanner : public engine::Component {
 public:
  struct Title {
    std::string kind;  // a boss's kind()
    std::string name;  // what the banner calls it
  };
  struct Health {
    int current = 0;
    int max = 0;
  };

  std::vector<Title> titles;                  // setting; a kind without one shows its kind
  engine::Handle<engine::SceneObject> panel;  // setting: shown while a boss lives
  engine::Handle<engine::Text> name;          // setting
  engine::Handle<engine::Slider> health_bar;  // setting: 0..1

  // The banner of the scene, or nullptr when it has none.
  static BossBanner* Find(engine::Runtime& runtime);

  // Reads what a boss has left from its component.
  using HealthOf = Health (*)(const engine::Component& source);

  // `boss` has come on; `health` reads what `source`, its component, has left while it stands.
  // Watching keeps no copies, so that a boss coming on does not reach the heap: the banner reads
  // the boss's kind and the titles in place.
  void Watch(const engine::SceneObject& boss, std::string_view kind,
             const engine::Component& source, HealthOf health);

  void OnCreated() override;
  void OnFrame() override;

  // The boss the banner shows, or nullptr.
  const engine::SceneObject* shown() const { return shown_.get(); }

 private:
  // Room for more bosses than are ever on the field at once (a boss and the witch's beast).
  static constexpr size_t kReservedWatches = 8;

  struct Watched {
    engine::Handle<const engine::SceneObject> boss;
    std::string_view name;  // a title's, or the boss's kind: read only while the boss stands
    engine::Handle<const engine::Component> source;
    HealthOf health = nullptr;
    Health Read() const { return source && health ? health(*source) : Health{}; }
  };

  std::vector<Watched> watched_;  // the latest last
  engine::Handle<const engine::SceneObject> shown_;
};

// Tells the scene's banner that `boss` (a component with `current_healt` and `max_health`) has
// come on.
template <typename Boss>
void ReportToBanner(Boss& boss) {
  BossBanner* banner = BossBanner::Find(boss.runtime());
  if (!banner) return;
  banner->Watch(boss.object(), boss.kind(), boss, [](const engine::Component& source) {
    const auto& self = static_cast<const Boss&>(source);
    return BossBanner::Health{self.current_healt, self.max_health};
  });
}

}  // namespace gatehold
