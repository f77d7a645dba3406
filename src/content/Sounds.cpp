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
  for (const ClipRecipe& recipe : SoundBank()) {
    if (render) {
      audio->AddClip(std::string(recipe.name), recipe.render());
    } else {
      engine::synth::Pcm silence;
      silence.samples.assign(441, 0.0f);
      audio->AddClip(std::string(recipe.name), std::move(silence));
    }
  }
}

}  // namespace gatehold::content
