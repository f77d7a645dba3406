/*
 * Keeps the stored sound switch, the two displays and the living music manager in step. Creation
 * fills an empty setting with "ON"; after that each button stores the value, passes it on if a
 * manager exists, and swaps the displays.
 */
#include "game/audio/SoundController.h"

#include "game/audio/MusicManager.h"
#include "game/core/PlayerRecord.h"
#include "platform/Runtime.h"

namespace gatehold {

void SoundController::OnCreated() {
  auto& record = runtime().preferences();
  if (record.GetString(keys::kSoundState).empty()) record.SetString(keys::kSoundState, "ON");
}

void SoundController::OnFirstFrame() {
  state = runtime().preferences().GetString(keys::kSoundState);
  // Everything but "OFF" shows as on. Only one display is activated and the other is left as it
  // was.
  if (state == "OFF") {
    if (Sound_OFF) Sound_OFF->SetActive(true);
  } else if (Sound_ON) {
    Sound_ON->SetActive(true);
  }
}

void SoundController::Set_ON() {
  runtime().preferences().SetString(keys::kSoundState, "ON");
  if (MusicManager* music = MusicManager::Of(runtime()).instance.get()) music->Change_StateON();
  if (Sound_ON) Sound_ON->SetActive(true);
  if (Sound_OFF) Sound_OFF->SetActive(false);
}

void SoundController::Set_OFF() {
  runtime().preferences().SetString(keys::kSoundState, "OFF");
  if (MusicManager* music = MusicManager::Of(runtime()).instance.get()) music->Change_StateOFF();
  if (Sound_ON) Sound_ON->SetActive(false);
  if (Sound_OFF) Sound_OFF->SetActive(true);
}

}  // namespace gatehold
