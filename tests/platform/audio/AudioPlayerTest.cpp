/*
 * Drives audio players on a silent output, where no device is needed and a journal records the
 * commands that reach the backend. Players pass play, pause, resume and stop on to their own
 * voice, and running the runtime lets the sounds use up their length. The tests compare what a
 * player reports with the journal and the voice's volume. The last two cover finding clips by name
 * and a player in a runtime without an audio system.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"

namespace {

using engine::AudioPlayer;
using engine::AudioSystem;
using Lines = std::vector<std::string>;

// Only the length matters to these tests, so the samples are silence.
engine::synth::Pcm Tone(double seconds) {
  return engine::synth::Silence(seconds, 1000);
}

struct SilentAudio : ::testing::Test {
  engine::Runtime runtime;
  AudioSystem& audio = runtime.AddSystem<AudioSystem>(runtime, engine::AudioOutput::kSilent);
  // There is a silent backend to refer to because the system above was made with the silent
  // output.
  engine::SilentAudioBackend& silent = *audio.silent();
  std::shared_ptr<const engine::AudioClip> roar = audio.AddClip("Roar", Tone(0.5));
  std::shared_ptr<const engine::AudioClip> theme = audio.AddClip("Theme", Tone(2.0));
  AudioPlayer& player = runtime.CreateObject("Exhaust_Player").AddComponent<AudioPlayer>(roar);
};

TEST_F(SilentAudio, RecordsPlayPauseResumeAndStopAndFollowsThem) {
  player.Play();
  EXPECT_TRUE(player.isPlaying());
  runtime.RunSeconds(0.2);
  player.Pause();
  EXPECT_FALSE(player.isPlaying()) << "a paused player is not playing";
  EXPECT_TRUE(player.isPaused());
  runtime.RunSeconds(1.0);  // held: the remaining 0.3 s wait
  player.UnPause();
  EXPECT_TRUE(player.isPlaying());
  // 0.4 s of the 0.5 s clip have now been played, as the paused second does not count; the next
  // 0.2 s go past its end.
  runtime.RunSeconds(0.2);
  EXPECT_TRUE(player.isPlaying());
  runtime.RunSeconds(0.2);
  EXPECT_FALSE(player.isPlaying()) << "the clip has run its length";
  player.Play();
  player.Stop();
  EXPECT_FALSE(player.isPlaying());
  // The request still reaches the journal as a resume line, but there is no sound left for it to
  // act on.
  player.UnPause();
  EXPECT_FALSE(player.isPlaying()) << "resuming a stopped sound does not restart it";

  EXPECT_EQ(silent.JournalLines(),
            (Lines{"Exhaust_Player: play Roar", "Exhaust_Player: pause Roar",
                   "Exhaust_Player: resume Roar", "Exhaust_Player: play Roar",
                   "Exhaust_Player: stop Roar", "Exhaust_Player: resume Roar"}));
}

TEST_F(SilentAudio, SoundRunsOnRealTimeAndLoopsDoNotEnd) {
  runtime.clock().set_time_scale(0);
  player.Play();
  // The clip lasts 0.5 s, so it ends although the game clock stands still.
  runtime.RunSeconds(0.6);
  EXPECT_FALSE(player.isPlaying()) << "a paused game does not hold its sounds";

  player.set_clip(theme);
  player.set_loop(true);
  player.Play();
  // Two and a half times the theme's 2 s, so only the loop can keep it playing.
  runtime.RunSeconds(5.0);
  EXPECT_TRUE(player.isPlaying());
}

TEST_F(SilentAudio, AnotherClipStopsTheSoundButTheSameClipDoesNot) {
  player.Play();
  player.set_clip(roar);
  EXPECT_TRUE(player.isPlaying());
  player.set_clip(theme);
  EXPECT_FALSE(player.isPlaying());
  player.set_clip(nullptr);
  player.Play();  // nothing to play
  // Setting the same clip again, clearing the clip and playing without one leave no line; only the
  // change to another clip stops the sound.
  EXPECT_EQ(silent.JournalLines(),
            (Lines{"Exhaust_Player: play Roar", "Exhaust_Player: stop Roar"}));
}

TEST_F(SilentAudio, DeactivationStopsAndAnInactivePlayerCannotStart) {
  engine::log::Capture log;
  player.Play();
  player.object().SetActive(false);
  EXPECT_FALSE(player.isPlaying());
  // Refused with a warning: the object must be active again before a sound can start.
  player.Play();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_TRUE(log.Contains(engine::log::Level::kWarning, "inactive"));
}

TEST_F(SilentAudio, MuteAndVolumeReachTheVoiceAtOnce) {
  player.set_volume(0.5f);
  player.Play();
  ASSERT_EQ(silent.journal().size(), 1u);
  auto voice_volume = [&] {
    // The player's voice is the only one open.
    return silent.volume(0);
  };
  EXPECT_FLOAT_EQ(voice_volume(), 0.5f);
  // Muting takes the voice to zero but leaves the player's own volume alone, which is why 0.5
  // returns afterwards.
  player.set_mute(true);
  EXPECT_FLOAT_EQ(voice_volume(), 0.0f);
  EXPECT_TRUE(player.isPlaying()) << "muted sound keeps its place";
  player.set_mute(false);
  EXPECT_FLOAT_EQ(voice_volume(), 0.5f);
}

TEST_F(SilentAudio, EachPlayerHasItsOwnVoiceAndJournalLine) {
  AudioPlayer& music = runtime.CreateObject("Music_Background").AddComponent<AudioPlayer>(theme);
  music.Play();
  player.Play();
  player.Stop();
  EXPECT_TRUE(music.isPlaying());
  // The other player's play and stop must not show up under this name.
  ASSERT_EQ(silent.JournalOf("Music_Background").size(), 1u);
  EXPECT_EQ(silent.JournalOf("Music_Background")[0].clip, "Theme");
}

TEST(AudioLibrary, FindsClipsByNameAndLogsUnknownOnes) {
  engine::log::Capture log;
  engine::Runtime runtime;
  AudioSystem& audio = runtime.AddSystem<AudioSystem>(runtime, engine::AudioOutput::kSilent);
  auto first = audio.AddClip("Click", Tone(0.1));
  EXPECT_EQ(audio.FindClip("Click"), first);
  auto second = audio.AddClip("Click", Tone(0.2));
  EXPECT_EQ(audio.FindClip("Click"), second) << "a clip of the same name replaces the old one";
  EXPECT_EQ(audio.FindClip("Missing"), nullptr);
  EXPECT_TRUE(log.Contains(engine::log::Level::kError, "Missing"));
}

TEST(AudioLibrary, APlayerWithoutAnAudioSystemLogsOnceAndStaysSilent) {
  engine::log::Capture log;
  engine::Runtime runtime;
  // Built directly, since there is no audio system here to add it to.
  auto clip = std::make_shared<const engine::AudioClip>("Beep", Tone(0.1));
  AudioPlayer& player = runtime.CreateObject("Lonely").AddComponent<AudioPlayer>(clip);
  player.Play();
  player.Pause();
  player.Stop();
  EXPECT_FALSE(player.isPlaying());
  // Three commands went nowhere, but the missing system is reported once.
  EXPECT_EQ(log.Count("no AudioSystem"), 1);
}

}  // namespace
