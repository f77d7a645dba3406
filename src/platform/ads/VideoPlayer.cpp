/*
 * Builds the full-screen video out of ordinary scene objects and drives it by elapsed unscaled
 * time. Open creates the canvas and its parts, gives the player handles to those that change and
 * draws the first moment; from then on OnFrame adds time and ShowFrame works out slide, fade,
 * countdown and bar from elapsed_. The video ends once, by time or by Skip, and the client is
 * told. Activation hushes the game's audio and deactivation gives it back.
 */
#include "platform/ads/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Runtime.h"
#include "platform/ads/LocalAdvertising.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

constexpr int kOverlayOrder = 1000;  // above every canvas of the game
constexpr Vec2 kSlideSize{620.0f, 420.0f};
constexpr Vec2 kUprightBox{900.0f, 1280.0f};
constexpr float kFadeSeconds = 0.25f;
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The anchor serves as the pivot too, so a part pinned to a corner extends inward from it: the
// Skip button, with anchor {1, 1} and offset {-24, -24}, keeps its own corner 24 units in from the
// screen's.
SceneObject& Child(Runtime& runtime, SceneObject& parent, const char* name, Vec2 anchor, Vec2 size,
                   Vec2 offset = {}) {
  SceneObject& object = runtime.CreateObject(name, &parent);
  auto& rect = object.AddComponent<RectTransform>(anchor, size, offset);
  rect.set_pivot(anchor);
  return object;
}

}  // namespace

VideoPlayer& VideoPlayer::Open(Runtime& runtime, LocalAdvertising& client,
                               const VideoShowcase& showcase, float seconds) {
  SceneObject& root = runtime.CreateObject("RewardedVideo");
  runtime.SurviveSceneChanges(root);
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sort_order = kOverlayOrder;
  // Everything stays on screen at every aspect, upright too.
  canvas.scaling = CanvasScaling::kFitInside;
  canvas.portrait_reference = kUprightBox;
  // The backdrop takes every touch, so nothing below the video reacts.
  SceneObject& backdrop = runtime.CreateObject("Backdrop", &root);
  backdrop.AddComponent<RectTransform>().Stretch();
  backdrop.AddComponent<Image>("", Color{0.05f, 0.06f, 0.1f, 1.0f});
  if (!showcase.backdrop.empty()) {
    SceneObject& scenery = runtime.CreateObject("Scenery", &root);
    scenery.AddComponent<RectTransform>().Stretch();
    scenery.AddComponent<Image>(showcase.backdrop, Color{0.55f, 0.55f, 0.6f, 1.0f}).raycast_target =
        false;
  }
  Child(runtime, root, "Title", {0.5f, 1.0f}, {400, 70}, {0, -24})
      .AddComponent<Text>(showcase.title, 48.0f, kWhite);

  SceneObject& slide = Child(runtime, root, "Slide", {0.5f, 0.5f}, kSlideSize, {0, 10});
  auto& image = slide.AddComponent<Image>();
  image.preserve_aspect = true;
  image.raycast_target = false;
  auto& caption = Child(runtime, root, "Caption", {0.5f, 0.0f}, {860, 60}, {0, 70})
                      .AddComponent<Text>("", 40.0f, kWhite);

  // The seconds left, in a dark disc at the upper left.
  SceneObject& badge = Child(runtime, root, "Countdown", {0.0f, 1.0f}, {84, 84}, {24, -24});
  badge.AddComponent<Image>("", Color{0.0f, 0.0f, 0.0f, 0.55f}).raycast_target = false;
  auto& countdown = badge.AddComponent<Text>("", 44.0f, kWhite);

  // A bar along the bottom edge fills as the video plays.
  SceneObject& bar = runtime.CreateObject("Progress", &root);
  auto& bar_rect = bar.AddComponent<RectTransform>();
  // Both anchors start at the lower left corner, so the bar has no width until ShowFrame moves the
  // right one.
  bar_rect.set_anchor_min({0.0f, 0.0f});
  bar_rect.set_anchor_max({0.0f, 0.0f});
  bar_rect.set_pivot({0.0f, 0.0f});
  bar_rect.set_size({0.0f, 12.0f});
  bar.AddComponent<Image>("", Color{1.0f, 0.8f, 0.2f, 1.0f}).raycast_target = false;

  SceneObject& skip = Child(runtime, root, "Skip", {1.0f, 1.0f}, {200, 72}, {-24, -24});
  auto& skip_button = skip.AddComponent<Button>(showcase.button_picture, "Skip");
  skip_button.font_size = 34.0f;
  skip_button.label_color =
      showcase.button_picture.empty() ? kWhite : Color{0.1f, 0.1f, 0.1f, 1.0f};
  if (showcase.button_picture.empty()) skip_button.normal_tint = {0.3f, 0.3f, 0.35f, 0.9f};

  auto& player = root.AddComponent<VideoPlayer>();
  player.client_ = &client;
  player.showcase_ = showcase;
  // The lower limit keeps ShowFrame's divisions by length_ away from zero.
  player.length_ = std::max(seconds, 0.1f);
  player.slide_ = HandleOf(image);
  player.slide_rect_ = HandleOf(*slide.GetComponent<RectTransform>());
  player.caption_ = HandleOf(caption);
  player.countdown_ = HandleOf(countdown);
  player.progress_ = HandleOf(bar_rect);
  // The button keeps a handle rather than a reference, so a click that comes after the player is
  // gone does nothing.
  Handle<VideoPlayer> handle = HandleOf(player);
  skip_button.AddClickHandler([handle] {
    if (handle) handle->Skip();
  });
  player.ShowFrame();
  return player;
}

