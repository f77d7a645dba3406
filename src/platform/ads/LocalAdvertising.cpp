/*
 * Plays the part of an advertising service on the local machine. Requests change the state at once
 * but queue their outcome, and PollInput hands a message to the listeners only in a frame later
 * than the one that queued it. Show opens a VideoPlayer, which reports back through VideoEnded;
 * that removes the player's object and queues the result. A refused Show queues an error and then
 * a failed finish, so a caller waiting for OnVideoFinished gets an answer either way.
 */
#include "platform/ads/LocalAdvertising.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ads/VideoPlayer.h"

namespace engine {

const char* ToString(ShowResult result) {
  switch (result) {
    case ShowResult::kFailed:
      return "failed";
    case ShowResult::kSkipped:
      return "skipped";
    case ShowResult::kFinished:
      return "finished";
  }
  return "?";
}

void LocalAdvertising::AddListener(Handle<AdvertisingListener> listener) {
  std::erase_if(listeners_, [](const Handle<AdvertisingListener>& held) { return !held; });
  if (listener) listeners_.push_back(std::move(listener));
}

void LocalAdvertising::Initialize(std::string_view game_id, bool test_mode) {
  game_id_ = std::string(game_id);
  test_mode_ = test_mode;
  initialized_ = true;
  log::Info("Advertising: initialised for game '{}'{}", game_id_, test_mode ? " in test mode" : "");
  if (availability_ != AdAvailability::kUnready) {
    for (const char* placement : {"rewardedVideo", "video"}) Queue(Kind::kReady, placement);
  }
}

bool LocalAdvertising::IsReady(std::string_view /*placement*/) const {
  return initialized_ && availability_ != AdAvailability::kUnready && !showing_;
}

void LocalAdvertising::Show(std::string_view placement) {
  std::string name(placement);
  // The running video is left alone; only the second request fails.
  if (showing_) {
    Queue(Kind::kError, "a video is already showing");
    Queue(Kind::kFinished, name, ShowResult::kFailed);
    return;
  }
  // With kFail, IsReady answers true and the request is still refused here.
  if (!initialized_ || availability_ != AdAvailability::kReady) {
    log::Warning("Advertising: placement '{}' cannot show ({})", name,
                 !initialized_                               ? "not initialised"
                 : availability_ == AdAvailability::kUnready ? "not ready"
                                                             : "showing fails");
    Queue(Kind::kError, "the video could not be shown");
    Queue(Kind::kFinished, name, ShowResult::kFailed);
    return;
  }
  showing_ = true;
  showing_placement_ = name;
  player_ = HandleOf(VideoPlayer::Open(runtime_, *this, showcase_, kVideoSeconds));
  Queue(Kind::kStarted, name);
}

void LocalAdvertising::VideoEnded(ShowResult result) {
  // One video gives one finish message: a second report finds showing_ already cleared and does
  // nothing.
  if (!showing_) return;
  showing_ = false;
  if (VideoPlayer* player = player_.get()) runtime_.Remove(player->object());
  player_.reset();
  log::Info("Advertising: video of '{}' {}", showing_placement_, ToString(result));
  Queue(Kind::kFinished, showing_placement_, result);
}

void LocalAdvertising::Queue(Kind kind, std::string text, ShowResult result) {
  // A message stamped in frame 10 is held back by PollInput during frame 10 and goes out from
  // frame 11 on.
  queue_.push_back({kind, std::move(text), result, runtime_.frame_count()});
}

void LocalAdvertising::PollInput() {
  // A video whose screen was taken away (the program tearing down a scene) ends as failed.
  if (showing_ && !player_) VideoEnded(ShowResult::kFailed);
  if (queue_.empty()) return;
  // Due messages leave the queue before any listener runs, because a listener may call Show, which
  // pushes onto queue_.
  std::vector<Message> due;
  std::erase_if(queue_, [&](Message& message) {
    if (message.queued_in_frame >= runtime_.frame_count()) return false;
    due.push_back(std::move(message));
    return true;
  });
  for (const Message& message : due) Deliver(message);
}

void LocalAdvertising::Deliver(const Message& message) {
  // Listeners may add listeners; those hear from the next message on.
  std::vector<Handle<AdvertisingListener>> listeners = listeners_;
  for (const Handle<AdvertisingListener>& held : listeners) {
    // Checked at each listener's turn, as one called earlier in this loop may have destroyed it.
    AdvertisingListener* listener = held.get();
    if (!listener) continue;
    switch (message.kind) {
      case Kind::kReady:
        listener->OnPlacementReady(message.text);
        break;
      case Kind::kError:
        listener->OnAdvertisingError(message.text);
        break;
      case Kind::kStarted:
        listener->OnVideoStarted(message.text);
        break;
      case Kind::kFinished:
        listener->OnVideoFinished(message.text, message.result);
        break;
    }
  }
}

}  // namespace engine
