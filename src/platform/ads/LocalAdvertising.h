#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/RuntimeSystem.h"
#include "platform/ads/AdvertisingClient.h"
#include "platform/ads/VideoShowcase.h"

namespace engine {

class Runtime;
class VideoPlayer;

// Whether the local client has videos: all placements ready once initialised, none ready, or
// ready but every show fails.
enum class AdAvailability { kReady, kUnready, kFail };

// The advertising client of this machine. It serves every placement with one video of its own:
// a full-screen showcase, `kVideoSeconds` long on unscaled time, with a countdown and a Skip
// button, drawn above everything else; whatever lies below takes no touch while it shows. The
// showcase's pictures are given by the game's content.
class LocalAdvertising : public RuntimeSystem, public AdvertisingClient {
 public:
  static constexpr float kVideoSeconds = 6.0f;

  explicit LocalAdvertising(Runtime& runtime) : runtime_(runtime) {}

  void set_availability(AdAvailability availability) { availability_ = availability; }
  AdAvailability availability() const { return availability_; }
  void set_showcase(VideoShowcase showcase) { showcase_ = std::move(showcase); }
  const VideoShowcase& showcase() const { return showcase_; }
  const std::string& game_id() const { return game_id_; }
  bool test_mode() const { return test_mode_; }

  void AddListener(Handle<AdvertisingListener> listener) override;
  void Initialize(std::string_view game_id, bool test_mode) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsReady(std::string_view placement) const override;
  void Show(std::string_view placement) override;
  bool IsShowing() const override { return showing_; }

  // The video's player calls this when it ends.
  void VideoEnded(ShowResult result);

  void PollInput() override;

 private:
  enum class Kind { kReady, kError, kStarted, kFinished };
  struct Message {
    Kind kind;
    std::string text;  // placement, or the error
    ShowResult result = ShowResult::kFailed;
    unsigned long long queued_in_frame = 0;
  };

  void Queue(Kind kind, std::string text, ShowResult result = ShowResult::kFailed);
  void Deliver(const Message& message);

  Runtime& runtime_;
  AdAvailability availability_ = AdAvailability::kReady;
  VideoShowcase showcase_;
  std::vector<Handle<AdvertisingListener>> listeners_;
  std::vector<Message> queue_;
  std::string game_id_;
  bool test_mode_ = false;
  bool initialized_ = false;
  bool showing_ = false;
  std::string showing_placement_;
  Handle<VideoPlayer> player_;
};

}  // namespace engine
