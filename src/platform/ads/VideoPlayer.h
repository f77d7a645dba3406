#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ads/VideoShowcase.h"

namespace engine {

class AudioSystem;
class Button;
class Image;
class LocalAdvertising;
class RectTransform;
class Runtime;
class Text;

// The local advertising client's video: a full-screen overlay that plays the showcase's slides
// one after another (each drifting and growing slowly, fading in and out), with a countdown of
// the seconds left and a Skip button. It runs on unscaled time, so it plays the same at any
// time scale, and it ends by telling its client, which removes it. While it shows, the game's
// own sound is hushed, as a video with sound of its own would have it.
class VideoPlayer : public Component {
 public:
  // Makes the overlay above every other canvas and starts it.
  static VideoPlayer& Open(Runtime& runtime, LocalAdvertising& client,
                           const VideoShowcase& showcase, float seconds);

  float seconds_left() const;
  // Skips, as the Skip button does.
  void Skip();

  void OnFrame() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void ShowFrame();

  LocalAdvertising* client_ = nullptr;  // systems outlive the objects of their runtime
  VideoShowcase showcase_;
  float length_ = 6.0f;
  float elapsed_ = 0.0f;
  bool ended_ = false;
  AudioSystem* hushed_ = nullptr;  // systems outlive the objects of their runtime
  Handle<Image> slide_;
  Handle<RectTransform> slide_rect_;
  Handle<Text> caption_;
  Handle<Text> countdown_;
  Handle<RectTransform> progress_;
};

}  // namespace engine
