#include <gtest/gtest.h>

#include "content/Game.h"
#include "game/core/GameOptions.h"
#include "game/core/PauseMenu.h"
#include "game/enemies/Dmg_Text_PoolManager.h"
#include "platform/Services.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

// A battle as the game builds it, its options reached through the pause menu's buttons.
struct Battle {
  testing::TestLaunch launch;
  explicit Battle(std::initializer_list<engine::MemoryPreferenceStore::Entry> record)
      : launch(record) {
    engine::InstallServices(launch.runtime(), nullptr, engine::AudioOutput::kSilent);
    content::InstallGame(launch.runtime(), {.start_scene = 1, .render_sounds = false});
    launch.Frames(3);
  }
  engine::Runtime& runtime() { return launch.runtime(); }
  void Press(const char* name) {
    engine::SceneObject* object = runtime().Find(name);
    ASSERT_NE(object, nullptr) << name << " is not showing";
    object->GetComponent<engine::Button>()->Click();
    launch.Frames(1);
  }
  float MusicVolume() {
    return runtime()
        .Find("Music_Background")
        ->GetComponent<engine::AudioPlayer>()
        ->effective_volume();
  }
};

TEST(Options, VolumesAndDamageNumbersAreSavedAppliedAndKeptByTheNextBattle) {
  Battle battle({{"Tutorial", "was_showed"}, {"Sound_State", "ON"}});
  EXPECT_NEAR(battle.MusicVolume(), 0.55f, 1e-5f) << "a fresh record plays at full volume";
  battle.Press("PauseButton");
  battle.Press("Options");
  for (int press = 0; press < 3; ++press) battle.Press("MusicDown");
  battle.Press("EffectsDown");
  battle.Press("DamageNumbers");
  battle.Press("AimGuide");
  auto& record = battle.launch.record();
  EXPECT_EQ(record.GetString("Options_MusicVolume"), "70");
  EXPECT_EQ(record.GetString("Options_EffectsVolume"), "90");
  EXPECT_EQ(record.GetInt("Options_HideDamageNumbers"), 1);
  EXPECT_NEAR(battle.MusicVolume(), 0.55f * 0.7f, 1e-5f);
  EXPECT_EQ(battle.runtime().Find("DamageNumbers")->GetComponent<engine::Button>()->label, "Off");
  EXPECT_EQ(record.GetInt("Options_HideAimGuide"), 1);
  EXPECT_EQ(battle.runtime().Find("AimGuide")->GetComponent<engine::Button>()->label, "Off");
  EXPECT_EQ(battle.runtime().Find("MusicValue")->GetComponent<engine::Text>()->text, "70");
  battle.Press("Back");
  EXPECT_EQ(battle.runtime().Find("OptionsPanel"), nullptr);
  EXPECT_NE(battle.runtime().Find("PausneMenu"), nullptr) << "back to the pause menu";

  battle.Press("Restart");
  battle.launch.Frames(2);
  EXPECT_NEAR(battle.MusicVolume(), 0.55f * 0.7f, 1e-5f) << "the next battle keeps it";
  EXPECT_FALSE(battle.runtime().FindObjectOfType<Dmg_Text_PoolManager>()->shown);
  auto* audio = battle.runtime().FindSystem<engine::AudioSystem>();
  EXPECT_NEAR(audio->group_volume(engine::AudioGroup::kEffects), 0.9f, 1e-5f);
}

TEST(Options, TheFrameRateSwitchesBetween60And30AndIsKept) {
  Battle battle({{"Tutorial", "was_showed"}});
  battle.Press("PauseButton");
  battle.Press("Options");
  auto label = [&] {
    return battle.runtime().Find("FrameRate")->GetComponent<engine::Button>()->label;
  };
  EXPECT_EQ(label(), "60") << "a fresh record runs at the display's rate";
  battle.Press("FrameRate");
  EXPECT_EQ(label(), "30");
  EXPECT_EQ(battle.launch.record().GetInt("Options_FrameRate"), 30);
  EXPECT_TRUE(GameOptions::BatterySaver(battle.launch.record()));
  battle.Press("FrameRate");
  EXPECT_EQ(label(), "60");
  EXPECT_FALSE(GameOptions::BatterySaver(battle.launch.record()));
  // Anything but 30 in a damaged record is the full rate.
  battle.launch.record().SetInt("Options_FrameRate", 45);
  EXPECT_FALSE(GameOptions::BatterySaver(battle.launch.record()));
}

TEST(Options, ADamagedVolumeInTheRecordIsReadSafely) {
  struct Case {
    const char* stored;
    int volume;
    bool logged;
  };
  for (Case c : {Case{"", 100, false}, Case{"35", 35, false}, Case{"250", 100, true},
                 Case{"-5", 0, true}, Case{"loud", 100, true}}) {
    testing::TestLaunch launch({{"Options_MusicVolume", c.stored}});
    EXPECT_EQ(GameOptions::MusicVolume(launch.record()), c.volume) << c.stored;
    EXPECT_EQ(launch.log().Contains(engine::log::Level::kWarning, "Options_MusicVolume"), c.logged)
        << c.stored;
  }
}

}  // namespace
}  // namespace gatehold
