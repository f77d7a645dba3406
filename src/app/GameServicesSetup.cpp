#include "app/GameServicesSetup.h"

#include <cstdlib>

#include "platform/DataDirectory.h"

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

}  // namespace gatehold::app
