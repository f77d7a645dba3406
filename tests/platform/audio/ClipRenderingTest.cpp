/*
 * Exercises clips whose samples are rendered in the background. Each test adds clips whose render
 * functions block on a shared gate, checks what playback reports in the meantime, then opens the
 * gate and calls FinishRendering before it looks at the results. The gate has to open before that
 * call, since a render stuck on it cannot end.
 */
#include <gtest/gtest.h>

#include <SDL_hints.h>

#include <atomic>
#include <future>

#include "platform/Runtime.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerAudioBackend.h"

namespace {

using engine::AudioSystem;
using engine::MixerAudioBackend;

// Renders a second of silence once the test lets it.
struct GatedRender {
  std::shared_future<void> gate;
  std::atomic<int>* calls;
  engine::synth::Pcm operator()() const {
    gate.wait();
    ++*calls;
    return engine::synth::Silence(1.0);
  }
};

struct ClipRendering : ::testing::Test {
  engine::Runtime runtime;
  std::promise<void> open_gate;
  // Made from open_gate's future, so it must stay declared after open_gate.
  std::shared_future<void> gate = open_gate.get_future().share();
  std::atomic<int> calls{0};

  std::unique_ptr<MixerAudioBackend> OpenDevice() {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string why_not;
    return MixerAudioBackend::Open(why_not);
  }
};

// Adding a clip never waits for its samples; music asked for meanwhile starts once they are
// there, a sound effect that would come too late does not come at all.
TEST_F(ClipRendering, PlaysWaitForTheirClipInTheBackground) {
  auto device = OpenDevice();
  if (!device) GTEST_SKIP() << "no audio device";
  // Taken before the pointer moves into the AudioSystem, so the test can still drive the backend
  // the system now owns.
  MixerAudioBackend& backend = *device;
  AudioSystem audio(runtime, std::move(device));
  auto music = audio.AddClip("music", GatedRender{gate, &calls});
  auto effect = audio.AddClip("effect", GatedRender{gate, &calls});
  EXPECT_FALSE(music->ready());
  EXPECT_TRUE(audio.rendering());

  engine::VoiceId music_voice = backend.OpenVoice("music");
  engine::VoiceId effect_voice = backend.OpenVoice("effect");
  backend.Play(music_voice, music, /*loop=*/true, 1.0f);
  backend.Play(effect_voice, effect, /*loop=*/false, 1.0f);
  EXPECT_TRUE(backend.IsPlaying(music_voice)) << "it is on its way";
  // Goes 0.05 s past the late-start limit while the gate is shut, so the effect's request lapses
  // but the looping music's does not.
  backend.Advance(MixerAudioBackend::kLateStartSeconds + 0.05);
  EXPECT_FALSE(backend.IsPlaying(effect_voice)) << "too late for the effect";

  open_gate.set_value();
  audio.FinishRendering();
  EXPECT_TRUE(music->ready());
  EXPECT_EQ(calls.load(), 2);
  EXPECT_DOUBLE_EQ(music->length_seconds(), 1.0);
  backend.Advance(0.0);
  EXPECT_TRUE(backend.IsPlaying(music_voice));
  EXPECT_FALSE(backend.IsPlaying(effect_voice));
  EXPECT_FALSE(audio.rendering());
}

TEST_F(ClipRendering, WithoutASoundDeviceNothingIsRendered) {
  AudioSystem audio(runtime, engine::AudioOutput::kSilent);
  auto clip = audio.AddClip("music", GatedRender{gate, &calls});
  // Opened although no render is expected: one started by mistake would then finish and show in
  // the count.
  open_gate.set_value();
  audio.FinishRendering();
  runtime.Frame(1.0 / 60.0);
  EXPECT_EQ(calls.load(), 0);
  EXPECT_FALSE(clip->ready());
  EXPECT_EQ(clip->length_seconds(), 0.0);
  EXPECT_EQ(audio.FindClip("music"), clip);
}

}  // namespace
