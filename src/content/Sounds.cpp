#include "content/Sounds.h"

#include "content/sounds/SoundBank.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioSystem.h"

namespace gatehold::content {

void RegisterSounds(engine::Runtime& runtime, bool render) {
  auto* audio = runtime.FindSystem<engine::AudioSystem>();
  if (!audio) {
    engine::log::Error("No audio system: the game's sounds are not registered");
    return;
  }
  if (!render) {
    for (const ClipRecipe& recipe : SoundBank()) {
      engine::synth::Pcm silence;
      silence.samples.assign(441, 0.0f);
      audio->AddClip(std::string(recipe.name), std::move(silence));
    }
    return;
  }
  // The music first: it starts with the scene and is heard longest; effects take a moment each.
  for (bool music : {true, false}) {
    for (const ClipRecipe& recipe : SoundBank())
      if (recipe.loops == music)
        audio->AddClip(std::string(recipe.name), engine::AudioClip::Render(recipe.render));
  }
}

}  // namespace gatehold::content
