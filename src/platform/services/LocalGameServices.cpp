/*
 * Answers sign-in, saved-game and leaderboard requests by passing them to the current account and
 * showing panels in the scene. A request's callback goes through Later into a queue that PollInput
 * empties, so it runs at the start of a later frame and not inside the call. Saved games need
 * Configure, then Initialize, then a sign-in, and a game has to be opened before it is committed
 * or read. An account may answer inside the call or frames later, so state is set before asking
 * and checked again when the answer comes.
 */
#include "platform/services/LocalGameServices.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/services/FolderAccount.h"

namespace engine {

namespace {

int64_t NowUnixMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

constexpr int kMaxDialogEntries = 5;

}  // namespace

LocalGameServices::LocalGameServices(Runtime& runtime, LocalGameServicesOptions options,
                                     std::unique_ptr<ServiceAccount> account)
    : runtime_(runtime), options_(std::move(options)), account_(std::move(account)) {
  // A negative count could wrap when Later converts it to unsigned, and with 0 an answer that
  // arrives while PollInput polls the accounts would be delivered in that same frame.
  options_.latency_frames = std::max(options_.latency_frames, 1);
  if (!account_) account_ = FolderAccountOfOptions();
}

LocalGameServices::~LocalGameServices() = default;

std::unique_ptr<ServiceAccount> LocalGameServices::FolderAccountOfOptions() const {
  return std::make_unique<FolderAccount>(options_.folder, options_.install_id, options_.player_name,
                                         options_.file_format);
}

void LocalGameServices::Configure(const GameServicesConfig& config) {
  pending_config_ = config;
}

void LocalGameServices::Initialize() {
  config_ = pending_config_;
  initialized_ = true;
  Debug(config_.saved_games ? "initialised with saved games" : "initialised");
}

void LocalGameServices::Activate() {
  if (!activated_) Debug("active as the social service of " + account_->PlayerName());
  activated_ = true;
}

void LocalGameServices::Debug(std::string_view text) const {
  if (debug_log_) log::Info("Game services: {}", text);
}

// The due frame is counted from polls_: with a latency of 2, an answer queued while polls_ is 10
// is due at 12, the second PollInput from then.
void LocalGameServices::Later(std::function<void()> deliver) {
  answers_.push_back(
      {polls_ + static_cast<unsigned long long>(options_.latency_frames), std::move(deliver)});
}

void LocalGameServices::UseServer(const std::string& server) {
  if (server.empty() || !options_.server_account) {
    if (!server.empty()) log::Warning("Game services: this build has no server client");
    UseAccount(nullptr);
    return;
  }
  UseAccount(options_.server_account(server));
}

// Swaps the account first, then fails the open dialog and the waiting sign-ins. Old callbacks for
// sign-in and the dialog compare what they started with and drop out, while opens, commits, reads
// and scores still deliver their results.
void LocalGameServices::UseAccount(std::unique_ptr<ServiceAccount> account) {
  if (!account) account = FolderAccountOfOptions();
  retired_.push_back(std::exchange(account_, std::move(account)));
  // Long after a switch its answers are in: only the latest few accounts are kept polling.
  constexpr std::size_t kKeptRetired = 4;
  if (retired_.size() > kKeptRetired) retired_.erase(retired_.begin());
  signed_in_ = false;
  // What waited on the account before is answered now: its answers no longer count.
  if (select_) FinishSelect(SelectStatus::kFailed, {});
  ClosePanel(sign_in_panel_);
  signing_in_ = false;
  if (!sign_in_waiting_.empty()) FinishSignIn(false);
  Debug(account_->Server().empty() ? std::string("playing on this device")
                                   : "playing on " + std::string(account_->Server()));
}

void LocalGameServices::PollInput() {
  // Counted before the accounts are polled, so answers queued from their callbacks are timed from
  // this frame.
  ++polls_;
  account_->Poll();
  for (auto& account : retired_) account->Poll();
  // A panel that a scene change took away answers as the player leaving it would.
  if (select_ && !select_->listing && !select_->panel)
    FinishSelect(SelectStatus::kClosedByPlayer, {});
  // While the account is signing in there is no panel either, so signing_in_ keeps that wait from
  // being taken for a cancel.
  if (!sign_in_waiting_.empty() && !sign_in_panel_ && !signing_in_ &&
      options_.sign_in == SignInMode::kAsk)
    AnswerSignIn(false);

  std::vector<Answer> due;
  // Waiting answers stay in front and due ones move to the back, both in the order they were
  // queued. The due ones are taken out of answers_ before any runs, because a callback may call
  // Later and grow the vector.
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
  // Queued before AnswerSignIn, since a folder account answers inside that call and FinishSignIn
  // serves only what is already in the list.
  sign_in_waiting_.push_back(std::move(done));
  if (options_.sign_in == SignInMode::kAccept) {
    AnswerSignIn(true);
    return;
  }
  // Already asking, or signing in: every request waiting has its answer from the one panel.
  if (sign_in_panel_ || signing_in_) return;
  sign_in_panel_ = HandleOf(BuildSignInPanel(runtime_, style_, account_->PlayerName(),
                                             [this](bool accepted) { AnswerSignIn(accepted); }));
}

// Reached from the panel, from kAccept and from PollInput when the panel has vanished. A refusal
// fails all waiting requests; an acceptance while the account is already signing in starts
// nothing, as the request stays in the list for that answer.
void LocalGameServices::AnswerSignIn(bool accepted) {
  ClosePanel(sign_in_panel_);
  if (!accepted || signing_in_) {
    if (!accepted) FinishSignIn(false);
    return;
  }
  // Set before the call, because a folder account answers inside it; set afterwards, the flag
  // would stay true and block later sign-ins.
  signing_in_ = true;
  account_->SignIn([this, account = account_.get()](bool success) {
    if (account != account_.get()) return;  // an account since replaced
    signing_in_ = false;
    FinishSignIn(success);
  });
}

// Gives every waiting request the same result and leaves the list empty, so PollInput does not
// fail them again. A failure does not clear signed_in_.
void LocalGameServices::FinishSignIn(bool success) {
  if (success) signed_in_ = true;
  Debug(success ? "signed in as " + account_->PlayerName() : std::string("sign-in cancelled"));
  std::vector<SignInDone> waiting;
  waiting.swap(sign_in_waiting_);
  for (SignInDone& done : waiting) Later([done = std::move(done), success] { done(success); });
}

// Clears only the local flag: the account is not told, and the next SignIn goes through the
// sign-in mode again.
void LocalGameServices::SignOut() {
  signed_in_ = false;
  Debug("signed out");
}

std::string LocalGameServices::UserName() const {
  return signed_in_ ? account_->PlayerName() : std::string();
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

// One dialog at a time: a second request fails and leaves the first open.
void LocalGameServices::ShowSelectSavedGameUI(const SelectDialogRequest& request, Selected done) {
  if (!SavedGamesReady("the saved-game dialog") || select_) {
    Later([done = std::move(done)] { done(SelectStatus::kFailed, {}); });
    return;
  }
  select_ = std::make_unique<SelectDialog>();
  select_->request = request;
  // A request for 8 rows shows at most 5, and one for -1 shows none.
  select_->request.max_shown = std::clamp(request.max_shown, 0, kMaxDialogEntries);
  select_->done = std::move(done);
  ShowSelectPanel();
}

// Asks the account for a fresh list, at first opening and again after a deletion. The listing flag
// is true until the answer, so PollInput does not take the missing panel for one that a scene
// change removed.
void LocalGameServices::ShowSelectPanel() {
  ClosePanel(select_->panel);
  select_->listing = true;
  account_->SavedGames([this, dialog = select_.get()](auto games) {
    if (select_.get() != dialog) return;  // closed meanwhile
    dialog->listing = false;
    if (!games) {
      FinishSelect(SelectStatus::kFailed, {});
      return;
    }
    ShowSelectPanel(std::move(*games));
  });
}

void LocalGameServices::ShowSelectPanel(std::vector<SavedGameVersion> games) {
  SelectDialog& dialog = *select_;
  ClosePanel(dialog.panel);
  dialog.names.clear();
  // Names are kept for all the games, before the list is cut: with 7 games and a limit of 5, a new
  // name must also avoid the 2 that are not shown.
  for (const SavedGameVersion& game : games) dialog.names.push_back(game.name);
  dialog.shown = std::move(games);
  if (static_cast<int>(dialog.shown.size()) > dialog.request.max_shown)
    dialog.shown.resize(static_cast<std::size_t>(dialog.request.max_shown));
  std::vector<SavedGameRow> rows;
  for (const SavedGameVersion& game : dialog.shown)
    rows.push_back({game.description.empty() ? game.name : game.description, game.played_seconds});

  SavedGamePanelActions actions;
  actions.select = [this](int row) {
    if (!select_ || row < 0 || row >= static_cast<int>(select_->shown.size())) return;
    const SavedGameVersion& game = select_->shown[static_cast<std::size_t>(row)];
    // The open flag is not set here: OpenWithAutomaticConflictResolution does that, and commits
    // and reads refuse a game without it.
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
      if (!select_) return;
      SavedGameMetadata fresh;
      fresh.name = NewSavedGameName(select_->names);
      FinishSelect(SelectStatus::kSelected, fresh);
    };
  }
  if (dialog.request.allow_delete) {
    actions.remove = [this](int row) {
      if (!select_ || row < 0 || row >= static_cast<int>(select_->shown.size())) return;
      std::string name = select_->shown[static_cast<std::size_t>(row)].name;
      Debug("deleting saved game " + name);
      // The list is asked for again whether or not the deletion succeeded, so the panel shows what
      // the account still holds.
      account_->Delete(name, [this, dialog = select_.get()](bool) {
        if (select_.get() == dialog) ShowSelectPanel();
      });
    };
  }
  dialog.panel =
      HandleOf(BuildSavedGamePanel(runtime_, style_, dialog.request.title, rows, actions));
}

// Ends the dialog with one answer. select_ is emptied before the panel closes, so a second call
// returns at once, list answers still on their way are dropped, and the callback may open a new
// dialog.
void LocalGameServices::FinishSelect(SelectStatus status, SavedGameMetadata game) {
  if (!select_) return;
  std::unique_ptr<SelectDialog> dialog = std::move(select_);
  ClosePanel(dialog->panel);
  Debug(status == SelectStatus::kSelected ? "saved game selected: " + game.name
                                          : std::string("saved-game dialog closed"));
  Later([done = std::move(dialog->done), status, game = std::move(game)] { done(status, game); });
}

// Takes the lowest free number: with "Saved game 1" and "Saved game 3" taken, it returns "Saved
// game 2".
std::string LocalGameServices::NewSavedGameName(const std::vector<std::string>& taken) {
  for (int number = 1;; ++number) {
    std::string name = "Saved game " + std::to_string(number);
    if (std::find(taken.begin(), taken.end(), name) == taken.end()) return name;
  }
}

void LocalGameServices::OpenWithAutomaticConflictResolution(const std::string& name,
                                                            DataSource /*source*/,
                                                            ConflictRule /*rule*/, Opened done) {
  // The account answers from where it keeps the games, so the cache and the network are one.
  auto answer = [this, done = std::move(done)](bool ok, SavedGameMetadata game) mutable {
    Later([done = std::move(done), ok, game = std::move(game)] {
      done(ok ? RequestStatus::kSuccess : RequestStatus::kFailed, game);
    });
  };
  if (!SavedGamesReady("opening a saved game") ||
      HexFileName(name, kMaxSavedGameNameBytes).empty()) {
    SavedGameMetadata game;
    game.name = name;
    answer(false, std::move(game));
    return;
  }
  // The account gives a version with only the name when there is no such game yet. That counts as
  // opened, which is how a new game becomes ready for its first commit.
  account_->Open(name, [this, name, answer = std::move(answer)](auto kept) mutable {
    SavedGameMetadata game;
    game.name = name;
    if (kept) {
      game.description = kept->description;
      game.played_seconds = kept->played_seconds;
      game.modified_unix_ms = kept->modified_unix_ms;
      game.open = true;
      Debug("opened saved game " + name);
    }
    answer(kept.has_value(), std::move(game));
  });
}

// Writes a version under the name of an opened game. On success the caller gets updated metadata,
// stamped with the time of this call; on failure its own metadata comes back unchanged.
void LocalGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                                     std::vector<uint8_t> data, Written done) {
  auto answer = [this, done = std::move(done)](bool ok, SavedGameMetadata written) mutable {
    Later([done = std::move(done), ok, written = std::move(written)] {
      done(ok ? RequestStatus::kSuccess : RequestStatus::kFailed, written);
    });
  };
  if (!game.open) log::Warning("Game services: saved game '{}' is not open", game.name);
  if (!game.open || !SavedGamesReady("committing a saved game")) {
    answer(false, game);
    return;
  }
  SavedGameVersion version{game.name, update.description,
                           std::max<int64_t>(update.played_seconds, 0), NowUnixMs(),
                           std::move(data)};
  // Filled from version and not from update, so the metadata shows the clamped played time and the
  // very timestamp handed to the account.
  SavedGameMetadata written = game;
  written.description = version.description;
  written.played_seconds = version.played_seconds;
  written.modified_unix_ms = version.modified_unix_ms;
  account_->Commit(version, [this, game, written = std::move(written),
                             answer = std::move(answer)](bool ok) mutable {
    if (ok) Debug("saved game " + game.name + " written");
    answer(ok, ok ? std::move(written) : game);
  });
}

