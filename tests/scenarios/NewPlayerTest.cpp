/*
 * Checks what a new player sees and hears: music in the menu and in battle, touches that straddle
 * a stopped clock, and a pause when the window loses focus. Game installs everything without a
 * window and with the silent audio backend, whose journal stands in for the ear, while the run
 * journal counts throws. Tests start in the menu, scene 0, or the battle, scene 1, and drive the
 * game through injected input and the pause menu's methods.
 */
#include <gtest/gtest.h>

#include "content/Game.h"
#include "content/sounds/SoundBank.h"
#include "game/combat/EventManager.h"
#include "game/core/Data.h"
#include "game/core/PauseMenu.h"
#include "game/core/RunJournal.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/input/Input.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

using engine::AudioAction;
using testing::TestLaunch;

// The game as the program installs it, from the menu scene on: what a new player meets.
struct Game {
  TestLaunch launch;
  RunJournal* journal = nullptr;

  Game(std::initializer_list<engine::MemoryPreferenceStore::Entry> record, int start_scene)
      : launch(record) {
    engine::InstallServices(launch.runtime(), nullptr, engine::AudioOutput::kSilent);
    journal = &launch.runtime().AddSystem<RunJournal>(launch.runtime());
    content::InstallGame(launch.runtime(), {.start_scene = start_scene, .render_sounds = false});
    launch.Frames(3);
  }
  engine::Runtime& runtime() { return launch.runtime(); }
  engine::Input& input() { return *runtime().FindSystem<engine::Input>(); }
  PauseMenu& pause() { return *runtime().FindObjectOfType<PauseMenu>(); }
  float time_scale() { return runtime().clock().time_scale(); }
  bool Shows(const char* name) { return runtime().Find(name) != nullptr; }

  // What the scene's background player did last, as "action clip".
  std::string LastMusic() {
    // Relies on the silent output chosen in the constructor, since that backend keeps the journal.
    // Only the newest record counts, so a pause after a play reads as the pause.
    auto records =
        runtime().FindSystem<engine::AudioSystem>()->silent()->JournalOf("Music_Background");
    if (records.empty()) return "nothing";
    return std::string(engine::ToString(records.back().action)) + " " +
           std::string(records.back().clip);
  }
  int Throws() {
    int throws = 0;
    for (const auto& entry : journal->timeline()) throws += entry.event == "throw";
    return throws;
  }
  void UntilClockRuns() {
    // The limit of 300 frames keeps a gate that never opens from hanging the test. The function
    // then returns without a word, so callers must check what they need afterwards.
    for (int frame = 0; frame < 300 && time_scale() == 0.0f; ++frame) launch.Frames(1);
  }
};

// Builds the same "action clip" text as LastMusic, so the two can be compared as strings.
std::string Playing(std::string_view clip) {
  return std::string(engine::ToString(AudioAction::kPlay)) + " " + std::string(clip);
}

TEST(NewPlayer, TheMenuPlaysItsMusicAtFirstLaunchAndAgainAfterABattle) {
  Game game({}, 0);
  EXPECT_EQ(game.LastMusic(), Playing(content::clip::kMusicMenu)) << "first launch";

  game.runtime().LoadScene(1);
  game.launch.Seconds(1.0);
  game.pause().Pause();
  game.pause().MainMenu();
  game.launch.Frames(3);
  // The music expected next is the same as at first launch, so the scene is checked first.
  ASSERT_EQ(game.runtime().current_scene(), 0);
  EXPECT_EQ(game.LastMusic(), Playing(content::clip::kMusicMenu)) << "back from a battle";
}

TEST(NewPlayer, ABattleBehindTheGateStartsItsMusicAsTheGateOpens) {
  struct Case {
    const char* sound;
    bool music;
  };
  for (Case c : {Case{"ON", true}, Case{"OFF", false}}) {
    Game game({{"Tutorial", "was_showed"}, {"PlayLoadScreen", 1}, {"Sound_State", c.sound}}, 1);
    ASSERT_TRUE(game.Shows("Gate"));
    game.UntilClockRuns();
    // One frame beyond the first running one gives the music time to start.
    game.launch.Frames(1);
    // Compares two truths: with the sound OFF the check passes for whatever was journaled last, as
    // long as it is not the battle clip starting.
    EXPECT_EQ(game.LastMusic() == Playing(content::clip::kMusicBattle), c.music) << c.sound;
    EXPECT_NE(game.launch.record().GetString("PlayOnResume"), "Yes") << c.sound;
  }
}

TEST(NewPlayer, AFingerDownWhenTheClockStopsNeverThrowsAfterIt) {
  Game game({}, 1);
  engine::Input& input = game.input();
  input.InjectTouch(1, engine::TouchPhase::kBegan, {300, 200});
  // The record is empty, so the tutorial will come and stop the clock with the finger still down.
  // It needs half a second of running clock, well within 120 frames.
  for (int frame = 0; frame < 120 && !game.Shows("TutorialPanel"); ++frame) game.launch.Frames(1);
  ASSERT_TRUE(game.Shows("TutorialPanel"));
  input.InjectTouch(1, engine::TouchPhase::kEnded, {300, 200});
  game.launch.Frames(2);
  // A tap on the lesson's close button, up and to the right of where the finger was.
  const engine::Vec2 close{945, 550};
  // From the first finger's place to this button is 645 to the right and 350 up, which would look
  // like a strong swipe if the old starting point were still remembered.
  input.InjectTouch(2, engine::TouchPhase::kBegan, close);
  game.launch.Frames(2);
  input.InjectTouch(2, engine::TouchPhase::kEnded, close);
  game.launch.Seconds(1.0);
  ASSERT_FALSE(game.Shows("TutorialPanel")) << "the tap closed the lesson";
  EXPECT_EQ(game.Throws(), 0);

  // The same hole on the way out of a battle: a restart forgets the finger that was down.
  input.InjectTouch(3, engine::TouchPhase::kBegan, {300, 200});
  game.launch.Frames(2);
  game.pause().Restart();
  // No frame runs in between, so the flag must be down as soon as Restart returns.
  EXPECT_FALSE(EventManager::Of(game.runtime()).instance->isSwipe);
}

TEST(NewPlayer, LosingFocusPausesTheBattleAndItsMusicUntilResume) {
  Game game({{"Tutorial", "was_showed"}, {"Sound_State", "ON"}}, 1);
  game.launch.Seconds(1.0);
  // Without this, the pause expected below could fail merely because no music was playing.
  ASSERT_EQ(game.LastMusic(), Playing(content::clip::kMusicBattle));
  game.input().InjectFocusLost();
  game.launch.Frames(1);
  EXPECT_TRUE(game.Shows("PausneMenu"));
  EXPECT_EQ(game.time_scale(), 0.0f);
  EXPECT_EQ(game.LastMusic(), "pause music_battle");
  game.launch.Seconds(2.0);  // the player comes back: nothing goes on by itself
  EXPECT_EQ(game.time_scale(), 0.0f);
  game.pause().Resume();
  // A resume and not a new play: the track goes on where it stopped.
  EXPECT_EQ(game.LastMusic(), "resume music_battle");
  EXPECT_EQ(game.time_scale(), 1.0f);
}

}  // namespace
}  // namespace gatehold
