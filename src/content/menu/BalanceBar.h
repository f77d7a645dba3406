#pragma once

namespace engine {
class Button;
class Runtime;
class SceneObject;
class Text;
}  // namespace engine

namespace gatehold::content::menu {

// The balance at the upper right of a screen: a diamond, the number, and (without `no_shop`)
// a Shop button beside it.
struct BalanceBar {
  engine::Text* label = nullptr;
  engine::Button* shop = nullptr;
};
BalanceBar BuildBalanceBar(engine::Runtime& runtime, engine::SceneObject& screen,
                           bool no_shop = false);

}  // namespace gatehold::content::menu
