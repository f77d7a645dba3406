#pragma once

#include <string>
#include <string_view>

#include "platform/Handle.h"

namespace engine {

// How the showing of a video ended.
enum class ShowResult { kFailed, kSkipped, kFinished };

const char* ToString(ShowResult result);

// Told what the advertising client does. Every call comes on the main thread, in a frame after
// the request that caused it, as a network service's answer would.
class AdvertisingListener {
 public:
  virtual ~AdvertisingListener() = default;
  virtual void OnPlacementReady(std::string_view /*placement*/) {}
  virtual void OnAdvertisingError(std::string_view /*message*/) {}
  virtual void OnVideoStarted(std::string_view /*placement*/) {}
  virtual void OnVideoFinished(std::string_view placement, ShowResult result) = 0;
};

// The advertising client the game reaches: initialised once with the game's identifier, it
// reports whether a placement has a video ready and shows it full-screen; the outcome reaches
// the listeners. Listeners are held weakly, so a listener that goes away is simply not told.
class AdvertisingClient {
 public:
  virtual ~AdvertisingClient() = default;

  virtual void AddListener(Handle<AdvertisingListener> listener) = 0;
  virtual void Initialize(std::string_view game_id, bool test_mode) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady(std::string_view placement) const = 0;
  virtual void Show(std::string_view placement) = 0;
  // A video covers the screen now.
  virtual bool IsShowing() const = 0;
};

}  // namespace engine
