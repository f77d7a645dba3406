#include "content/menu/MenuScene.h"

#include "content/Game.h"
#include "content/Music.h"
#include "content/Ui.h"
#include "content/menu/GameServicesButtons.h"
#include "content/menu/StartSceneForwarder.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundController.h"
#include "game/core/PlayerRecord.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace gatehold::content {

namespace {

void BuildSoundSwitch(engine::Runtime& runtime, engine::SceneObject& canvas) {
  engine::SceneObject& holder =
      ui::Place(runtime, canvas, "SoundSwitch", {1, 1}, {-24, -24}, {88, 88});
  auto& sound_switch = holder.AddComponent<SoundController>();
  engine::Button& on =
      ui::ButtonWith(runtime, holder, "Sound_ON", {0.5f, 0.5f}, {}, {88, 88}, "ui/sound_on.svg");
  engine::Button& off =
      ui::ButtonWith(runtime, holder, "Sound_OFF", {0.5f, 0.5f}, {}, {88, 88}, "ui/sound_off.svg");
  on.object().SetActive(false);
  off.object().SetActive(false);
  sound_switch.Sound_ON = engine::HandleOf(on.object());
  sound_switch.Sound_OFF = engine::HandleOf(off.object());
  engine::Handle<SoundController> handle = engine::HandleOf(sound_switch);
  on.AddClickHandler([handle] {
    if (handle) handle->Set_OFF();
  });
  off.AddClickHandler([handle] {
    if (handle) handle->Set_ON();
  });
}

void BuildMusicManager(engine::Runtime& runtime) {
  engine::SceneObject& object = runtime.CreateObject("MusicManager");
  auto& manager = object.AddComponent<MusicManager>();
  manager.curr_audio = engine::HandleOf(object.AddComponent<engine::AudioPlayer>());
  manager.Exhaust_Player = engine::HandleOf(object.AddComponent<engine::AudioPlayer>());
}

}  // namespace

void BuildMenuScene(engine::Runtime& runtime, const GameSettings& settings, bool go_on) {
  engine::SceneObject& camera = runtime.CreateObject("Main Camera");
  camera.AddComponent<engine::Camera>().background = {0.24f, 0.5f, 0.82f, 1.0f};

  engine::SceneObject& canvas = ui::ScreenCanvas(runtime, "MenuCanvas");
  engine::SceneObject& backdrop = runtime.CreateObject("Backdrop", &canvas);
  backdrop.AddComponent<engine::RectTransform>().Stretch();
  backdrop.AddComponent<engine::Image>("backgrounds/summer.svg").raycast_target = false;
  ui::Place(runtime, canvas, "TitleBoard", {0.5f, 0.62f}, {}, {760, 200})
      .AddComponent<engine::Image>("ui/panel.svg")
      .raycast_target = false;
  ui::Picture(runtime, canvas, "Hero", {0.2f, 0.2f}, {}, {260, 260}, "heroes/olaf_6.svg");
  ui::Picture(runtime, canvas, "Foe", {0.82f, 0.2f}, {}, {260, 260}, "enemies/werevolf.svg");
  ui::Label(runtime, canvas, "Title", {0.5f, 0.62f}, {}, {700, 140}, "Gatehold", 104.0f, ui::kInk);
  // Until the main menu and the upgrade menu exist, this is the way back into battle: it
  // enters as the upgrade menu's Continue does, behind the gate.
  engine::Button& play = ui::ButtonWith(runtime, canvas, "Play", {0.5f, 0.35f}, {}, {320, 96},
                                        "ui/button.svg", "Play");
  play.font_size = 44.0f;
  play.AddClickHandler([&runtime] {
    runtime.preferences().SetInt(keys::kPlayLoadScreen, 1);
    runtime.LoadScene(1);
  });
  BuildGameServicesButtons(runtime, ButtonRowAtUpperLeft(runtime, canvas));
  // The switch is made before the music manager, so a first launch starts with sound on.
  BuildSoundSwitch(runtime, canvas);
  BuildMusicManager(runtime);
  BuildMusicBackground(runtime);

  if (go_on && settings.start_scene != 0) {
    runtime.CreateObject("StartScene").AddComponent<StartSceneForwarder>().scene =
        settings.start_scene;
  }
}

}  // namespace gatehold::content
