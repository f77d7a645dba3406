#include "game/core/LoadScreen.h"

#include "game/audio/MusicManager.h"
#include "game/core/PlayerRecord.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace gatehold {

void LoadScreen::OnCreated() {
  runtime().clock().set_time_scale(0.0f);
  int play = runtime().preferences().GetInt(keys::kPlayLoadScreen);
  if (play != 0 && play != 1) {
    // Nothing would ever open a gate for such a value, and the battle would stand still.
    engine::log::Warning("PlayLoadScreen reads {}, neither 0 nor 1; the battle starts at once",
                         play);
    runtime().preferences().SetInt(keys::kPlayLoadScreen, 0);
  }
  if (runtime().preferences().GetInt(keys::kPlayLoadScreen) == 0) {
    runtime().clock().set_time_scale(1.0f);
    object().SetActive(false);
  }
}

void LoadScreen::OnFirstFrame() {
  if (runtime().preferences().GetInt(keys::kPlayLoadScreen) != 1) return;
  runtime().preferences().SetInt(keys::kPlayLoadScreen, 0);
  if (LoadScreenObj) LoadScreenObj->SetActive(true);
}

void LoadScreen::GateOpen() {
  runtime().clock().set_time_scale(1.0f);
  runtime().preferences().SetInt(keys::kPlayLoadScreen, 0);
  object().SetActive(false);
  // The battle's music was asked for while the gate held the clock; it starts as the gate opens.
  if (MusicManager* music = MusicManager::Of(runtime()).instance.get())
    music->StartPendingBackground();
}

}  // namespace gatehold
