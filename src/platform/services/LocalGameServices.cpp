#include "platform/services/LocalGameServices.h"

#include <algorithm>
#include <chrono>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace engine {

namespace {

int64_t NowUnixMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

constexpr int kMaxDialogEntries = 5;

}  // namespace

LocalGameServices::LocalGameServices(Runtime& runtime, LocalGameServicesOptions options)
    : runtime_(runtime),
      options_(std::move(options)),
      folder_(options_.folder, options_.install_id) {
  options_.latency_frames = std::max(options_.latency_frames, 1);
  folder_.RemoveStaleTemporaries();
  player_ = folder_.PlayerName(options_.player_name);
}

LocalGameServices::~LocalGameServices() = default;

void LocalGameServices::Configure(const GameServicesConfig& config) {
  pending_config_ = config;
}

void LocalGameServices::Initialize() {
  config_ = pending_config_;
  initialized_ = true;
  Debug(config_.saved_games ? "initialised with saved games" : "initialised");
}

void LocalGameServices::Activate() {
  if (!activated_) Debug("active as the social service of " + player_);
  activated_ = true;
}

void LocalGameServices::Debug(std::string_view text) const {
  if (debug_log_) log::Info("Game services: {}", text);
}

void LocalGameServices::Later(std::function<void()> deliver) {
  answers_.push_back(
      {polls_ + static_cast<unsigned long long>(options_.latency_frames), std::move(deliver)});
}

void LocalGameServices::PollInput() {
  ++polls_;
  // A panel that a scene change took away answers as the player leaving it would.
  if (select_ && !select_->panel) FinishSelect(SelectStatus::kClosedByPlayer, {});
  if (!sign_in_waiting_.empty() && !sign_in_panel_ && options_.sign_in == SignInMode::kAsk)
    AnswerSignIn(false);

  std::vector<Answer> due;
  auto split = std::stable_partition(answers_.begin(), answers_.end(),
                                     [&](const Answer& answer) { return answer.due > polls_; });
  std::move(split, answers_.end(), std::back_inserter(due));
  answers_.erase(split, answers_.end());
  // Answers may make new requests; those wait for their own frames.
  for (Answer& answer : due) answer.deliver();
}

// --- The local user ------------------------------------------------------------------------

void LocalGameServices::SignIn(SignInDone done) {
  if (signed_in_) {
    Later([done = std::move(done)] { done(true); });
    return;
  }
  if (options_.sign_in == SignInMode::kRefuse) {
    Debug("sign-in refused by the setting");
    Later([done = std::move(done)] { done(false); });
    return;
  }
  sign_in_waiting_.push_back(std::move(done));
  if (options_.sign_in == SignInMode::kAccept) {
    AnswerSignIn(true);
    return;
  }
  if (sign_in_panel_) return;  // already asking; both answers come from the one panel
  sign_in_panel_ = HandleOf(BuildSignInPanel(runtime_, style_, player_,
                                             [this](bool accepted) { AnswerSignIn(accepted); }));
}

void LocalGameServices::AnswerSignIn(bool success) {
  ClosePanel(sign_in_panel_);
  if (success) signed_in_ = true;
  Debug(success ? "signed in as " + player_ : std::string("sign-in cancelled"));
  std::vector<SignInDone> waiting;
  waiting.swap(sign_in_waiting_);
  for (SignInDone& done : waiting) Later([done = std::move(done), success] { done(success); });
}

void LocalGameServices::SignOut() {
  signed_in_ = false;
  Debug("signed out");
}

std::string LocalGameServices::UserName() const {
  return signed_in_ ? player_ : std::string();
}

std::string LocalGameServices::UserPicture() const {
  return signed_in_ ? options_.player_picture : std::string();
}

void LocalGameServices::ClosePanel(Handle<SceneObject>& panel) {
  if (SceneObject* object = panel.get()) runtime_.Remove(*object);
  panel.reset();
}

// --- Saved games ---------------------------------------------------------------------------

bool LocalGameServices::SavedGamesReady(std::string_view what) const {
  if (!initialized_ || !config_.saved_games) {
    log::Warning("Game services: {} needs saved games enabled in the configuration", what);
    return false;
  }
  if (!signed_in_) {
    log::Warning("Game services: {} needs a signed-in user", what);
    return false;
  }
  return true;
}

void LocalGameServices::ShowSelectSavedGameUI(const SelectDialogRequest& request, Selected done) {
  if (!SavedGamesReady("the saved-game dialog") || select_) {
    Later([done = std::move(done)] { done(SelectStatus::kFailed, {}); });
    return;
  }
  select_ = std::make_unique<SelectDialog>();
  select_->request = request;
  select_->request.max_shown = std::clamp(request.max_shown, 0, kMaxDialogEntries);
  select_->done = std::move(done);
  ShowSelectPanel();
}

