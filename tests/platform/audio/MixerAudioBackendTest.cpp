/*
 * Tests playback from sample conversion up to a backend whose device may open late or not at all.
 * A SoundDevice runs an opener function once, and one or more MixerAudioBackends in turn play
 * through it; voices are opened first, and Play then ties a clip to a voice. The tests control
 * time by passing seconds to Advance, and control the opening through Begin, Wait or a promise the
 * opener blocks on. Openers count their calls or give a reason for failure, so the tests can tell
 * one opening from several and see a failure reported.
 */
#include <gtest/gtest.h>

#include <SDL_hints.h>
#include <SDL_timer.h>

#include <future>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/DeviceSamples.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SoundDevice.h"

namespace {

using engine::MixerAudioBackend;

TEST(DeviceSamples, MonoBecomesClippedStereoAtTheDeviceRate) {
  engine::synth::Pcm pcm;
  pcm.sample_rate = 22050;
  pcm.samples = {0.0f, 1.0f, 2.0f, -3.0f};
  // Four samples at 22050 Hz become 8 frames at 44100 Hz, and two channels make 16 values. Source
  // sample k lands on frame 2k, which starts at index 4k: sample 1 is at 4, sample 2 at 8 and
  // sample 3 at 12. Index 2 is the frame between samples 0 and 1, where 0.5 * 32767 = 16383.5
  // rounds to 16384.
  std::vector<std::int16_t> frames = engine::ToStereoInt16(pcm, 44100);
  ASSERT_EQ(frames.size(), 16u) << "twice the rate, two channels";
  EXPECT_EQ(frames[0], 0);
  EXPECT_EQ(frames[2], frames[3]) << "both channels carry the same sample";
  EXPECT_EQ(frames[2], 16384) << "halfway between 0 and 1, interpolated";
  EXPECT_EQ(frames[4], 32767);
  EXPECT_EQ(frames[8], 32767) << "2.0 is clipped";
  EXPECT_EQ(frames[12], -32767) << "-3.0 is clipped";

  pcm.sample_rate = 0;
  EXPECT_TRUE(engine::ToStereoInt16(pcm, 44100).empty()) << "a broken rate gives no sound";
}

// Runs on SDL's dummy audio driver, which mixes into nothing but keeps time like a device.
struct MixerBackend : ::testing::Test {
  std::unique_ptr<MixerAudioBackend> backend;
  void SetUp() override {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string why_not;
    backend = MixerAudioBackend::Open(why_not);
    if (!backend) GTEST_SKIP() << "no audio device: " << why_not;
  }
};

TEST_F(MixerBackend, PlaysPausesResumesAndStopsOnItsOwnChannel) {
  auto clip = std::make_shared<const engine::AudioClip>("Hum", engine::synth::Silence(1.0));
  EXPECT_EQ(backend->device_rate(), MixerAudioBackend::kRate);
  engine::VoiceId voice = backend->OpenVoice("hum");
  engine::VoiceId other = backend->OpenVoice("other");
  EXPECT_NE(voice, other);

  backend->Play(voice, clip, /*loop=*/true, 0.8f);
  EXPECT_TRUE(backend->IsPlaying(voice));
  EXPECT_FALSE(backend->IsPlaying(other));
  backend->Pause(voice);
  // Paused and playing exclude each other: a paused voice does not count as playing, and a stopped
  // one is neither.
  EXPECT_FALSE(backend->IsPlaying(voice));
  EXPECT_TRUE(backend->IsPaused(voice));
  backend->Resume(voice);
  EXPECT_TRUE(backend->IsPlaying(voice));
  backend->Stop(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
  EXPECT_FALSE(backend->IsPaused(voice));
}

TEST_F(MixerBackend, GrowsItsChannelsForManyPlayersAndReusesClosedOnes) {
  std::vector<engine::VoiceId> voices;
  for (int i = 0; i < 40; ++i) voices.push_back(backend->OpenVoice("enemy"));
  EXPECT_GE(backend->channel_count(), 40);
  auto clip = std::make_shared<const engine::AudioClip>("Hit", engine::synth::Silence(1.0));
  backend->Play(voices.back(), clip, false, 1.0f);
  EXPECT_TRUE(backend->IsPlaying(voices.back()));
  // Closes a voice from the middle of the list, so getting the same id back shows that the freed
  // channel is used before a new one.
  backend->CloseVoice(voices[3]);
  EXPECT_EQ(backend->OpenVoice("again"), voices[3]);
}

// A program's runtimes come and go on one device: the next backend plays on it at once, and
// the one before it has stopped its sounds and freed its chunks without closing it (the dummy
// driver's thread mixes on meanwhile, which AddressSanitizer watches).
TEST(SharedSoundDevice, BackendsInTurnPlayOnOneDeviceOpenedOnce) {
  int openings = 0;
  auto device = std::make_shared<engine::SoundDevice>([&openings] {
    ++openings;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    return engine::SoundDevice::OpenDefault();
  });
  // The opener's result and its count are read only after this wait, when the opening is over.
  device->Wait();
  if (!device->opening().opened) GTEST_SKIP() << "no audio device: " << device->opening().why_not;
  for (int runtime = 0; runtime < 3; ++runtime) {
    // Declared before the backend, so in each round the backend is destroyed first, while its
    // voices still loop this clip.
    auto clip = std::make_shared<const engine::AudioClip>("Music", engine::synth::Silence(2.0));
    MixerAudioBackend backend(device);
    ASSERT_EQ(backend.device_state(), MixerAudioBackend::DeviceState::kOpen) << runtime;
    std::vector<engine::VoiceId> voices;
    // 20, 30, then 40 voices: each backend needs more channels than the one before it left on the
    // shared device.
    for (int i = 0; i < 20 + 10 * runtime; ++i) voices.push_back(backend.OpenVoice("voice"));
    for (engine::VoiceId voice : voices) backend.Play(voice, clip, /*loop=*/true, 0.5f);
    EXPECT_TRUE(backend.IsPlaying(voices.back()));
    SDL_Delay(30);  // a few of the device's buffers mixed from this backend's chunks
  }
  EXPECT_EQ(openings, 1);
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // As in SDL_mixer, the result is how many times the device is open, so 1 means open and opened
  // just once.
  EXPECT_EQ(device->opening().mixer->QuerySpec(&rate, &format, &channels), 1)
      << "still open for the next runtime";
}

// A device asked to start later opens only when begun (or waited for), and one never begun
// opens nothing, not even to close it again.
TEST(SharedSoundDevice, ALaterStartOpensAtBeginOrAtTheFirstWait) {
  int openings = 0;
  auto opener = [&openings] {
    ++openings;
    // Only a reason is given, so this counts as a failed opening and a backend on it ends in kNone
    // without touching any audio driver.
    return engine::SoundDevice::Opening{.why_not = "counted"};
  };
  {
    engine::SoundDevice never(opener, engine::SoundDevice::Start::kLater);
    EXPECT_FALSE(never.settled());
  }
  EXPECT_EQ(openings, 0);

  engine::SoundDevice begun(opener, engine::SoundDevice::Start::kLater);
  // The device lives on the stack, so the shared pointer gets a deleter that does nothing. The
  // device is declared before the backend and therefore outlives it.
  MixerAudioBackend backend(std::shared_ptr<engine::SoundDevice>(&begun, [](auto*) {}));
  backend.Advance(0.0);
  EXPECT_EQ(backend.device_state(), MixerAudioBackend::DeviceState::kOpening);
  EXPECT_EQ(openings, 0);
  begun.Begin();
  begun.Begin();
  begun.Wait();
  EXPECT_EQ(openings, 1) << "once, however often begun";
  // No time passes, but the backend gets a turn to take up the settled result before its state is
  // read.
  backend.Advance(0.0);
  EXPECT_EQ(backend.device_state(), MixerAudioBackend::DeviceState::kNone);

  engine::SoundDevice waited(opener, engine::SoundDevice::Start::kLater);
  // No Begin here: the wait itself has to start the opening, which takes the count from 1 to 2.
  waited.Wait();
  EXPECT_TRUE(waited.settled());
  EXPECT_EQ(openings, 2);
}

// The device opens while the game goes on: an opener that waits for the test's word, then opens
// SDL's dummy device (or fails, as a machine without a sound card does).
struct OpeningDevice : ::testing::Test {
  std::promise<bool> word;  // true: open; false: fail
  std::shared_future<bool> said = word.get_future().share();

  MixerAudioBackend::Opener WhenTold() {
    // The opener keeps its own copy of the shared future and blocks in get() until the test sets
    // the word, so a test must set it before waiting for the device.
    return [said = said] {
      if (!said.get()) return MixerAudioBackend::Opening{.why_not = "no card"};
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
      return MixerAudioBackend::OpenDevice();
    };
  }
};

TEST_F(OpeningDevice, WhatIsAskedMeanwhileWaitsForItAsForAClip) {
  MixerAudioBackend backend(WhenTold());
  EXPECT_EQ(backend.device_state(), MixerAudioBackend::DeviceState::kOpening);
  auto music = std::make_shared<const engine::AudioClip>("Music", engine::synth::Silence(2.0));
  auto hit = std::make_shared<const engine::AudioClip>("Hit", engine::synth::Silence(1.0));
  auto step = std::make_shared<const engine::AudioClip>("Step", engine::synth::Silence(1.0));
  backend.Prepare(music);
  engine::VoiceId music_voice = backend.OpenVoice("music");
  engine::VoiceId hit_voice = backend.OpenVoice("hit");
  engine::VoiceId step_voice = backend.OpenVoice("step");
  backend.Play(music_voice, music, /*loop=*/true, 0.5f);
  backend.Play(hit_voice, hit, /*loop=*/false, 1.0f);
  EXPECT_TRUE(backend.IsPlaying(music_voice)) << "on its way, as for a clip being rendered";
  // The hit was asked for before this step and has now waited longer than the limit. The step
  // sound is asked for after it, so its own wait starts from here.
  backend.Advance(MixerAudioBackend::kLateStartSeconds + 0.05);
  backend.Play(step_voice, step, /*loop=*/false, 1.0f);
  backend.Pause(music_voice);
  EXPECT_TRUE(backend.IsPaused(music_voice));

  word.set_value(true);
  if (backend.WaitForDevice() != MixerAudioBackend::DeviceState::kOpen)
    GTEST_SKIP() << "no dummy audio device";
  EXPECT_TRUE(backend.may_sound());
  // Waiting only settles the device; this turn of zero length is where the waiting plays are
  // started or dropped.
  backend.Advance(0.0);
  EXPECT_TRUE(backend.IsPaused(music_voice)) << "started, and paused as asked";
  backend.Resume(music_voice);
  EXPECT_TRUE(backend.IsPlaying(music_voice));
  EXPECT_FALSE(backend.IsPlaying(hit_voice)) << "an effect that would come too late never comes";
  EXPECT_TRUE(backend.IsPlaying(step_voice)) << "one asked for just now still does";
}

TEST_F(OpeningDevice, WithoutADeviceNothingPlaysAndWhatWasToRenderIsDropped) {
  // Declared first, so it is listening before the backend or the audio system can log anything.
  engine::log::Capture log;
  engine::Runtime runtime;
  auto owned = std::make_unique<MixerAudioBackend>(WhenTold());
  MixerAudioBackend& backend = *owned;
  engine::AudioSystem audio(runtime, std::move(owned));
  std::promise<void> render_gate;
  std::shared_future<void> rendering = render_gate.get_future().share();
  std::atomic<int> renders{0};
  auto render = [rendering, &renders] {
    rendering.wait();
    ++renders;
    return engine::synth::Silence(0.5);
  };
  auto first = audio.AddClip("first", render);
  auto second = audio.AddClip("second", render);
  engine::VoiceId voice = backend.OpenVoice("music");
  backend.Play(voice, first, /*loop=*/true, 1.0f);

  word.set_value(false);
  backend.WaitForDevice();
  // The failure is acted on by the end of this frame: the checks for the log line and the
  // forgotten voice come after it.
  audio.EndFrame();
  EXPECT_FALSE(backend.may_sound());
  EXPECT_FALSE(backend.IsPlaying(voice)) << "the waiting music is forgotten";
  EXPECT_EQ(log.Count("no sound device (no card)"), 1);
  // The first render may already have been blocked on this gate when the device failed. It then
  // runs to its end, so the count is 0 or 1; the second clip must have been dropped.
  render_gate.set_value();
  audio.FinishRendering();
  EXPECT_LE(renders.load(), 1) << "only a clip already begun is finished";
  EXPECT_FALSE(second->ready());
  backend.Play(voice, first, /*loop=*/true, 1.0f);
  EXPECT_FALSE(backend.IsPlaying(voice));
  // Adding a clip still gives a clip object without a device, but one that has no samples.
  EXPECT_FALSE(audio.AddClip("later", render)->ready());
  audio.EndFrame();
  EXPECT_EQ(log.Count("no sound device"), 1) << "said once";
}

}  // namespace