void LocalGameServices::ReadBinaryData(const SavedGameMetadata& game, DataRead done) {
  auto answer = [this, done = std::move(done)](bool ok, std::vector<uint8_t> data) mutable {
    Later([done = std::move(done), ok, data = std::move(data)] {
      done(ok ? RequestStatus::kSuccess : RequestStatus::kFailed, data);
    });
  };
  if (!game.open || !SavedGamesReady("reading a saved game")) {
    answer(false, {});
    return;
  }
  account_->Read(
      game.name, [this, name = game.name, answer = std::move(answer)](auto data) mutable {
        if (data) Debug("saved game " + name + " read, " + std::to_string(data->size()) + " bytes");
        // An empty save and a failed read both give no bytes; only the status tells them apart.
        answer(data.has_value(), data ? std::move(*data) : std::vector<uint8_t>());
      });
}

// --- Leaderboards --------------------------------------------------------------------------

void LocalGameServices::ShowLeaderboardUI(const std::string& leaderboard) {
  ClosePanel(leaderboard_panel_);
  Debug("showing leaderboard " + leaderboard);
  // Several lists can be on their way at once, so the answer closes any panel that came up in
  // between and the last answer wins. A failed list shows an empty board.
  account_->Scores(leaderboard, [this](auto scores) {
    ClosePanel(leaderboard_panel_);
    leaderboard_panel_ = HandleOf(BuildLeaderboardPanel(
        runtime_, style_, "Leaderboard", scores ? *scores : std::vector<ScoreEntry>(), UserName(),
        [this] { ClosePanel(leaderboard_panel_); }));
  });
}

void LocalGameServices::ReportScore(int64_t score, const std::string& leaderboard,
                                    ScoreReported done) {
  if (!signed_in_) {
    log::Warning("Game services: a score needs a signed-in user");
    Later([done = std::move(done)] { done(false); });
    return;
  }
  account_->ReportScore(leaderboard, score,
                        [this, score, leaderboard, done = std::move(done)](bool ok) mutable {
                          if (ok)
                            Debug("score " + std::to_string(score) + " reported to " + leaderboard);
                          Later([done = std::move(done), ok] { done(ok); });
                        });
}

}  // namespace engine
