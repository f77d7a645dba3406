#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace engine {
class Button;
class LocalGameServices;
class Runtime;
class SceneObject;
class Text;
}  // namespace engine

namespace gatehold::content {

class TextField;

// The options' entry for the game services. Its row says where saved games and scores are kept
// ("Online: <host>" or "Offline (this device)"); its button opens a board of its own in the
// options' place: the server's address to type and use, a way back to this device alone, a link
// code to show for another device, and a field for the code another device showed. The address
// chosen is kept in the record.
class GameServicesEntry : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> options_board;  // hidden while this board shows
  engine::Handle<engine::SceneObject> board;
  engine::Handle<engine::Text> row_status;
  engine::Handle<engine::Text> status;
  engine::Handle<engine::Text> code;
  engine::Handle<engine::Text> hint;
  engine::Handle<TextField> address;
  engine::Handle<TextField> link_code;

  void Open();
  void Close();
  void Connect();
  void PlayOffline();
  void ShowLinkCode();
  void Link();

  void OnCreated() override;
  // Keeps the status true to the account in use.
  void OnFrame() override { ShowStatus(); }
  // The options closed (Back, the back key) with this board open: it shuts with them.
  void OnDeactivated() override { Close(); }

  // "Online: <host>" or "Offline (this device)".
  static std::string StatusText(const std::string& server);

 private:
  engine::LocalGameServices* Services() const { return services_; }
  void Say(std::string text);
  void ShowStatus();

  engine::LocalGameServices* services_ = nullptr;  // found once; it lives as long as the runtime
  std::string shown_server_ = "?";
  unsigned asked_ = 0;  // the latest request, so a late answer to an earlier one is dropped
};

// Where the options board puts its rows, from its centre; the entry's board takes the same.
struct OptionsRows {
  engine::Vec2 board_size;
  float first_y = 0.0f;  // the middle of the first row
  float pitch = 0.0f;
  float label_x = 0.0f;  // the left edge of a row's name
  float choice_x = 0.0f;
  engine::Vec2 choice_size;
  float title_height = 0.0f;
  float padding = 0.0f;
  float back_height = 0.0f;
  float Y(int row) const { return first_y - static_cast<float>(row) * pitch; }
};

// The entry's row on the options board at row `row`, its own board on `panel` beside it.
GameServicesEntry& BuildGameServicesEntry(engine::Runtime& runtime, engine::SceneObject& panel,
                                          engine::SceneObject& options_board,
                                          const OptionsRows& rows, int row);

}  // namespace gatehold::content
