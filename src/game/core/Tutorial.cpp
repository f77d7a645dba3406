/*
 * Decides on the first frame, by the text stored under keys::kTutorial, whether the lesson has
 * still to be shown. ShowTutorial stops the clock and CloseTutorial starts it again, so the two
 * must come in pairs.
 */
#include "game/core/Tutorial.h"

#include "game/audio/MusicManager.h"
#include "game/combat/EventManager.h"
#include "game/core/PlayerRecord.h"
#include "platform/Runtime.h"

namespace gatehold {

void Tutorial::OnFirstFrame() {
  if (runtime().preferences().GetString(keys::kTutorial).empty()) {
    StartTask("ShowTutorial", ShowTutorial());
  } else {
    runtime().ReleaseUnreferencedResources();
  }
}

engine::Task Tutorial::ShowTutorial() {
  // WaitSeconds runs on game time, so this wait has to be over before the scale drops to 0.
  co_await engine::WaitSeconds{0.5f};
  runtime().clock().set_time_scale(0.0f);
  // Stored as the lesson opens, so leaving without closing it still counts as having seen it.
  runtime().preferences().SetString(keys::kTutorial, "was_showed");
  if (tut) tut->SetActive(true);
}

void Tutorial::CloseTutorial() {
  runtime().clock().set_time_scale(1.0f);
  // A finger that was down when the lesson appeared would otherwise throw toward this button.
  EventManager::DropSwipeInProgress(runtime());
  runtime().preferences().SetString(keys::kTutorial, "was_showed");
  if (tut) tut->SetActive(false);
  if (MusicManager* music = MusicManager::Of(runtime()).instance.get())
    music->PlayMusic(button_sound);
  runtime().ReleaseUnreferencedResources();
}

}  // namespace gatehold
