#pragma once

namespace engine {
class Runtime;
}

namespace gatehold::content {

struct GameSettings;

// Registers the battle's object templates (backgrounds) with the runtime.
void RegisterBattleTemplates(engine::Runtime& runtime);

// The battle scene (index 1): camera, background, castle, run state and clock, the interface,
// the damage numbers, the music, the waves of enemies, and the castle's fall.
void BuildBattleScene(engine::Runtime& runtime, const GameSettings& settings);

}  // namespace gatehold::content
