/*
 * Runs one damage number from TurnOn until its object switches itself off. TurnOn sets the plain
 * look and starts the fade and the Movement task together; Crit then restyles the same number.
 * Movement watches the fade's alpha to know when to stop.
 */
#include "game/enemies/Dmg_Text_Script.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/Task.h"

namespace gatehold {

void Dmg_Text_Script::TurnOn(int dmg) {
  if (!myText) return;
  myText->SetAlpha(1.0f);
  myText->text = std::to_string(dmg);
  Plain();
  Flash(spark, burst);
  StartAnim();
}

void Dmg_Text_Script::Crit() {
  if (myText) {
    myText->color = kCritYellow;
    if (plain_font_size_ > 0.0f) myText->font_size = plain_font_size_ * crit_scale;
  }
  if (mark) {
    mark->SetAlpha(1.0f);
    mark->CrossFadeAlpha(0.0f, 1.0f);  // with the number
  }
  // TurnOn has already lit the spark, so the swapped arguments hide it and light the burst
  // instead.
  Flash(burst, spark);
}

void Dmg_Text_Script::Plain() {
  // Noted once, before Crit has enlarged anything; reading it at every showing could take an
  // enlarged size for the plain one.
  if (plain_font_size_ <= 0.0f) plain_font_size_ = myText->font_size;
  myText->font_size = plain_font_size_;
  if (mark) mark->SetAlpha(0.0f);
}

void Dmg_Text_Script::Flash(const engine::Handle<engine::Image>& shown,
                            const engine::Handle<engine::Image>& hidden) {
  if (hidden) hidden->SetAlpha(0.0f);
  if (!shown) return;
  shown->SetAlpha(1.0f);
  shown->CrossFadeAlpha(0.0f, 0.35f);
}

void Dmg_Text_Script::StartAnim() {
  if (!myText) return;
  myText->CrossFadeAlpha(0.0f, 1.0f);
  StartTask("Movement", Movement());
}

engine::Task Dmg_Text_Script::Movement() {
  while (myText && myText->GetAlpha() != 0.0f) {
    engine::Vec2 from = object().position();
    // At 60 frames per second 100 * delta_time is about 1.67 and is clamped to 1, a full 0.03
    // step; at 200 it is 0.5, half a step.
    float t = std::clamp(runtime().clock().delta_time() * 100.0f, 0.0f, 1.0f);
    object().set_position(engine::Lerp(from, from + engine::Vec2{0.0f, 0.03f}, t));
    co_await engine::NextFrame{};
  }
  object().SetActive(false);
  if (myText) {
    myText->color = kRed;
    Plain();
  }
}

}  // namespace gatehold