float VideoPlayer::seconds_left() const {
  return std::max(0.0f, length_ - elapsed_);
}

void VideoPlayer::Skip() {
  if (ended_) return;
  // Set before the call, because VideoEnded asks the runtime to remove this player's object;
  // nothing here touches the player afterwards.
  ended_ = true;
  client_->VideoEnded(ShowResult::kSkipped);
}

void VideoPlayer::OnActivated() {
  // Hush and Unhush must pair up, so a player that already holds the audio system does not hush it
  // again.
  if (hushed_) return;
  hushed_ = runtime().FindSystem<AudioSystem>();
  if (hushed_) hushed_->Hush();
}

void VideoPlayer::OnDeactivated() {
  if (hushed_) hushed_->Unhush();
  hushed_ = nullptr;
}

void VideoPlayer::OnFrame() {
  if (ended_) return;
  elapsed_ += runtime().clock().unscaled_delta_time();
  // Summed frame times can fall a hair short of the length through rounding; the tolerance spares
  // the video an extra frame at zero.
  if (elapsed_ + 1e-4f >= length_) {
    ended_ = true;
    client_->VideoEnded(ShowResult::kFinished);
    return;
  }
  ShowFrame();
}

void VideoPlayer::ShowFrame() {
  // Rounds up, so 5.98 seconds left reads 6. The small subtraction absorbs rounding: 5.00005 left
  // reads 5, not 6.
  if (countdown_)
    countdown_->text = std::to_string(static_cast<int>(std::ceil(seconds_left() - 1e-4f)));
  if (progress_) {
    // Its anchors span the played share of the screen's width.
    progress_->set_anchor_max({elapsed_ / length_, 0.0f});
    progress_->set_size({0.0f, 12.0f});
  }
  const auto& slides = showcase_.slides;
  if (slides.empty() || !slide_) return;
  // Three slides in 6 seconds get 2 seconds each; at 4.5 seconds the index is 2, into is 0.5 and t
  // is 0.25.
  float per_slide = length_ / static_cast<float>(slides.size());
  // The upper limit keeps the last slide when rounding would give an index one past the end.
  auto index = std::min(slides.size() - 1, static_cast<size_t>(elapsed_ / per_slide));
  float into = elapsed_ - per_slide * static_cast<float>(index);
  float t = into / per_slide;
  slide_->picture = slides[index].picture;
  // Rises over the first quarter second and falls over the last: 0.1 seconds after a slide starts,
  // or before it ends, the fade is 0.4.
  float fade = std::min({1.0f, into / kFadeSeconds, (per_slide - into) / kFadeSeconds});
  slide_->SetAlpha(std::clamp(fade, 0.0f, 1.0f));
  if (caption_) {
    caption_->text = slides[index].caption;
    caption_->SetAlpha(std::clamp(fade, 0.0f, 1.0f));
  }
  if (slide_rect_) {
    // Slow growth and a drift, left and right by turns.
    float grow = 0.92f + 0.14f * t;
    // Even slides move from +30 to -30 units and odd ones from -30 to +30, while grow goes from
    // 0.92 to 1.06.
    float drift = (index % 2 == 0 ? -1.0f : 1.0f) * (t - 0.5f) * 60.0f;
    slide_rect_->set_size({kSlideSize.x * grow, kSlideSize.y * grow});
    slide_rect_->set_offset({drift, 10.0f});
  }
}

}  // namespace engine
