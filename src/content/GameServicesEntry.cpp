/*
 * Builds the game services' row and their hidden board, and carries out what the buttons and
 * fields ask. The builder fills the component's handles, and clicks and submitted text come back
 * to it through a handle, so a widget that outlives it does nothing. Connecting, going offline and
 * linking check what they need, call the services or their account, and report in the hint line.
 * The account answers through callbacks, and asked_ ties an answer to its request, so it must go
 * up whenever a newer action makes a pending answer stale.
 */
#include "content/GameServicesEntry.h"

#include <utility>

#include "content/TextField.h"
#include "content/Ui.h"
#include "game/core/GameOptions.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/ServerAddress.h"

namespace gatehold::content {
namespace {

constexpr float kNameFont = 28.0f;
constexpr float kFieldFont = 24.0f;
constexpr float kHintFont = 22.0f;
constexpr float kButtonFont = 24.0f;

void OnClick(engine::Button& button, engine::Handle<GameServicesEntry> entry,
             void (GameServicesEntry::*act)(), float font = kButtonFont) {
  button.font_size = font;
  button.AddClickHandler([entry, act] {
    if (entry) (entry.get()->*act)();
  });
}

// The code in two groups of four, as the player reads it out.
std::string Grouped(const std::string& code) {
  // "ABCD1234" becomes "ABCD 1234"; a code of another length is shown as it came.
  return code.size() == 8 ? code.substr(0, 4) + " " + code.substr(4) : code;
}

std::string Trimmed(const std::string& text) {
  std::size_t start = text.find_first_not_of(' ');
  // Text that is empty or all spaces ends here, since substr would throw if it started at npos.
  // Otherwise "  ab " has its first letter at 2 and its last at 3, so 3 - 2 + 1 = 2 characters are
  // kept.
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

}  // namespace

std::string GameServicesEntry::StatusText(const std::string& server) {
  return server.empty() ? "Offline (this device)" : "Online: " + engine::ServerHost(server);
}

void GameServicesEntry::OnCreated() {
  // Null in a run without the local client, so each method that uses it checks first.
  services_ = runtime().FindSystem<engine::LocalGameServices>();
}

void GameServicesEntry::Say(std::string text) {
  if (hint) hint->text = std::move(text);
}

void GameServicesEntry::ShowStatus() {
  auto* services = Services();
  std::string_view server = services ? services->account().Server() : std::string_view();
  // This runs every frame, so the labels are touched only when the address changes. The initial
  // "?" differs from a real address and from the empty one of offline play, so the first call
  // fills them.
  if (server == shown_server_) return;
  // The view does not own its characters; later frames compare with this copy.
  shown_server_ = server;
  std::string text = StatusText(shown_server_);
  if (row_status) row_status->text = text;
  if (status) status->text = text;
  // A code still on show was made by the server used before, so it goes with it.
  if (code) code->text.clear();
}

void GameServicesEntry::Open() {
  if (!board || !options_board) return;
  ShowStatus();
  // Only an empty field is filled, so an address typed but not yet used is still there when the
  // board is opened again.
  if (address && address->text().empty()) address->SetText(shown_server_);
  Say("");
  // The entry's own object hangs on the panel, not on this board, so hiding the board does not
  // deactivate the entry and set off Close.
  options_board->SetActive(false);
  board->SetActive(true);
}

// Also runs when the options are closed, so that they next open on their own board rather than on
// this one.
void GameServicesEntry::Close() {
  if (!board || !options_board) return;
  board->SetActive(false);
  options_board->SetActive(true);
}

void GameServicesEntry::Connect() {
  auto* services = Services();
  if (!services || !address) return;
  std::string server = Trimmed(address->text());
  // A refused address leaves the record, the server in use and any pending answer as they were.
  if (!engine::IsServerAddress(server)) {
    Say("A server's address starts with https:// or http://");
    return;
  }
  address->Blur();
  runtime().preferences().SetString(option_keys::kGameServer, server);
  services->UseServer(server);
  // A link code or a link still awaited was asked of the server used before; raising the count
  // drops its answer.
  ++asked_;
  Say("Saved games and scores go to this server now");
}

void GameServicesEntry::PlayOffline() {
  auto* services = Services();
  if (!services) return;
  // The empty string stands for this device alone, here in the record as in UseServer and
  // StatusText.
  runtime().preferences().SetString(option_keys::kGameServer, "");
  services->UseServer("");
  ++asked_;
  Say("Saved games and scores stay on this device");
}

void GameServicesEntry::ShowLinkCode() {
  auto* services = Services();
  if (!services) return;
  if (services->account().Server().empty()) {
    Say("Link codes come from a server: connect to one first");
    return;
  }
  // Said before the request goes out, so that it cannot overwrite the words of an answer that
  // comes at once.
  Say("Asking the server for a code...");
  // The callback keeps its own copy of the count: if this request is 3 and another action raises
  // asked_ to 4, the answer carrying 3 is ignored.
  unsigned asked = ++asked_;
  services->account().MakeLinkCode(
      [entry = engine::HandleOf(*this), asked](std::optional<engine::DeviceLinkCode> made) {
        // The entry may be gone when the answer comes, so the handle is tested before the count is
        // read through it.
        if (!entry || entry->asked_ != asked) return;
        if (!made) {
          entry->Say("No code now: the server cannot be reached");
          return;
        }
        if (entry->code) entry->code->text = Grouped(made->code);
        entry->Say("Type it on the other device within 10 minutes");
      });
}

void GameServicesEntry::Link() {
  auto* services = Services();
  if (!services || !link_code) return;
  if (services->account().Server().empty()) {
    Say("Connect to the other device's server first");
    return;
  }
  // Only the outer spaces go: a code typed in its two groups is passed on with the space between
  // them.
  std::string typed = Trimmed(link_code->text());
  if (typed.empty()) {
    Say("Type the code the other device shows");
    return;
  }
  link_code->Blur();
  Say("Linking...");
  unsigned asked = ++asked_;
  services->account().Link(typed, [entry = engine::HandleOf(*this), asked](bool linked) {
    if (!entry || entry->asked_ != asked) return;
    // A code that was not taken stays in the field for the player to correct.
    if (entry->link_code && linked) entry->link_code->SetText("");
    entry->Say(linked ? "This device now plays the other device's account"
                      : "The code was not taken: wrong, used or expired");
  });
}

GameServicesEntry& BuildGameServicesEntry(engine::Runtime& runtime, engine::SceneObject& panel,
                                          engine::SceneObject& options_board,
                                          const OptionsRows& rows, int row) {
  // What it makes is the interface's alone, so the battles and recordings of the game stay as
  // they were without it.
  engine::Runtime::InterfaceOnly interface_only(runtime);
  // On an object of its own, active while the options are.
  auto& entry = runtime.CreateObject("GameServicesEntry", &panel).AddComponent<GameServicesEntry>();
  engine::Handle<GameServicesEntry> handle = engine::HandleOf(entry);
  entry.options_board = engine::HandleOf(options_board);

  // The row: where the games are kept, and the button to change it.
  const float y = rows.Y(row);
  // The name runs from label_x to 8 short of the button. With the button's middle at 168, its
  // width 190 and label_x at -258, that is 168 - 95 - 8 + 258 = 323.
  const float name_width = rows.choice_x - rows.choice_size.x / 2.0f - 8.0f - rows.label_x;
  engine::Text& row_status = ui::Label(runtime, options_board, "GameServicesName", {0.5f, 0.5f},
                                       {rows.label_x + 0.5f * name_width, y}, {name_width, 48}, "",
                                       kNameFont, ui::kInk, engine::TextAlign::kLeft);
  // The host's name can be of any length, so the text shrinks rather than run under the button.
  row_status.shrink_to_fit = true;
  entry.row_status = engine::HandleOf(row_status);
  OnClick(ui::ButtonWith(runtime, options_board, "GameServices", {0.5f, 0.5f}, {rows.choice_x, y},
                         rows.choice_size, "ui/button.svg", "Change"),
          handle, &GameServicesEntry::Open, kNameFont);

  // Its board, in the options board's place.
  engine::SceneObject& board =
      ui::Place(runtime, panel, "GameServicesBoard", {0.5f, 0.5f}, {}, rows.board_size);
  // The board is the panel's child, beside the options board rather than inside it, so it can show
  // while that one is hidden.
  board.AddComponent<engine::Image>("ui/panel.svg");
  entry.board = engine::HandleOf(board);
  ui::Label(runtime, board, "ServicesTitle", {0.5f, 1.0f}, {0, -rows.padding},
            {500, rows.title_height}, "Game services", rows.title_height * 0.8f, ui::kInk);
  // The board's width less the same margin on both sides: at width 600 and label_x -258 the margin
  // is 42, which leaves 516.
  const float inner = rows.board_size.x - 2.0f * (rows.label_x + rows.board_size.x / 2.0f);
  engine::Text& status = ui::Label(runtime, board, "Status", {0.5f, 0.5f}, {0, rows.Y(0)},
                                   {inner, 48}, "", kNameFont, ui::kInk);
  status.shrink_to_fit = true;
  entry.status = engine::HandleOf(status);

  const float left = rows.label_x;
  const float right = -rows.label_x;
  ui::Label(runtime, board, "ServerName", {0.5f, 0.5f}, {left + 56, rows.Y(1)}, {112, 48}, "Server",
            kNameFont, ui::kInk, engine::TextAlign::kLeft);
  // The label takes 112 and a gap of 8 follows. From -258 to 258 the field then starts at -138, is
  // 396 wide and has its middle at 60.
  const float field_left = left + 120;
  TextField& address = BuildTextField(runtime, board, "Address", {0.5f, 0.5f},
                                      {(field_left + right) / 2.0f, rows.Y(1)},
                                      {right - field_left, 48}, kFieldFont);
  address.SetPlaceholder("https://games.example");
  address.submit = [handle] {
    if (handle) handle->Connect();
  };
  entry.address = engine::HandleOf(address);

  // Two equal columns with 16 between them: from -258 to 258 each is (516 - 16) / 2 = 250 wide,
  // with middles at -133 and 133. The next rows share them.
  const engine::Vec2 half{(right - left - 16.0f) / 2.0f, 48};
  OnClick(ui::ButtonWith(runtime, board, "Connect", {0.5f, 0.5f}, {left + half.x / 2.0f, rows.Y(2)},
                         half, "ui/button.svg", "Connect"),
          handle, &GameServicesEntry::Connect);
  OnClick(ui::ButtonWith(runtime, board, "PlayOffline", {0.5f, 0.5f},
                         {right - half.x / 2.0f, rows.Y(2)}, half, "ui/button.svg", "Play offline"),
          handle, &GameServicesEntry::PlayOffline);

  OnClick(
      ui::ButtonWith(runtime, board, "ShowLinkCode", {0.5f, 0.5f},
                     {left + half.x / 2.0f, rows.Y(3)}, half, "ui/button.svg", "Show link code"),
      handle, &GameServicesEntry::ShowLinkCode);
  engine::Text& code = ui::Label(runtime, board, "LinkCode", {0.5f, 0.5f},
                                 {right - half.x / 2.0f, rows.Y(3)}, half, "", 36.0f, ui::kInk);
  entry.code = engine::HandleOf(code);

  TextField& typed = BuildTextField(runtime, board, "CodeField", {0.5f, 0.5f},
                                    {left + half.x / 2.0f, rows.Y(4)}, half, kFieldFont);
  typed.SetPlaceholder("Code of a device");
  typed.submit = [handle] {
    if (handle) handle->Link();
  };
  entry.link_code = engine::HandleOf(typed);
  OnClick(ui::ButtonWith(runtime, board, "Link", {0.5f, 0.5f}, {right - half.x / 2.0f, rows.Y(4)},
                         half, "ui/button.svg", "Link this device"),
          handle, &GameServicesEntry::Link);

  engine::Text& hint = ui::Label(runtime, board, "Hint", {0.5f, 0.5f}, {0, rows.Y(5)}, {inner, 48},
                                 "", kHintFont, ui::kInk);
  // The hints differ much in length and have one line to fit in.
  hint.shrink_to_fit = true;
  entry.hint = engine::HandleOf(hint);

  OnClick(ui::ButtonWith(runtime, board, "ServicesBack", {0.5f, 0.0f}, {0, rows.padding},
                         {260, rows.back_height}, "ui/button.svg", "Back"),
          handle, &GameServicesEntry::Close, 32.0f);
  // Starts hidden with the options board in view; Open and Close then keep just one of the two
  // active.
  board.SetActive(false);
  return entry;
}

}  // namespace gatehold::content
