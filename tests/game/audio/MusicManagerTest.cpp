/*
 * Runs a small menu scene on silent audio and checks what the manager and the sound switch ask of
 * the players. MenuAudio loads the scene and gives it one frame; a test then calls the switch or
 * the manager and reads the journal of a player, the log and the stored preferences. Journal sizes
 * are compared before and after a call, so entries from earlier calls in the same test stay
 * counted.
 */
#include <gtest/gtest.h>

#include "game/audio/MusicManager.h"
#include "game/audio/SoundController.h"
#include "game/core/PlayerRecord.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

using engine::AudioAction;
using testing::TestLaunch;

// A constant level is enough here: the tests look at what was asked of the players, not at the
// samples.
engine::synth::Pcm Tone() {
  engine::synth::Pcm pcm;
  pcm.samples.assign(4410, 0.25f);
  return pcm;
}

// A menu scene as the game builds it: the switch is made before the manager's first frame.
struct MenuAudio {
  // Must stay the first member: audio and click are initialised from it, and members are built in
  // the order they are declared.
  TestLaunch launch;
  engine::AudioSystem& audio;
  std::shared_ptr<const engine::AudioClip> click;
  // Filled by the scene builder, so a second load of scene 0 points both at the newer copies.
  MusicManager* manager = nullptr;
  SoundController* sound_switch = nullptr;

  explicit MenuAudio(std::initializer_list<engine::MemoryPreferenceStore::Entry> record = {})
      : launch(record),
        audio(launch.runtime().AddSystem<engine::AudioSystem>(launch.runtime(),
                                                              engine::AudioOutput::kSilent)),
        click(audio.AddClip("click", Tone())) {
    engine::Runtime& runtime = launch.runtime();
    // The builder keeps `this`, so the fixture has to stay where it was constructed for as long as
    // the runtime may load scene 0.
    runtime.RegisterScene(0, [this](engine::Runtime& scene) {
      engine::SceneObject& music = scene.CreateObject("Music_Background");
      auto& background = music.AddComponent<engine::AudioPlayer>();
      background.set_clip(audio.AddClip("menu_music", Tone()));

      engine::SceneObject& switch_object = scene.CreateObject("SoundSwitch");
      sound_switch = &switch_object.AddComponent<SoundController>();
      engine::SceneObject& on = scene.CreateObject("On", &switch_object);
      engine::SceneObject& off = scene.CreateObject("Off", &switch_object);
      // Both start inactive, so whichever is found active later was turned on by the switch
      // according to the stored state.
      on.SetActive(false);
      off.SetActive(false);
      sound_switch->Sound_ON = engine::HandleOf(on);
      sound_switch->Sound_OFF = engine::HandleOf(off);

      engine::SceneObject& holder = scene.CreateObject("MusicManager");
      manager = &holder.AddComponent<MusicManager>();
      // Both players sit on the object named MusicManager, the name under which the tests read the
      // effects' journal.
      manager->curr_audio = engine::HandleOf(holder.AddComponent<engine::AudioPlayer>());
      manager->Exhaust_Player = engine::HandleOf(holder.AddComponent<engine::AudioPlayer>());
    });
    runtime.LoadScene(0);
    launch.Frames(1);
  }

  std::vector<engine::AudioRecord> Journal(std::string_view player) {
    return audio.silent()->JournalOf(player);
  }
};

TEST(MusicManager, AFirstLaunchStartsWithSoundOnAndTheMenuMusic) {
  MenuAudio menu;
  EXPECT_EQ(menu.launch.record().GetString(keys::kSoundState), "ON");
  EXPECT_EQ(MusicManager::Of(menu.launch.runtime()).instance.get(), menu.manager);
  auto music = menu.Journal("Music_Background");
  // Stops the test here if nothing was journaled, because back() on an empty vector is undefined.
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.back().action, AudioAction::kPlay);
  EXPECT_TRUE(menu.sound_switch->Sound_ON->active_self());
  EXPECT_FALSE(menu.sound_switch->Sound_OFF->active_self());
}

TEST(MusicManager, EffectsFollowTheSwitchAndFallSilentAfterADefeat) {
  MenuAudio menu;
  menu.manager->PlayMusic(menu.click);
  EXPECT_EQ(menu.Journal("MusicManager").size(), 1u);
  EXPECT_EQ(menu.launch.log().Count("Played"), 1);
  EXPECT_TRUE(menu.launch.log().Contains(engine::log::Level::kInfo, "Played"));

  menu.sound_switch->Set_OFF();
  EXPECT_EQ(menu.Journal("Music_Background").back().action, AudioAction::kStop);
  menu.manager->PlayMusic(menu.click);
  EXPECT_EQ(menu.Journal("MusicManager").size(), 1u) << "off: nothing played";
  EXPECT_EQ(menu.launch.log().Count("Played"), 1) << "off: nothing logged";

  menu.sound_switch->Set_ON();
  // The sound is on again at this point, so the silence that follows can come from `lose` alone.
  menu.manager->lose = true;
  menu.manager->PlayMusic(menu.click);
  menu.manager->PlayExhaust(menu.click);
  EXPECT_EQ(menu.Journal("MusicManager").size(), 1u) << "lost: effects are silent";
}

TEST(MusicManager, SwitchingOnWhilePausedLeavesTheMusicForTheResume) {
  MenuAudio menu({{"Sound_State", "OFF"}});
  EXPECT_TRUE(menu.sound_switch->Sound_OFF->active_self());
  // A time scale of zero is the pause. Switching on now must store "Yes" for the resume and add
  // nothing to the music's journal.
  menu.launch.runtime().clock().set_time_scale(0.0f);
  size_t before = menu.Journal("Music_Background").size();
  menu.sound_switch->Set_ON();
  EXPECT_EQ(menu.launch.record().GetString(keys::kPlayOnResume), "Yes");
  EXPECT_EQ(menu.Journal("Music_Background").size(), before) << "still silent";
}

TEST(MusicManager, ASecondCopyRemovesItselfButTheFirstSurvivesTheSceneChange) {
  MenuAudio menu;
  // Kept aside because the second load overwrites menu.manager with the copy that is going to
  // remove itself.
  MusicManager* first = menu.manager;
  menu.launch.runtime().LoadScene(0);
  menu.launch.Frames(2);
  EXPECT_EQ(MusicManager::Of(menu.launch.runtime()).instance.get(), first);
  EXPECT_EQ(menu.launch.runtime().FindObjectsOfType<MusicManager>().size(), 1u);
}

}  // namespace
}  // namespace gatehold
