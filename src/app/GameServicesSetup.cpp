#include "app/GameServicesSetup.h"

#include <cstdlib>

#include "app/BattleJournal.h"
#include "platform/DataDirectory.h"
#include "platform/services/ServerAccount.h"

namespace gatehold::app {

engine::LocalGameServicesOptions GameServicesOptions(const ProgramOptions& options,
                                                     const std::filesystem::path& data_dir) {
  engine::LocalGameServicesOptions services;
  services.folder = options.cloud_dir.empty() ? data_dir / engine::kGameServicesFolderName
                                              : std::filesystem::path(options.cloud_dir);
  services.install_id = engine::LoadInstallId(data_dir);
  const char* user = std::getenv("USER");
  services.player_name = user && *user ? user : "Player";
  services.sign_in = options.sign_in == "accept"   ? engine::SignInMode::kAccept
                     : options.sign_in == "refuse" ? engine::SignInMode::kRefuse
                                                   : engine::SignInMode::kAsk;
  return services;
}

std::unique_ptr<engine::ServiceAccount> GameServicesAccount(const ProgramOptions& options,
                                                            const std::filesystem::path& data_dir) {
  if (options.services.empty()) return nullptr;
  engine::LocalGameServicesOptions local = GameServicesOptions(options, data_dir);
  return std::make_unique<engine::ServerAccount>(engine::ServerAccountOptions{
      .server = options.services,
      .data_folder = data_dir,
      .install_id = local.install_id,
      .player_name = local.player_name,
      .recording_of_score =
          [data_dir](int64_t score) { return BestBattleRecording(data_dir, score); },
  });
}

}  // namespace gatehold::app
