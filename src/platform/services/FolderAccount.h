#pragma once

#include <memory>

#include "platform/services/ServiceAccount.h"
#include "platform/services/ServiceFolder.h"

namespace engine {

// The account as a folder on this machine (ServiceFolder), which several installs may share.
// Its work is done, and answered, inside each call.
class FolderAccount final : public ServiceAccount {
 public:
  FolderAccount(std::filesystem::path folder, std::string install_id, std::string_view player,
                std::shared_ptr<const ServiceFileFormat> format);

  const ServiceFolder& folder() const { return folder_; }

  std::string PlayerName() const override { return player_; }
  void SignIn(std::function<void(bool)> done) override { done(true); }
  void SavedGames(Done<std::vector<SavedGameVersion>> done) override;
  void Open(const std::string& name, Done<SavedGameVersion> done) override;
  void Read(const std::string& name, Done<std::vector<uint8_t>> done) override;
  void Commit(const SavedGameVersion& game, std::function<void(bool)> done) override;
  void Delete(const std::string& name, std::function<void(bool)> done) override;
  void Scores(const std::string& leaderboard, Done<std::vector<ScoreEntry>> done) override;
  void ReportScore(const std::string& leaderboard, int64_t score,
                   std::function<void(bool)> done) override;

 private:
  ServiceFolder folder_;
  std::string player_;
};

}  // namespace engine
