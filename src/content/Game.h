#pragma once

#include <functional>

namespace engine {
class Runtime;
}

namespace gatehold::content {

struct GameSettings {
  // The scene the program goes on to once the menu scene has started (0 stays in the menu).
  int start_scene = 0;
  // A bot plays the battle through the touch input.
  bool autoplay = false;
  // A castle health for every castle level instead of the run state's own table (benchmarks
  // keep the castle standing with it); 0 keeps the table.
  int castle_health = 0;
  // Tests that build whole scenes skip rendering the sound bank.
  bool render_sounds = true;
  // The game speed every battle starts at: 1, 2 or 3 updates per drawn frame.
  int speed = 1;
  // When set, the menu asks whether to resume the battle the last game left unfinished, and
  // answers through this (true: resume) instead of going on to the start scene.
  std::function<void(bool)> resume_question = nullptr;
};

// Registers the game's scenes and object templates with the runtime and loads the menu scene,
// where every launch begins.
void InstallGame(engine::Runtime& runtime, const GameSettings& settings);

}  // namespace gatehold::content
