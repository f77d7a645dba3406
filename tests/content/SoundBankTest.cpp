/*
 * Renders the clips of the sound bank and measures the samples, without playing them. Some tests
 * walk every recipe for rules that hold across the bank; others render named clips through
 * RenderClip to check loops, relative loudness and the answer to an unknown name. Where logging
 * matters, a log capture is set up before rendering, so that it sees what the renderer reports.
 */
#include "content/sounds/SoundBank.h"

#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/sounds/Mastering.h"
#include "platform/Log.h"
#include "platform/audio/Analysis.h"

namespace gatehold::content {
namespace {

using engine::synth::Pcm;

constexpr double kAudibleRms = 0.005;
constexpr float kNoClipPeak = 0.99f;

TEST(SoundBankTest, NamesAreUniqueSnakeCaseAndOnlyMusicLoops) {
  std::set<std::string_view> seen;
  for (const ClipRecipe& recipe : SoundBank()) {
    EXPECT_TRUE(seen.insert(recipe.name).second) << recipe.name;
    for (char c : recipe.name) {
      // Digits and capitals fail as well, not just spaces and punctuation.
      EXPECT_TRUE((c >= 'a' && c <= 'z') || c == '_') << recipe.name;
    }
    // Compares both ways: a "music_" clip that does not loop fails, and so does an effect that
    // does.
    EXPECT_EQ(recipe.loops, recipe.name.starts_with("music_")) << recipe.name;
  }
  EXPECT_TRUE(seen.contains(clip::kBlorp));
  EXPECT_TRUE(seen.contains(clip::kMusicMenu));
  EXPECT_TRUE(seen.contains(clip::kMusicBattle));
}

// Every clip: audible, below full scale, centred, and the same on every render.
TEST(SoundBankTest, EveryClipIsAudibleUnclippedCentredAndDeterministic) {
  engine::log::Capture capture;
  for (const ClipRecipe& recipe : SoundBank()) {
    SCOPED_TRACE(std::string(recipe.name));
    const Pcm first = recipe.render();
    EXPECT_EQ(first.sample_rate, engine::synth::kDefaultSampleRate);
    EXPECT_GT(first.Seconds(), 0.04);
    EXPECT_GT(engine::synth::Rms(first), kAudibleRms);
    EXPECT_LE(engine::synth::Peak(first), kNoClipPeak);
    EXPECT_NEAR(engine::synth::Mean(first), 0.0, 0.002);
    // The second render goes through the lookup by name, so this checks that the name leads to
    // this recipe as well as that the samples repeat exactly.
    EXPECT_EQ(RenderClip(recipe.name).samples, first.samples);
  }
  // A bar of music that does not add up is logged while rendering.
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
}

TEST(SoundBankTest, MusicLoopsLastHalfAMinuteAndJoinWithoutAClick) {
  for (std::string_view name : {clip::kMusicMenu, clip::kMusicBattle}) {
    SCOPED_TRACE(std::string(name));
    const Pcm music = RenderClip(name);
    EXPECT_GE(music.Seconds(), 30.0);
    EXPECT_LE(engine::synth::Peak(music), 0.95f);
    EXPECT_LT(engine::synth::LoopClick(music), 3.0);
  }
}

// Effects are levelled against each other: a click stays well below an explosion.
TEST(SoundBankTest, LoudnessFollowsTheRoleOfTheClip) {
  struct Pair {
    std::string_view quieter;
    std::string_view louder;
  };
  for (const Pair& pair :
       {Pair{clip::kUiClick, clip::kPurchase}, Pair{clip::kPurchase, clip::kHitAxe},
        Pair{clip::kThrowAxe, clip::kHitAxe}, Pair{clip::kHitAxe, clip::kHitBomb},
        Pair{clip::kClawAttack, clip::kTrolAttack}}) {
    const double quieter = PerceivedLoudness(RenderClip(pair.quieter));
    const double louder = PerceivedLoudness(RenderClip(pair.louder));
    // The louder clip must lead by more than a tenth: against 0.20 it has to measure above 0.22,
    // so near-equal levels fail.
    EXPECT_LT(quieter * 1.1, louder) << pair.quieter << " vs " << pair.louder;
  }
}

TEST(SoundBankTest, UnknownClipIsLoggedAndSilent) {
  engine::log::Capture capture;
  const Pcm pcm = RenderClip("no_such_clip");
  EXPECT_TRUE(capture.Contains(engine::log::Level::kError, "no_such_clip"));
  // An unknown name yields a short stretch of silence, not an empty buffer.
  EXPECT_FALSE(pcm.samples.empty());
  EXPECT_LT(pcm.Seconds(), 0.2);
  EXPECT_EQ(engine::synth::Peak(pcm), 0.0f);
}

}  // namespace
}  // namespace gatehold::content
