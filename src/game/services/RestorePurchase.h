#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/services/Toast.h"
#include "platform/Component.h"
#include "platform/services/GameServices.h"

namespace gatehold {

class Shop_Canvas;

// The cloud save of the player record, in the menu scene. Its save and load buttons call
// Restore; the flow signs the player in when needed, shows the service's saved-game dialog and,
// once the player has picked an entry there, opens the saved game "NewGame" and writes the
// cloud record into it or restores the player record from it. Every step after Restore is a
// completion of the game-services client, called on the main thread; the flow's outcome, good
// or bad, shows on the toast (the player closing the dialog is no outcome).
class RestorePurchase : public engine::Component {
 public:
  // The diamond screen, whose balance is refreshed after a load.
  engine::Handle<Shop_Canvas> shop_scr;
  // The line that tells the player how a save or a load went; optional.
  engine::Handle<Toast> toast;
  // The direction of the flow under way: true saves, false loads.
  bool save = false;

  void OnCreated() override;

  // 0 saves, any other value loads.
  void Restore(int n);

  void ShowSelectUI();
  void OnSavedGameSelected(engine::SelectStatus status, const engine::SavedGameMetadata& game);
  void OpenSavedGame(const std::string& filename);
  void OnSavedGameOpened(engine::RequestStatus status, const engine::SavedGameMetadata& game);
  void SaveGame(const engine::SavedGameMetadata& game, std::vector<uint8_t> savedData,
                int64_t totalPlaytime);
  void LoadGameData(const engine::SavedGameMetadata& game);
  void OnSavedGameWritten(engine::RequestStatus status, const engine::SavedGameMetadata& game);
  void OnSavedGameDataRead(engine::RequestStatus status, const std::vector<uint8_t>& data);

 private:
  engine::GameServices* Client() const;
  // The toast for a flow that went wrong at any step.
  void ShowFailure();
};

// The current local date and time as the description of a saved game shows it.
std::string LocalDateTimeText();

}  // namespace gatehold
