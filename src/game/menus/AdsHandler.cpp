/*
 * Requests videos from the runtime's advertising client and pays diamonds for a finished rewarded
 * one. The first frame registers this object as listener, initializes the client and then sets the
 * watch button. WatchVideo and WatchInterAd only ask for a video; its outcome comes back through
 * OnVideoFinished. The client is looked up again at each use, and without one the requests do
 * nothing.
 */
#include "game/menus/AdsHandler.h"

#include "game/core/Wallet.h"
#include "game/menus/MenuSound.h"
#include "game/menus/Shop_Canvas.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace gatehold {

engine::AdvertisingClient* AdsHandler::Client() const {
  return runtime().FindSystem<engine::AdvertisingClient>();
}

void AdsHandler::OnFirstFrame() {
  if (engine::AdvertisingClient* client = Client()) {
    client->AddListener(engine::Handle<engine::AdvertisingListener>(engine::HandleOf(*this)));
  } else {
    engine::log::Warning("No advertising client: the videos stay unavailable");
  }
  InitializeAds();
  CheckAds();
}

void AdsHandler::InitializeAds() {
  game_id = game_id_Android;
  if (engine::AdvertisingClient* client = Client()) client->Initialize(game_id, enableTestMode);
}

void AdsHandler::CheckAds() {
  engine::AdvertisingClient* client = Client();
  if (watch_button) watch_button->interactable = client && client->IsReady(rewardedVideoId);
}

void AdsHandler::WatchVideo() {
  PlayMenuSound(runtime(), back_button);
  if (engine::AdvertisingClient* client = Client()) client->Show(rewardedVideoId);
}

void AdsHandler::WatchInterAd() {
  if (engine::AdvertisingClient* client = Client()) client->Show(interAdId);
}

void AdsHandler::OnVideoFinished(std::string_view placement, engine::ShowResult result) {
  if (result == engine::ShowResult::kFailed) {
    engine::log::Error("Video failed to show.");
    return;
  }
  if (result == engine::ShowResult::kSkipped) {
    engine::log::Warning("Video was skipped.");
    return;
  }
  // Both kinds of video report here, so the placement decides: a finished interAdId video pays
  // nothing.
  if (placement != rewardedVideoId) return;
  PlayMenuSound(runtime(), buy_button);
  engine::log::Info("Video completed. User rewarded {} credits.", kReward);
  Wallet wallet(runtime().preferences());
  // Read before Earn, so both log lines show the balance without the new reward.
  int balance = wallet.Balance();
  engine::log::Info("{}", balance);
  engine::log::Info("{}DIA", balance);
  wallet.Earn(kReward);
  // The shop reads the stored balance again, so this has to follow Earn.
  if (shop_scr) shop_scr->ChangeDiamText();
}

}  // namespace gatehold
