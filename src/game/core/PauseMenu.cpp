/*
 * Stops and restarts the battle through the clock's time scale, where zero means that something
 * already holds the game. Pause and the loss of attention both end in Freeze, and Resume undoes
 * it. The ways out to another scene set the clock running again first, then drop the unfinished
 * swipe and clear the hero before loading.
 */
#include "game/core/PauseMenu.h"

#include "game/audio/MusicManager.h"
#include "game/combat/EventManager.h"
#include "game/combat/Shoot.h"
#include "game/menus/FirstMenuCanvas.h"
#include "platform/Runtime.h"
#include "platform/input/Input.h"

namespace gatehold {

void PauseMenu::OnFirstFrame() {
  engine::SceneObject* found = runtime().FindWithTag("Player");
  playerr = engine::HandleOf(found);
  hero = engine::HandleOf(found ? found->GetComponent<Shoot>() : nullptr);
}

void PauseMenu::PlayButtonSound() {
  if (MusicManager* music = MusicManager::Of(runtime()).instance.get())
    music->PlayMusic(Button_Sound);
}

void PauseMenu::OnFrame() {
  const auto* input = runtime().FindSystem<engine::Input>();
  // The time scale check makes Freeze run once per loss of attention and leaves a clock stopped by
  // something else alone.
  if (input && input->left_game() && runtime().clock().time_scale() != 0.0f) Freeze();
}

void PauseMenu::Pause() {
  if (runtime().clock().time_scale() == 0.0f) return;  // the gate, the tutorial or the end
  PlayButtonSound();
  Freeze();
}

void PauseMenu::Freeze() {
  engine::Clock& clock = runtime().clock();
  if (MusicManager* music = MusicManager::Of(runtime()).instance.get()) music->PauseExhaust();
  clock.set_time_scale(0.0f);
  if (PausneMenu) PausneMenu->SetActive(true);
  if (Background_Music) Background_Music->Pause();
  // A swipe begun before the pause would otherwise still be in progress on Resume.
  EventManager::DropSwipeInProgress(runtime());
}

void PauseMenu::Resume() {
  runtime().clock().set_time_scale(1.0f);
  PlayButtonSound();
  if (MusicManager* music = MusicManager::Of(runtime()).instance.get()) {
    music->Resume_Exhaust();
    // Background music that was asked for while the clock stood still gets its start here.
    music->StartPendingBackground();
  }
  if (PausneMenu) PausneMenu->SetActive(false);
  if (Background_Music) Background_Music->UnPause();
}

void PauseMenu::MainMenu() {
  PlayButtonSound();
  runtime().clock().set_time_scale(1.0f);
  EventManager::DropSwipeInProgress(runtime());
  clear();
  runtime().LoadScene(0);
}

void PauseMenu::MainMenuDeath() {
  MainMenu();
  FirstMenuCanvas::Of(runtime()).after_death = true;
}

void PauseMenu::Restart() {
  PlayButtonSound();
  runtime().clock().set_time_scale(1.0f);
  // The finger that was down when the clock stopped must not throw in the new battle.
  EventManager::DropSwipeInProgress(runtime());
  clear();
  runtime().LoadScene(1);
}

void PauseMenu::clear() {
  // The handle is empty when no object tagged "Player" with a Shoot was found.
  if (hero) hero->clear();
}

}  // namespace gatehold
