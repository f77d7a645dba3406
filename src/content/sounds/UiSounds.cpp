#include "content/sounds/UiSounds.h"

#include "content/sounds/Gestures.h"
#include "content/sounds/Instruments.h"
#include "content/sounds/Mastering.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Sequencer.h"

namespace gatehold::content {

namespace {

using namespace engine::synth;
using namespace gesture;

// A small glassy bell: the coin in the chime.
Pcm Bell(double base_hz, std::uint32_t seed) {
  return Modal(base_hz, {{1.0, 0.25, 1.0}, {2.0, 0.16, 0.45}, {3.0, 0.1, 0.3}, {4.2, 0.07, 0.2}},
               0.15, seed);
}

}  // namespace

// A short, soft tick: heard on every button, so it must never tire the ear.
Pcm UiClick() {
  Pcm pcm = Modal(1900.0, {{1.0, 0.012, 1.0}, {1.63, 0.008, 0.5}}, 0.3, 181);
  return Finish(pcm, loudness::kClick);
}

// A level bought: a coin's "ka-ching", two bells a fifth apart with a glint above.
Pcm Purchase() {
  Pcm pcm = NoiseBurst({.center_hz = 5000, .q = 1.5, .decay_seconds = 0.01, .seed = 182});
  MixAt(pcm, Bell(1318.5, 183), 0.0, 0.9f);
  MixAt(pcm, Bell(1975.5, 184), 0.09, 1.0f);
  MixAt(pcm, Crackle(0.35, 40.0, 8000.0, 185), 0.1, 0.5f);
  return Finish(pcm, loudness::kUi);
}

// Diamonds granted: a brass fanfare rising to a held major chord over a timpani hit.
Pcm Reward() {
  Sequencer sequencer(132.0);
  const int brass = sequencer.AddInstrument(instrument::Brass, 0.5f);
  const int timpani = sequencer.AddOneShot(instrument::Timpani, 0.6f);
  const int harp = sequencer.AddInstrument(instrument::Harp, 0.25f);
  sequencer.AddPhrase(brass, 0.0, "C5:.33 E5:.33 G5:.34 C6:2.5");
  sequencer.AddPhrase(brass, 1.0, "E4+G4+C5:2.5", 0.8f);
  sequencer.AddPhrase(timpani, 1.0, "C3:1");
  sequencer.AddPhrase(harp, 1.0, "C5:.17 E5 G5 C6 E6 G6");
  return Finish(sequencer.RenderOnce(), loudness::kFanfare);
}

}  // namespace gatehold::content
