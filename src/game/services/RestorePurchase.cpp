/*
 * Runs a save or a load as a chain of client completions: sign-in if needed, the dialog, opening
 * the saved game, then a commit or a read. Restore puts the direction into save, and both the
 * branch after opening and the failure toast read it back, so it must not change while a chain is
 * under way. Completions hold a handle and do nothing to the object once it is gone. Steps that
 * need the client look it up again and end the chain if there is none.
 */
#include "game/services/RestorePurchase.h"

#include <cmath>
#include <ctime>

#include "game/menus/Shop_Canvas.h"
#include "game/services/CloudRecord.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace gatehold {

namespace {

constexpr const char* kSavedGameName = "NewGame";

}  // namespace

std::string LocalDateTimeText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  // The %c form follows the C locale in force. strftime returns 0 when the text doesn't fit, which
  // gives an empty string here.
  std::size_t length = std::strftime(text, sizeof text, "%c", &local);
  return std::string(text, length);
}

engine::GameServices* RestorePurchase::Client() const {
  auto* client = runtime().FindSystem<engine::GameServices>();
  if (!client) engine::log::Warning("Cloud save: no game-services client in this run");
  return client;
}

void RestorePurchase::OnCreated() {
  engine::GameServices* client = Client();
  if (!client) return;
  // Saved games are asked for before Initialize and Activate, so the client starts up with them
  // configured.
  client->Configure({.saved_games = true});
  client->Initialize();
  client->SetDebugLog(true);
  client->Activate();
}

void RestorePurchase::Restore(int n) {
  // Stored before the client is called, because the completions that follow rely on it.
  save = n == 0;
  engine::GameServices* client = Client();
  if (!client) return;
  if (client->IsSignedIn()) {
    ShowSelectUI();
    return;
  }
  client->SignIn([self = engine::HandleOf(*this)](bool success) {
    if (!self) return;
    if (success) {
      self->ShowSelectUI();
      engine::log::Info("Login Sucess");
    } else {
      engine::log::Info("Login failed");
      ToastOn(self->toast, "Sign-in failed");
    }
  });
}

void RestorePurchase::ShowSelectUI() {
  engine::GameServices* client = Client();
  if (!client) return;
  engine::SelectDialogRequest request{
      .title = "Select saved game", .max_shown = 5, .allow_create = true, .allow_delete = true};
  client->ShowSelectSavedGameUI(request,
                                [self = engine::HandleOf(*this)](auto status, const auto& game) {
                                  if (self) self->OnSavedGameSelected(status, game);
                                });
}

void RestorePurchase::OnSavedGameSelected(engine::SelectStatus status,
                                          const engine::SavedGameMetadata& /*game*/) {
  // Whatever entry was picked, the record lives in the one saved game.
  if (status == engine::SelectStatus::kSelected) OpenSavedGame(kSavedGameName);
  // Any other status, such as a closed dialog, matches neither test, and the flow ends without a
  // toast.
  if (status == engine::SelectStatus::kFailed) ShowFailure();
}

void RestorePurchase::OpenSavedGame(const std::string& filename) {
  engine::GameServices* client = Client();
  if (!client) return;
  // Between conflicting copies the longest played time wins, so the time SaveGame passes along has
  // a say in later conflicts.
  client->OpenWithAutomaticConflictResolution(
      filename, engine::DataSource::kCacheOrNetwork, engine::ConflictRule::kLongestPlayedTime,
      [self = engine::HandleOf(*this)](auto status, const auto& game) {
        if (self) self->OnSavedGameOpened(status, game);
      });
}

void RestorePurchase::OnSavedGameOpened(engine::RequestStatus status,
                                        const engine::SavedGameMetadata& game) {
  if (status != engine::RequestStatus::kSuccess) {
    engine::log::Info("Saved data opened ");
    ShowFailure();
    return;
  }
  // Built once the saved game is open, so a save carries the levels and the balance as they stand
  // now, not as they were at the button press.
  std::vector<uint8_t> bytes = EncodeCloudRecord(BuildCloudRecord(runtime().preferences()));
  // Whole seconds, rounded down: 95.8 becomes 95.
  auto played = static_cast<int64_t>(std::floor(runtime().clock().real_time()));
  if (save) {
    SaveGame(game, std::move(bytes), played);
  } else {
    LoadGameData(game);
  }
}

void RestorePurchase::SaveGame(const engine::SavedGameMetadata& game,
                               std::vector<uint8_t> savedData, int64_t totalPlaytime) {
  engine::GameServices* client = Client();
  if (!client) return;
  engine::SavedGameUpdate update{.played_seconds = totalPlaytime,
                                 .description = "Saved game at " + LocalDateTimeText()};
  // The metadata handed over by the open step names the game to write. The bytes are moved into
  // the call, so savedData can't be relied on after it.
  client->CommitUpdate(game, update, std::move(savedData),
                       [self = engine::HandleOf(*this)](auto status, const auto& written) {
                         if (self) self->OnSavedGameWritten(status, written);
                       });
}

void RestorePurchase::OnSavedGameWritten(engine::RequestStatus status,
                                         const engine::SavedGameMetadata& /*game*/) {
  if (status != engine::RequestStatus::kSuccess) {
    ShowFailure();
    return;
  }
  ToastOn(toast, "Saved to the cloud");
}

void RestorePurchase::ShowFailure() {
  // The direction is still in save at this point, so the failing steps of both flows can share
  // this one toast.
  ToastOn(toast, save ? "Saving failed" : "Loading failed");
}

void RestorePurchase::LoadGameData(const engine::SavedGameMetadata& game) {
  engine::GameServices* client = Client();
  if (!client) return;
  // Reading only delivers bytes; the player record stays as it is until OnSavedGameDataRead has
  // decoded them.
  client->ReadBinaryData(game, [self = engine::HandleOf(*this)](auto status, const auto& data) {
    if (self) self->OnSavedGameDataRead(status, data);
  });
}

void RestorePurchase::OnSavedGameDataRead(engine::RequestStatus status,
                                          const std::vector<uint8_t>& data) {
  if (status != engine::RequestStatus::kSuccess) {
    ShowFailure();
    return;
  }
  // 10 bytes give no value, and the load stops below with the player record untouched. 0 bytes
  // give an empty list, which restores nothing and is reported as an empty save.
  std::optional<std::vector<int32_t>> elements = DecodeCloudRecord(data);
  if (!elements) {
    engine::log::Warning("Cloud record of {} bytes is not whole elements; nothing restored",
                         data.size());
    ToastOn(toast, "Cloud save damaged, not loaded");
    return;
  }
  // The store has to be written before the shop's text is refreshed, or the diamond screen could
  // show the old balance.
  RestoreCloudRecord(*elements, runtime().preferences());
  if (shop_scr) shop_scr->ChangeDiamText();
  ToastOn(toast, elements->empty() ? "The cloud save is empty" : "Loaded from the cloud");
}

}  // namespace gatehold
