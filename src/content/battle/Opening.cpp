/*
 * Builds the two screens that cover the start of a battle: the castle gate that slides open and
 * the tutorial board. Both follow one pattern: the controlling component sits on the canvas, which
 * stays active, while the visible part is a child that starts inactive and is handed over by
 * handle. The gate's movement is an animation whose events call operations by name, and GateSound
 * answers one of them. BackFromTutorial comes last, as it needs the finished tutorial and the
 * pause menu's BackKey.
 */
#include "content/battle/Opening.h"

#include <memory>
#include <string_view>

#include "content/Ui.h"
#include "content/sounds/SoundBank.h"
#include "game/core/BackKey.h"
#include "game/core/LoadScreen.h"
#include "game/core/PauseMenu.h"
#include "game/core/ScreenGate.h"
#include "game/core/Tutorial.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Moves.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"

namespace gatehold::content {

namespace {

constexpr float kGateClosedSeconds = 0.8f;
constexpr float kGateOpeningSeconds = 1.1f;
constexpr float kWingWidth = 640.0f;  // reference pixels: each wing covers half the screen

// Only x changes; the wing's own y is kept. A wing that is missing or has no rectangle is passed
// over.
void SlideWing(engine::SceneObject& gate, std::string_view name, float x) {
  engine::SceneObject* wing = gate.FindChild(name);
  if (auto* rect = wing ? wing->GetComponent<engine::RectTransform>() : nullptr)
    rect->set_offset({x, rect->offset().y});
}

// Starts and stops gently, since the curve is flat at both ends. A quarter of the way through,
// eased is 0.0625 * 2.5 = 0.15625, so each wing has moved 100 of its 640 pixels, one left and one
// right.
void SlideWings(engine::SceneObject& gate, float open) {
  float eased = open * open * (3.0f - 2.0f * open);
  SlideWing(gate, "GateLeft", -kWingWidth * eased);
  SlideWing(gate, "GateRight", kWingWidth * eased);
}

// Runs through by time alone, without triggers: closed for 0.8 s, opening for 1.1 s, then open.
// The wings therefore finish 1.9 s after the start.
std::shared_ptr<const engine::AnimatorController> GateController() {
  engine::AnimationState closed;
  closed.name = "Closed";
  closed.length = kGateClosedSeconds;
  closed.next = "Opening";
  // Puts the wings back together, so a gate that is played again does not start from where they
  // last stood.
  closed.show = [](const engine::AnimationFrame& frame) { SlideWings(frame.object, 0.0f); };
  engine::AnimationState opening;
  opening.name = "Opening";
  opening.length = kGateOpeningSeconds;
  opening.next = "Open";
  // The rumble comes with the first movement, and "GateOpen" at the very end of the state, when
  // the wings are fully apart.
  opening.events = {{0.0f, "GateRumble"}, {kGateOpeningSeconds, "GateOpen"}};
  opening.show = [](const engine::AnimationFrame& frame) {
    SlideWings(frame.object, frame.normalized_time);
  };
  // Has no show function, so the wings stay where the last frame of "Opening" left them; the loop
  // keeps the state from ending.
  engine::AnimationState open;
  open.name = "Open";
  open.length = 1.0f;
  open.loop = true;
  engine::AnimationLayer layer{"Base", {closed, opening, open}, {}, "Closed"};
  return std::make_shared<const engine::AnimatorController>(
      std::vector<engine::AnimationLayer>{layer}, "Gate");
}

// Anchored to half the screen's width, from `from` to `from` + 0.5, and to its full height, so a
// wing covers its half at any screen shape. SlideWing finds it later by `name`.
engine::SceneObject& Wing(engine::Runtime& runtime, engine::SceneObject& gate, const char* name,
                          float from, const char* picture) {
  engine::SceneObject& wing = runtime.CreateObject(name, &gate);
  auto& rect = wing.AddComponent<engine::RectTransform>();
  rect.set_anchor_min({from, 0.0f});
  rect.set_anchor_max({from + 0.5f, 1.0f});
  rect.set_size({2.0f, 0.0f});  // a hair of overlap on the centre line
  wing.AddComponent<engine::Image>(picture);
  return wing;
}

// Plays the gate's rumble as the wings begin to move; the gate runs while the clock is held.
class GateSound : public engine::Component {
 public:
  std::shared_ptr<const engine::AudioClip> rumble;
  void OnCreated() override {
    // The name has to match the event in GateController, and the component has to sit on the gate
    // beside its Animator. Without an AudioPlayer the gate opens silently.
    RegisterOperation("GateRumble", [this] {
      if (auto* player = object().GetComponent<engine::AudioPlayer>()) {
        player->set_clip(rumble);
        player->Play();
      }
    });
  }
};

}  // namespace

engine::SceneObject& BuildLoadScreen(engine::Runtime& runtime) {
  engine::SceneObject& screen = ui::ScreenCanvas(runtime, "LoadScreen", 100);
  auto& load_screen = screen.AddComponent<LoadScreen>();
  engine::SceneObject& gate = runtime.CreateObject("Gate", &screen);
  gate.AddComponent<engine::RectTransform>().Stretch();
  Wing(runtime, gate, "GateLeft", 0.0f, "ui/gate_left.svg");
  Wing(runtime, gate, "GateRight", 0.5f, "ui/gate_right.svg");
  auto& animator = gate.AddComponent<engine::Animator>(GateController());
  animator.set_unscaled_time(true);  // it opens while the game clock is held at 0
  gate.AddComponent<ScreenGate>().scr = engine::HandleOf(load_screen);
  gate.AddComponent<engine::AudioPlayer>();
  auto& sound = gate.AddComponent<GateSound>();
  if (auto* audio = runtime.FindSystem<engine::AudioSystem>())
    sound.rumble = audio->FindClip(clip::kGateOpen);
  // Hidden only after everything on it is built. LoadScreen is on the parent, so it remains active
  // and holds the handle it needs to show the gate.
  gate.SetActive(false);
  load_screen.LoadScreenObj = engine::HandleOf(gate);
  return screen;
}

engine::SceneObject& BuildTutorial(engine::Runtime& runtime) {
  engine::SceneObject& canvas = ui::FittedCanvas(runtime, "TutorialCanvas", 90);
  auto& tutorial = canvas.AddComponent<Tutorial>();
  engine::SceneObject& panel = runtime.CreateObject("TutorialPanel", &canvas);
  panel.AddComponent<engine::RectTransform>().Stretch();
  panel.AddComponent<engine::Image>("", engine::Color{0.0f, 0.0f, 0.0f, 0.55f});
  ui::Picture(runtime, panel, "Board", {0.5f, 0.5f}, {}, {700, 470}, "ui/panel.svg");
  ui::Label(runtime, panel, "Title", {0.5f, 0.5f}, {0, 185}, {520, 56}, "Defend the castle!", 42.0f,
            ui::kInk);
  ui::Picture(runtime, panel, "Swipe", {0.5f, 0.5f}, {0, 75}, {260, 160}, "ui/tutorial_swipe.svg");
  // The lesson, from the first swipe to what the stamina bar says.
  struct Line {
    const char* name;
    const char* text;
    float font_size;
  };
  const Line lines[] = {
      {"Hint", "Swipe quickly to the right to throw.", 28.0f},
      {"Hint2", "A short quick flick reaches the wall.", 24.0f},
      {"Hint3", "A dotted arc shows where the throw lands.", 24.0f},
      {"Hint4", "Each throw uses stamina from the bar.", 24.0f},
      {"Hint5", "Empty it and the hero is exhausted for 3 s.", 24.0f},
  };
  // Five lines, 36 apart, have their centres from -30 down to -174. The last one ends at -191,
  // inside the board, whose lower edge is at -235; a sixth would reach -227 and nearly touch it.
  float y = -30.0f;
  for (const Line& line : lines) {
    ui::Label(runtime, panel, line.name, {0.5f, 0.5f}, {0, y}, {640, 34}, line.text, line.font_size,
              ui::kInk);
    y -= 36.0f;
  }
  engine::Button& close =
      ui::ButtonWith(runtime, panel, "Close", {0.5f, 0.5f}, {305, 190}, {76, 76}, "ui/close.svg");
  // The click handler keeps a handle instead of a reference, so a click after the tutorial is gone
  // does nothing.
  engine::Handle<Tutorial> handle = engine::HandleOf(tutorial);
  close.AddClickHandler([handle] {
    if (handle) handle->CloseTutorial();
  });
  if (auto* audio = runtime.FindSystem<engine::AudioSystem>())
    tutorial.button_sound = audio->FindClip(clip::kUiClick);
  // Deactivates the panel alone; the canvas with the Tutorial component stays active and can bring
  // it up through `tut`.
  panel.SetActive(false);
  tutorial.tut = engine::HandleOf(panel);
  return canvas;
}

// Lets the back key close the tutorial by pairing its panel with its close button in the pause
// menu's BackKey. It finds both by the names BuildTutorial gave them, and does nothing if either
// or the BackKey is missing. Call it once for each tutorial, as every call adds another entry.
void BackFromTutorial(engine::SceneObject& tutorial, PauseMenu& pause) {
  auto* keys = pause.object().GetComponent<BackKey>();
  engine::SceneObject* panel = tutorial.FindChild("TutorialPanel");
  engine::SceneObject* close = panel ? panel->FindChild("Close") : nullptr;
  if (!keys || !close) return;
  // Goes in at the front, ahead of the layers already listed, because the tutorial lies over the
  // others.
  keys->layers.insert(
      keys->layers.begin(),
      {engine::HandleOf(panel), engine::HandleOf(close->GetComponent<engine::Button>())});
}

}  // namespace gatehold::content
