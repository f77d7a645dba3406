#include "content/battle/DamageNumbers.h"

#include "game/enemies/Dmg_Text_PoolManager.h"
#include "game/enemies/Dmg_Text_Script.h"
#include "platform/Runtime.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gatehold::content {

namespace {

// A critical number is this much larger than a plain one, and carries the mark at its upper
// right.
constexpr float kCritScale = 1.45f;
constexpr engine::Vec2 kMarkAt{50.0f, 20.0f};
constexpr float kMarkSize = 30.0f;
// The dark rim that keeps a number readable on red and peach scenery.
constexpr engine::Color kOutline{0.1f, 0.06f, 0.04f, 1.0f};
constexpr float kOutlineWidth = 1.6f;

// One number: the world canvas draws a reference pixel as one world unit times the object's
// scale, which the pool divides by 40, so a label of 22 is 0.55 units (40 px at 720p) high. Its
// box holds the mark too, so that the whole number is kept on the screen.
void DamageNumber(engine::SceneObject& root) {
  auto& rect = root.AddComponent<engine::RectTransform>();
  rect.set_size({160.0f, 60.0f});
  auto flash = [&root](const char* name, const char* picture, float size) {
    engine::SceneObject& object = root.runtime().CreateObject(name, &root);
    object.AddComponent<engine::RectTransform>().set_size({size, size});
    auto& image = object.AddComponent<engine::Image>(picture);
    image.preserve_aspect = true;
    image.SetAlpha(0.0f);
    return engine::HandleOf(image);
  };
  auto spark = flash("Spark", "effects/hit_spark.svg", 48.0f);
  auto burst = flash("Burst", "effects/critical_burst.svg", 90.0f);
  // The label comes last among the children, so it is drawn over the flash.
  engine::SceneObject& number = root.runtime().CreateObject("Number", &root);
  number.AddComponent<engine::RectTransform>().set_size(rect.size());
  auto& label = number.AddComponent<engine::Text>("0", 22.0f, Dmg_Text_Script::kRed);
  label.outline = kOutline;
  label.outline_width = kOutlineWidth;
  auto mark = flash("CritMark", "effects/crit_mark.svg", kMarkSize);
  mark->object().set_local_position(kMarkAt);
  auto& script = root.AddComponent<Dmg_Text_Script>();
  script.myText = engine::HandleOf(label);
  script.spark = spark;
  script.burst = burst;
  script.mark = mark;
  script.crit_scale = kCritScale;
}

}  // namespace

engine::SceneObject& BuildDamageNumbers(engine::Runtime& runtime, engine::Camera& camera) {
  engine::SceneObject& object = runtime.CreateObject("Dmg_Text_Generator");
  auto& canvas = object.AddComponent<engine::Canvas>();
  canvas.mode = engine::CanvasMode::kWorld;
  canvas.sort_order = 5;
  canvas.keep_on_screen = true;
  engine::Handle<engine::Camera> view = engine::HandleOf(camera);
  canvas.world.to_screen = [view](engine::Vec2 world) {
    return view ? view->WorldToScreen(world) : world;
  };
  canvas.world.pixels_per_unit = [view] { return view ? view->pixels_per_unit() : 1.0f; };
  object.AddComponent<Dmg_Text_PoolManager>().text = DamageNumber;
  return object;
}

}  // namespace gatehold::content
