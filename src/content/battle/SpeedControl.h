#pragma once

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold {
class BattleSpeed;
}

namespace gatehold::content {

// The game speed's round button in the HUD, left of the pause button; each press steps
// 1x, 2x, 3x, 0.5x and round again. The battle starts at `start_speed`.
BattleSpeed& BuildSpeedControl(engine::Runtime& runtime, engine::SceneObject& hud_canvas,
                               int start_speed);

}  // namespace gatehold::content
