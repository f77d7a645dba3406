#include <gtest/gtest.h>

#include <SDL_hints.h>

#include "platform/audio/DeviceSamples.h"
#include "platform/audio/MixerAudioBackend.h"

namespace {

using engine::MixerAudioBackend;

TEST(DeviceSamples, MonoBecomesClippedStereoAtTheDeviceRate) {
  engine::synth::Pcm pcm;
  pcm.sample_rate = 22050;
  pcm.samples = {0.0f, 1.0f, 2.0f, -3.0f};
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
  backend->CloseVoice(voices[3]);
  EXPECT_EQ(backend->OpenVoice("again"), voices[3]);
}

}  // namespace
