#include "content/sounds/BattleSounds.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/Gestures.h"
#include "content/sounds/Instruments.h"
#include "content/sounds/Mastering.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Noise.h"
#include "platform/audio/OnePoleLowPass.h"
#include "platform/audio/Sequencer.h"

namespace gatehold::content {

namespace {

using namespace engine::synth;
using namespace gesture;

}  // namespace

// The castle gate winds open: a low rumble, the hinges groaning, the chain rattling link by
// link, and the gate coming to rest with a thud.
Pcm GateOpen() {
  constexpr double kSeconds = 2.3;
  Noise ground(191);
  OnePoleLowPass deep(gesture::kRate, 350.0);
  Pcm pcm = Generate(kSeconds, [&](double t) {
    const double swell = SineOfTurns(0.5 * std::min(1.0, t / 1.9));
    return 3.0 * swell * deep.Process(ground.Brown());
  });
  MixAt(pcm,
        Creak({.seconds = 1.2,
               .rate_hz = Contour({{0.0, 35.0}, {0.6, 22.0}, {1.2, 30.0}}),
               .resonances_hz = {650.0, 1500.0},
               .q = 14.0,
               .seed = 192}),
        0.1, 0.5f);
  Noise links(193);
  for (double at = 0.2; at < 1.75; at += 1.0 / 11.0) {
    MixAt(pcm,
          Modal(links.Uniform(1300.0, 1700.0), {{1.0, 0.02, 1.0}, {2.7, 0.012, 0.5}}, 0.4,
                static_cast<std::uint32_t>(at * 1000.0)),
          at, static_cast<float>(links.Uniform(0.15, 0.3)));
  }
  MixAt(pcm,
        Thud({.from_hz = 80,
              .to_hz = 38,
              .glide_seconds = 0.1,
              .decay_seconds = 0.15,
              .click = 0.4,
              .seed = 194}),
        1.85, 1.0f);
  return Finish(pcm, loudness::kSting * 0.9);
}

// The castle falls: brass sinks through a minor line to a dark chord over a timpani roll.
Pcm CastleDefeat() {
  Sequencer sequencer(76.0);
  const int brass = sequencer.AddInstrument(instrument::Brass, 0.5f);
  const int strings = sequencer.AddInstrument(instrument::Strings, 0.25f);
  const int timpani = sequencer.AddOneShot(instrument::Timpani, 0.5f);
  sequencer.AddPhrase(brass, 0.0, "A4:.5 G4 F4 E4:1.5 D4:3");
  sequencer.AddPhrase(brass, 3.0, "F3+A3:3", 0.8f);
  sequencer.AddPhrase(strings, 0.0, "D3+A3:3 D3+F3+A3+D4:3");
  sequencer.AddPhrase(timpani, 2.0, "A2:.125? A2? A2? A2? A2 A2 A2 A2! D2:3!");
  return Finish(sequencer.RenderOnce(), loudness::kSting);
}

}  // namespace gatehold::content
