#pragma once

#include <string>

namespace engine {
class Button;
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold {
class FirstMenuCanvas;
}

namespace gatehold::content::menu {

struct MainMenuScreen {
  engine::SceneObject* screen = nullptr;
  FirstMenuCanvas* canvas = nullptr;
  // The row of small round buttons at the upper left: room for six.
  engine::SceneObject* small_buttons = nullptr;
};

// The main menu: the title, Play (to the hero carousel), Shop (to the diamond screen) and the
// row of small buttons.
MainMenuScreen BuildMainMenu(engine::Runtime& runtime, engine::SceneObject& parent);

// The next place in the row of small buttons, an 88 x 88 box; whatever goes there is built
// under it. Six places fit the row at every aspect.
engine::SceneObject& AddSmallButtonPlace(engine::Runtime& runtime, MainMenuScreen& menu,
                                         std::string name);
// A small round button (the art's round 96 x 96 buttons) in the next place of the row.
engine::Button& AddSmallButton(engine::Runtime& runtime, MainMenuScreen& menu, std::string name,
                               std::string picture);

}  // namespace gatehold::content::menu
