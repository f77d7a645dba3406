#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/RuntimeSystem.h"
#include "platform/services/GameServices.h"
#include "platform/services/ServiceAccount.h"
#include "platform/services/ServiceFileFormat.h"
#include "platform/services/ServiceFolder.h"
#include "platform/services/ServicePanels.h"

namespace engine {

class Runtime;
class SceneObject;

enum class SignInMode {
  kAsk,     // a panel asks the player, who may cancel
  kAccept,  // signs in at once
  kRefuse,  // every sign-in fails, as with no account or no network
};

struct LocalGameServicesOptions {
  std::filesystem::path folder;  // the service folder, shared by every install that plays
  std::string install_id;        // this install's name for its versions of saved games
  std::string player_name;       // the account's name when the folder has none yet
  std::shared_ptr<const ServiceFileFormat> file_format;  // the text of the folder's files
  std::string player_picture;  // resource path of the user's picture; empty: none
  SignInMode sign_in = SignInMode::kAsk;
  // How many frames a request takes to answer (at least 1).
  int latency_frames = 2;
  // The account on a game-services server at this address, for UseServer; unset: none.
  std::function<std::unique_ptr<ServiceAccount>(const std::string& server)> server_account;
};

// The game-services client: the local user and sign-in, and its panels, over an account that
// keeps the saved games and leaderboards: by default files in a service folder that several
// installs share (FolderAccount), or an account on a game-services server that the program
// makes (server_account).
//
// A folder's requests do their work at once (a write is on the disk when the call returns) and
// answer a few frames later, at the start of a frame, as a network service's answer would
// arrive; a server's answer a few frames after it arrived. Its panels (sign-in, saved-game
// selection, leaderboard) are screen canvases made in the current scene; a scene change that
// takes a panel away answers its request as closed or failed.
class LocalGameServices final : public RuntimeSystem, public GameServices {
 public:
  // Without an account, the folder of the options is the account.
  LocalGameServices(Runtime& runtime, LocalGameServicesOptions options,
                    std::unique_ptr<ServiceAccount> account = nullptr);
  ~LocalGameServices() override;

  void set_style(ServicePanelStyle style) { style_ = std::move(style); }
  void set_sign_in_mode(SignInMode mode) { options_.sign_in = mode; }
  void set_player_picture(std::string picture) { options_.player_picture = std::move(picture); }

  // The account from now on: the one on the server at `server`, or the folder of the options for
  // an empty address. The user signs in to it anew; what the account before was asked still gets
  // its answer.
  void UseServer(const std::string& server);
  void UseAccount(std::unique_ptr<ServiceAccount> account);
  ServiceAccount& account() { return *account_; }

  void Configure(const GameServicesConfig& config) override;
  void Initialize() override;
  void SetDebugLog(bool enabled) override { debug_log_ = enabled; }
  void Activate() override;

  bool IsSignedIn() const override { return signed_in_; }
  void SignIn(SignInDone done) override;
  void SignOut() override;
  std::string UserName() const override;
  std::string UserPicture() const override;

  void ShowSelectSavedGameUI(const SelectDialogRequest& request, Selected done) override;
  void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                           ConflictRule rule, Opened done) override;
  void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                    std::vector<uint8_t> data, Written done) override;
  void ReadBinaryData(const SavedGameMetadata& game, DataRead done) override;

  void ShowLeaderboardUI(const std::string& leaderboard) override;
  void ReportScore(int64_t score, const std::string& leaderboard, ScoreReported done) override;

  void PollInput() override;

 private:
  struct Answer {
    unsigned long long due = 0;
    std::function<void()> deliver;
  };
  struct SelectDialog {
    SelectDialogRequest request;
    Selected done;
    std::vector<SavedGameVersion> shown;
    std::vector<std::string> names;  // of every saved game, shown or not
    bool listing = false;            // waiting for the account's list; no panel meanwhile
    Handle<SceneObject> panel;
  };

  std::unique_ptr<ServiceAccount> FolderAccountOfOptions() const;
  void Later(std::function<void()> deliver);
  void Debug(std::string_view text) const;
  bool SavedGamesReady(std::string_view what) const;
  void AnswerSignIn(bool accepted);
  void FinishSignIn(bool success);
  void ShowSelectPanel();
  void ShowSelectPanel(std::vector<SavedGameVersion> games);
  void FinishSelect(SelectStatus status, SavedGameMetadata game);
  static std::string NewSavedGameName(const std::vector<std::string>& taken);
  void ClosePanel(Handle<SceneObject>& panel);

  Runtime& runtime_;
  LocalGameServicesOptions options_;
  std::unique_ptr<ServiceAccount> account_;
  // Accounts used before, polled on for the answers they still owe.
  std::vector<std::unique_ptr<ServiceAccount>> retired_;
  ServicePanelStyle style_;
  GameServicesConfig pending_config_;
  GameServicesConfig config_;
  bool initialized_ = false;
  bool debug_log_ = false;
  bool activated_ = false;
  bool signed_in_ = false;
  unsigned long long polls_ = 0;
  std::vector<Answer> answers_;
  std::vector<SignInDone> sign_in_waiting_;
  Handle<SceneObject> sign_in_panel_;
  bool signing_in_ = false;  // the account is signing in after the player said yes
  std::unique_ptr<SelectDialog> select_;
  Handle<SceneObject> leaderboard_panel_;
};

}  // namespace engine
