/*
 * One component both asks for videos and listens for their outcome, so a request and its reward
 * share the placement names kept here. The sounds, the shop and the button are set from outside.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/ads/AdvertisingClient.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Button.h"

namespace gatehold {

class Shop_Canvas;

// The diamond screen's videos: a rewarded video watched to the end pays 300 diamonds.
class AdsHandler : public engine::Component, public engine::AdvertisingListener {
 public:
  static constexpr int kReward = 300;

  std::string game_id_Android;
  bool enableTestMode = false;
  std::shared_ptr<const engine::AudioClip> back_button;
  std::shared_ptr<const engine::AudioClip> buy_button;
  engine::Handle<Shop_Canvas> shop_scr;
  engine::Handle<engine::Button> watch_button;

  void OnFirstFrame() override;

  void InitializeAds();
  void CheckAds();
  void WatchVideo();
  void WatchInterAd();

  void OnVideoFinished(std::string_view placement, engine::ShowResult result) override;

 private:
  engine::AdvertisingClient* Client() const;

  // Empty until InitializeAds copies game_id_Android into it.
  std::string game_id;
  // Used for the readiness check, the request and the reward test alike.
  std::string rewardedVideoId = "rewardedVideo";
  std::string interAdId = "video";
};

}  // namespace gatehold
