/*
 * Composes two loops as text: each bar is a short string of notes and lengths, which a Track
 * places on the beat grid of a Sequencer. A render function sets the tempo, registers the
 * instruments with their levels, writes the parts one after another and renders a fixed number of
 * beats. The tracks know nothing of each other, so the parts line up only because they are written
 * against the same bar count, with rests where a part waits. The result then goes through
 * FinishLoop for levelling.
 */
#include "content/sounds/Music.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "content/sounds/Instruments.h"
#include "content/sounds/Mastering.h"
#include "platform/Log.h"
#include "platform/audio/Sequencer.h"

namespace gatehold::content {

namespace {

using engine::synth::Pcm;
using engine::synth::Sequencer;

// The bar check in Track and the length of both loops rest on this value.
constexpr double kBeatsPerBar = 4.0;

// Writes a track bar by bar. A bar that does not add up to four beats would shift everything
// after it, so the miscount is logged where it happens.
class Track {
 public:
  // The sequencer is held by reference and the name as a view, so both must outlive the track. The
  // tracks below are temporaries that live for one chained statement; their notes go to the
  // sequencer.
  Track(Sequencer& sequencer, std::string_view name, int instrument, float velocity = 1.0f)
      : sequencer_(sequencer), name_(name), instrument_(instrument), velocity_(velocity) {}

  Track& Bars(std::initializer_list<std::string_view> bars) {
    for (std::string_view bar : bars) Bar(bar);
    return *this;
  }
  Track& Bar(std::string_view bar) {
    // The returned end is an absolute beat, so the bar's length is the difference: a full bar that
    // starts at beat 8 ends at 12.
    const double end = sequencer_.AddPhrase(instrument_, beat_, bar, velocity_);
    // The tolerance absorbs rounding, as a length such as .33 has no exact binary value.
    if (std::fabs(end - beat_ - kBeatsPerBar) > 1e-9) {
      engine::log::Error("Music track '{}' has a bar of {} beats at beat {}", name_, end - beat_,
                         beat_);
    }
    // Moves on by four beats and not to `end`, so a bar of three beats leaves a gap of one and the
    // next bar still starts on its barline.
    beat_ += kBeatsPerBar;
    return *this;
  }
  Track& Repeat(std::string_view bar, int times) {
    for (int i = 0; i < times; ++i) Bar(bar);
    return *this;
  }
  // Only the position moves. Silent bars at the end of a part need no call, because the loop's
  // length is given to RenderLoop separately.
  Track& Rest(int bars) {
    beat_ += kBeatsPerBar * bars;
    return *this;
  }

