#pragma once

namespace engine {
class Button;
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold {
class Time_Handler;
}

namespace gatehold::content {

struct ResultsObjects {
  engine::SceneObject* screen = nullptr;  // inactive until the run ends
  engine::Button* restart = nullptr;
  engine::Button* menu = nullptr;
};

// The results screen: diamonds, monsters, bosses, time, score and best score, and the ways on.
ResultsObjects BuildResults(engine::Runtime& runtime, Time_Handler& clock);

}  // namespace gatehold::content