void LocalGameServices::ShowSelectPanel() {
  SelectDialog& dialog = *select_;
  ClosePanel(dialog.panel);
  dialog.shown = folder_.SavedGames();
  if (static_cast<int>(dialog.shown.size()) > dialog.request.max_shown)
    dialog.shown.resize(static_cast<std::size_t>(dialog.request.max_shown));
  std::vector<SavedGameRow> rows;
  for (const SavedGameVersion& game : dialog.shown)
    rows.push_back({game.description.empty() ? game.name : game.description, game.played_seconds});

  SavedGamePanelActions actions;
  actions.select = [this](int row) {
    if (!select_ || row < 0 || row >= static_cast<int>(select_->shown.size())) return;
    const SavedGameVersion& game = select_->shown[static_cast<std::size_t>(row)];
    SavedGameMetadata picked;
    picked.name = game.name;
    picked.description = game.description;
    picked.played_seconds = game.played_seconds;
    picked.modified_unix_ms = game.modified_unix_ms;
    FinishSelect(SelectStatus::kSelected, picked);
  };
  actions.close = [this] { FinishSelect(SelectStatus::kClosedByPlayer, {}); };
  if (dialog.request.allow_create) {
    actions.create = [this] {
      SavedGameMetadata fresh;
      fresh.name = NewSavedGameName();
      FinishSelect(SelectStatus::kSelected, fresh);
    };
  }
  if (dialog.request.allow_delete) {
    actions.remove = [this](int row) {
      if (!select_ || row < 0 || row >= static_cast<int>(select_->shown.size())) return;
      std::string name = select_->shown[static_cast<std::size_t>(row)].name;
      Debug("deleting saved game " + name);
      folder_.Delete(name);
      ShowSelectPanel();
    };
  }
  dialog.panel =
      HandleOf(BuildSavedGamePanel(runtime_, style_, dialog.request.title, rows, actions));
}

void LocalGameServices::FinishSelect(SelectStatus status, SavedGameMetadata game) {
  if (!select_) return;
  std::unique_ptr<SelectDialog> dialog = std::move(select_);
  ClosePanel(dialog->panel);
  Debug(status == SelectStatus::kSelected ? "saved game selected: " + game.name
                                          : std::string("saved-game dialog closed"));
  Later([done = std::move(dialog->done), status, game = std::move(game)] { done(status, game); });
}

std::string LocalGameServices::NewSavedGameName() const {
  std::vector<SavedGameVersion> games = folder_.SavedGames();
  for (int number = 1;; ++number) {
    std::string name = "Saved game " + std::to_string(number);
    if (std::none_of(games.begin(), games.end(), [&](const auto& g) { return g.name == name; }))
      return name;
  }
}

void LocalGameServices::OpenWithAutomaticConflictResolution(const std::string& name,
                                                            DataSource /*source*/,
                                                            ConflictRule /*rule*/, Opened done) {
  // Everything is local, so the cache and the network are the same folder.
  SavedGameMetadata game;
  game.name = name;
  bool ok =
      SavedGamesReady("opening a saved game") && !HexFileName(name, kMaxSavedGameNameBytes).empty();
  if (ok) {
    std::vector<ServiceFolder::Version> versions = folder_.Versions(name);
    if (const ServiceFolder::Version* kept = ServiceFolder::LongestPlayed(versions)) {
      if (versions.size() > 1) {
        log::Info("Game services: {} versions of '{}'; keeping the longest played ({} s)",
                  versions.size(), name, kept->game.played_seconds);
        folder_.RemoveOtherVersions(name, kept->install);
      }
      game.description = kept->game.description;
      game.played_seconds = kept->game.played_seconds;
      game.modified_unix_ms = kept->game.modified_unix_ms;
    }
    game.open = true;
    Debug("opened saved game " + name);
  }
  Later([done = std::move(done), ok, game = std::move(game)] {
    done(ok ? RequestStatus::kSuccess : RequestStatus::kFailed, game);
  });
}

void LocalGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                                     std::vector<uint8_t> data, Written done) {
  SavedGameMetadata written = game;
  bool ok = game.open && SavedGamesReady("committing a saved game");
  if (ok) {
    SavedGameVersion version{game.name, update.description,
                             std::max<int64_t>(update.played_seconds, 0), NowUnixMs(),
                             std::move(data)};
    ok = folder_.Write(version);
    if (ok) {
      written.description = version.description;
      written.played_seconds = version.played_seconds;
      written.modified_unix_ms = version.modified_unix_ms;
      Debug("saved game " + game.name + " written");
    }
  } else if (!game.open) {
    log::Warning("Game services: saved game '{}' is not open", game.name);
  }
  Later([done = std::move(done), ok, written = std::move(written)] {
    done(ok ? RequestStatus::kSuccess : RequestStatus::kFailed, written);
  });
}

void LocalGameServices::ReadBinaryData(const SavedGameMetadata& game, DataRead done) {
  std::vector<uint8_t> data;
  bool ok = game.open && SavedGamesReady("reading a saved game");
  if (ok) {
    std::vector<ServiceFolder::Version> versions = folder_.Versions(game.name);
    if (const ServiceFolder::Version* kept = ServiceFolder::LongestPlayed(versions))
      data = kept->game.data;
    Debug("saved game " + game.name + " read, " + std::to_string(data.size()) + " bytes");
  }
  Later([done = std::move(done), ok, data = std::move(data)] {
    done(ok ? RequestStatus::kSuccess : RequestStatus::kFailed, data);
  });
}

// --- Leaderboards --------------------------------------------------------------------------

void LocalGameServices::ShowLeaderboardUI(const std::string& leaderboard) {
  ClosePanel(leaderboard_panel_);
  Debug("showing leaderboard " + leaderboard);
  leaderboard_panel_ =
      HandleOf(BuildLeaderboardPanel(runtime_, style_, "Leaderboard", folder_.Scores(leaderboard),
                                     UserName(), [this] { ClosePanel(leaderboard_panel_); }));
}

void LocalGameServices::ReportScore(int64_t score, const std::string& leaderboard,
                                    ScoreReported done) {
  bool ok = signed_in_;
  if (!ok) log::Warning("Game services: a score needs a signed-in user");
  if (ok) ok = folder_.Report(leaderboard, player_, score);
  if (ok) Debug("score " + std::to_string(score) + " reported to " + leaderboard);
  Later([done = std::move(done), ok] { done(ok); });
}

}  // namespace engine