 private:
  Sequencer& sequencer_;
  std::string_view name_;
  int instrument_;
  float velocity_;
  double beat_ = 0.0;
};

// Menu: D major at 88 beats a minute, 16 bars (43.6 s). A flute states the tune over harp and
// pad, then brass takes it up with timpani.
Pcm RenderMenu() {
  namespace in = instrument;
  Sequencer sequencer(88.0);
  const int pad = sequencer.AddInstrument(in::Pad, 0.16f);
  const int harp = sequencer.AddInstrument(in::Harp, 0.30f);
  const int flute = sequencer.AddInstrument(in::Flute, 0.42f);
  const int brass = sequencer.AddInstrument(in::Brass, 0.40f);
  const int bass = sequencer.AddInstrument(in::SoftBass, 0.50f);
  const int timpani = sequencer.AddOneShot(in::Timpani, 0.45f);
  const int shaker = sequencer.AddOneShot(in::Shaker, 0.10f);

  // Notes joined by + form one chord, here held for the whole bar of four beats.
  constexpr std::string_view kD = "D4+F#4+A4:4";
  constexpr std::string_view kA = "C#4+E4+A4:4";
  constexpr std::string_view kBm = "D4+F#4+B4:4";
  constexpr std::string_view kG = "D4+G4+B4:4";
  // Bar 15 holds two chords of two beats each. Harp, bass and timpani change root at the same half
  // bar, so a new harmony here has to be carried over to them.
  Track(sequencer, "menu pad", pad)
      .Bars({kD, kA, kBm, kG, kD, kA, kG, kA, kBm, kG, kD, kA, kG, kA})
      .Bar("D4+F#4+B4:2 D4+G4+B4:2")
      .Bar(kA);

  // A length carries over to the notes after it: eight notes of .5 fill the four beats.
  constexpr std::string_view kArpD = "D4:.5 A4 D5 F#5 A5 F#5 D5 A4";
  constexpr std::string_view kArpA = "A3:.5 E4 A4 C#5 E5 C#5 A4 E4";
  constexpr std::string_view kArpBm = "B3:.5 F#4 B4 D5 F#5 D5 B4 F#4";
  constexpr std::string_view kArpG = "G3:.5 D4 G4 B4 D5 B4 G4 D4";
  Track(sequencer, "menu harp", harp, 0.8f)
      .Bars({kArpD, kArpA, kArpBm, kArpG, kArpD, kArpA, kArpG, kArpA, kArpBm, kArpG, kArpD, kArpA,
             kArpG, kArpA})
      .Bar("B3:.5 F#4 B4 D5 G3 D4 G4 B4")
      .Bar(kArpA);

  // Plays bars 1 to 4 and then stays silent; the brass rests for exactly those bars and enters in
  // bar 5.
  Track(sequencer, "menu flute", flute)
      .Bars({"F#4:1 A4:1 D5:1.5 E5:.5", "C#5:2 A4:2", "B4:1 D5:1 F#5:1.5 E5:.5", "D5:3 r:1"});

  Track(sequencer, "menu brass", brass)
      .Rest(4)
      .Bars({"A4:.75 A4:.25 D5:1 F#5:1 A5:1", "G5:1.5 F#5:.5 E5:2", "D5:1 E5:1 F#5:1 G5:1",
             "A5:3 r:1", "B5:1.5 A5:.5 F#5:1 D5:1", "G5:1.5 F#5:.5 E5:1 D5:1",
             "F#5:1.5 E5:.5 D5:1 A4:1", "E5:3 r:1", "D5:1 G5:1 B5:1.5 A5:.5",
             "A5:1 G5:1 F#5:1 E5:1", "F#5:2 D5:1 B4:1", "E5:2 C#5:1 A4:1"});

  Track(sequencer, "menu bass", bass)
      .Bars({"D2:4", "A2:4", "B2:4", "G2:4"})
      .Bars({"D2:1.5 D2:.5 A2:2", "A2:1.5 A2:.5 E2:2", "G2:1.5 G2:.5 D2:2", "A2:1.5 A2:.5 E2:2",
             "B2:1.5 B2:.5 F#2:2", "G2:1.5 G2:.5 D2:2", "D2:1.5 D2:.5 A2:2", "A2:1.5 A2:.5 E2:2",
             "G2:1.5 G2:.5 D2:2", "A2:1.5 A2:.5 E2:2", "B2:2 G2:2", "A2:1.5 A2:.5 E2:2"});

  // The roll in bar 4 leads into the brass entry: a rest of 2 beats and eight strokes of .25 make
  // up the bar.
  Track(sequencer, "menu timpani", timpani)
      .Rest(3)
      .Bar("r:2 A2:.25? A2? A2? A2? A2 A2 A2! A2!")
      .Bars({"D3:2 D3:2?", "A2:2 A2:2?", "G2:2 G2:2?", "A2:2 A2:2?", "B2:2 B2:2?", "G2:2 G2:2?",
             "D3:2 D3:2?", "A2:2 r:1 A2:.25? A2? A2 A2!", "G2:2 G2:2?", "A2:2 A2:2?", "B2:2 G2:2",
             "A2:2 A2:2?"});

  Track(sequencer, "menu shaker", shaker).Repeat("x:.5 x? x x? x x? x x?", 16);

  // 16 bars of 4 beats are 64 beats. The length is not derived from the tracks, so a bar added to
  // the piece must be added to the parts and here.
  return sequencer.RenderLoop(16 * kBeatsPerBar);
}

// Battle: A minor at 140 beats a minute, 24 bars (41.1 s). Lead tune over a pumping bass, then
// a brass bridge; every eighth bar ends on a drum fill.
Pcm RenderBattle() {
  namespace in = instrument;
  Sequencer sequencer(140.0);
  const int lead = sequencer.AddInstrument(in::Lead, 0.30f);
  const int brass = sequencer.AddInstrument(in::Brass, 0.42f);
  const int strings = sequencer.AddInstrument(in::Strings, 0.13f);
  const int bass = sequencer.AddInstrument(in::DriveBass, 0.42f);
  const int kick = sequencer.AddOneShot(in::Kick, 0.85f);
  const int snare = sequencer.AddOneShot(in::Snare, 0.50f);
  const int hat = sequencer.AddOneShot(in::HiHat, 0.20f);
  const int crash = sequencer.AddOneShot(in::Crash, 0.22f);
  const int tom = sequencer.AddOneShot(in::Tom, 0.50f);

  constexpr std::string_view kAm = "A3+C4+E4:4";
  constexpr std::string_view kF = "A3+C4+F4:4";
  constexpr std::string_view kG = "B3+D4+G4:4";
  constexpr std::string_view kE = "B3+E4+G#4:4";
  constexpr std::string_view kDm = "A3+D4+F4:4";
  Track(sequencer, "battle strings", strings).Bars({kAm, kAm, kF,  kG,  kAm, kAm, kF, kE,
                                                    kF,  kG,  kAm, kAm, kF,  kG,  kE, kE,
                                                    kDm, kDm, kAm, kAm, kF,  kG,  kE, kE});

  // The octave leaps are the third and seventh notes, which fall on beats 2 and 4 together with
  // the snare's backbeat.
  constexpr std::string_view kBassA = "A2:.5 A2 A3 A2 A2 A2 A3 A2";
  constexpr std::string_view kBassF = "F2:.5 F2 F3 F2 F2 F2 F3 F2";
  constexpr std::string_view kBassG = "G2:.5 G2 G3 G2 G2 G2 G3 G2";
  constexpr std::string_view kBassE = "E2:.5 E2 E3 E2 E2 E2 E3 E2";
  constexpr std::string_view kBassD = "D2:.5 D2 D3 D2 D2 D2 D3 D2";
  // The roots follow the string chords bar for bar, so the two lists have to change together.
  Track(sequencer, "battle bass", bass).Bars({kBassA, kBassA, kBassF, kBassG, kBassA, kBassA,
                                              kBassF, kBassE, kBassF, kBassG, kBassA, kBassA,
                                              kBassF, kBassG, kBassE, kBassE, kBassD, kBassD,
                                              kBassA, kBassA, kBassF, kBassG, kBassE, kBassE});

  // Sixteen bars of tune, four of rest that leave the bridge to the brass, then four of mostly
  // broken chords above it. The last half bar is a rest, which leaves room for the tom fill.
  Track(sequencer, "battle lead", lead)
      .Bars({"A4:.5 C5 E5 A5:1 G5:.5 E5:1", "D5:.5 E5:.5 C5:1 A4:2",
             "F5:.75 E5:.25 F5:.5 A5:.5 C6:1 A5:1", "G5:1.5 F5:.5 E5:1 D5:1",
             "A4:.5 C5 E5 A5:1 B5:.5 C6:1", "B5:.5 A5 G5 E5 A5:2", "F5:1 A5:1 G5:1 F5:1",
             "E5:1 G#5:1 B5:1 E6:1", "C6:1.5 A5:.5 F5:1 A5:1", "B5:1.5 G5:.5 D5:1 G5:1",
             "C6:1 B5:.5 A5:.5 E5:2", "A5:.5 G5 E5 D5 C5:1 E5:1", "F5:1.5 G5:.5 A5:1 C6:1",
             "D6:1.5 C6:.5 B5:1 G5:1", "G#5:1 B5:1 E6:1.5 D6:.5", "B5:2 G#5:1 E5:1"})
      .Rest(4)
      .Bars({"F5:.5 A5 C6 A5 F5 A5 C6 A5", "G5:.5 B5 D6 B5 G5 B5 D6 B5",
             "E5:.5 G#5 B5 E6 B5 G#5 E5 G#5", "B5:2 r:2"});

  Track(sequencer, "battle brass", brass)
      .Rest(16)
      .Bars({"D4:2 F4:2", "A4:3 G4:1", "E4:2 A4:2", "C5:3 B4:1", "A4:2 C5:2", "B4:2 D5:2", "E5:4",
             "B4:2 G#4:2"});

  // Counted from the barline, the hits fall at 0, 1.5, 2 and 3.5 beats; from bar 17 the kick
  // changes to one hit on each beat.
  constexpr std::string_view kGroove = "x:1! r:.5 x:.5 x:1 r:.5 x:.5";
  constexpr std::string_view kFloor = "x:1! x:1 x:1 x:1";
  Track(sequencer, "battle kick", kick).Repeat(kGroove, 16).Repeat(kFloor, 8);

  constexpr std::string_view kBackbeat = "r:1 x:1 r:1 x:1";
  constexpr std::string_view kFill = "r:1 x:1 x:.25? x? x x x! x! x! x!";
  // Three groups of 7 + 1 give 24 bars, with snare fills in bars 8 and 16. In bar 24 the snare
  // stops after beat 2 and the toms take over.
  Track(sequencer, "battle snare", snare)
      .Repeat(kBackbeat, 7)
      .Bar(kFill)
      .Repeat(kBackbeat, 7)
      .Bar(kFill)
      .Repeat(kBackbeat, 7)
      .Bar("r:1 x:1 r:2");

  Track(sequencer, "battle hats", hat).Repeat("x:.5! x x x? x! x x x?", 24);
  // Strikes in bars 1, 9 and 17: the later two answer the snare fills, and the first answers the
  // tom fill when the loop comes round.
  Track(sequencer, "battle crash", crash).Bar("x:4").Rest(7).Bar("x:4").Rest(7).Bar("x:4");
  Track(sequencer, "battle toms", tom).Rest(23).Bar("r:2 A3:.25 A3 E3 E3 C3 C3 A2! A2!");

  return sequencer.RenderLoop(24 * kBeatsPerBar);
}

}  // namespace

// Both loops aim at the same loudness, so neither theme is set louder than the other.
Pcm MusicMenu() {
  return FinishLoop(RenderMenu(), loudness::kMusic);
}
Pcm MusicBattle() {
  return FinishLoop(RenderBattle(), loudness::kMusic);
}

}  // namespace gatehold::content
