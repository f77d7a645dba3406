#pragma once

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold {
class UpgradeMenuCanvas;
}

namespace gatehold::content::menu {

// The upgrade menu: on the left the loaded hero with its weapon and Continue; on the right a
// board of the seven statistic rows (picture, name, six level squares with the marker on the
// highest, the next level's price and the buy button); Back at the upper left, the balance and
// Shop at the upper right. Starts hidden.
UpgradeMenuCanvas& BuildUpgradeMenu(engine::Runtime& runtime, engine::SceneObject& parent);

}  // namespace gatehold::content::menu
