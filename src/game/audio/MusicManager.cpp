/*
 * Filters the game's sounds through `state`, a copy of the stored sound switch that is read on the
 * first frame and later changed by Change_StateON and Change_StateOFF. Effects and the exhaust
 * sound start only while it is "ON" and `lose` is false. The background goes through
 * CheckBackground, which stops it, plays it, or, with the clock stopped, leaves a stored request
 * that StartPendingBackground settles.
 */
#include "game/audio/MusicManager.h"

#include "game/core/PlayerRecord.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace gatehold {

void MusicManager::OnFirstFrame() {
  lose = false;
  engine::Handle<MusicManager>& instance = Of(runtime()).instance;
  if (!instance) {
    instance = engine::HandleOf(*this);
  } else if (instance.get() != this) {
    runtime().Remove(object());
  }
  // Even a copy on its way out binds and starts its own scene's music: that is how the menu
  // music starts again when the menu scene is loaded after a battle.
  runtime().SurviveSceneChanges(object());
  // Read before AssignBackground: with `state` still empty, CheckBackground would stop the music
  // instead of starting it.
  state = runtime().preferences().GetString(keys::kSoundState);
  AssignBackground();
}

void MusicManager::PlayMusic(const std::shared_ptr<const engine::AudioClip>& music) {
  if (!SoundAllowed() || !curr_audio) return;
  curr_audio->set_clip(music);
  curr_audio->Play();
  engine::log::Info("Played");
}

void MusicManager::PlayExhaust(const std::shared_ptr<const engine::AudioClip>& music) {
  if (!SoundAllowed() || !Exhaust_Player) return;
  Exhaust_Player->set_clip(music);
  Exhaust_Player->Play();
}

void MusicManager::PauseExhaust() {
  if (Exhaust_Player) Exhaust_Player->Pause();
}

void MusicManager::Resume_Exhaust() {
  if (state == "ON" && Exhaust_Player) Exhaust_Player->UnPause();
}

void MusicManager::Stop_Exhaust() {
  if (!Exhaust_Player) return;
  Exhaust_Player->set_clip(nullptr);
  Exhaust_Player->Stop();
}

// Replaces both handles even when the old ones are still live, so the music follows the scene just
// loaded.
void MusicManager::AssignBackground() {
  engine::SceneObject* found = runtime().Find("Music_Background");
  MusicBackground = engine::HandleOf(found);
  Background = found ? engine::HandleOf(found->GetComponent<engine::AudioPlayer>())
                     : engine::Handle<engine::AudioPlayer>();
  CheckBackground();
}

void MusicManager::CheckBackground() {
  // The handle is empty once its player is gone, so the new scene's player is looked up here.
  if (!Background) {
    engine::SceneObject* found = runtime().Find("Music_Background");
    if (!found) return;
    MusicBackground = engine::HandleOf(found);
    Background = engine::HandleOf(found->GetComponent<engine::AudioPlayer>());
    if (!Background) return;
  }
  if (state != "ON") {
    Background->Stop();
    return;
  }
  if (runtime().clock().time_scale() != 0.0f) {
    Background->Play();
    return;
  }
  runtime().preferences().SetString(keys::kPlayOnResume, "Yes");
}

// The clock must already run: at time scale 0 CheckBackground writes "Yes" again, and the last
// line then replaces it with "No", losing the request.
void MusicManager::StartPendingBackground() {
  engine::PreferenceStore& record = runtime().preferences();
  if (record.GetString(keys::kPlayOnResume) != "Yes") return;
  CheckBackground();
  record.SetString(keys::kPlayOnResume, "No");
}

void MusicManager::Change_StateON() {
  state = "ON";
  CheckBackground();
}

void MusicManager::Change_StateOFF() {
  state = "OFF";
  CheckBackground();
}

}  // namespace gatehold
