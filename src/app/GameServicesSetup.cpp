/*
 * Turns the program's options and the player record into the settings of the local game services,
 * the choice of a server and the account on it. GameServer settles which server applies, and
 * GameServicesAccount then builds the account for it, or none when there is no server. Accounts
 * made at start and those made later through the server_account callback both get their settings
 * from AccountOptions.
 */
#include "app/GameServicesSetup.h"

#include <cstdlib>

#include "app/BattleJournal.h"
#include "app/JsonServiceFileFormat.h"
#include "app/ServerAccount.h"
#include "game/core/GameOptions.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/services/ServerAddress.h"

namespace gatehold::app {
namespace {

// The score callback captures the data folder by value, since it can be called after this
// function's reference parameters are gone.
ServerAccountOptions AccountOptions(const std::string& server,
                                    const std::filesystem::path& data_dir,
                                    const engine::LocalGameServicesOptions& local) {
  return {
      .server = server,
      .data_folder = data_dir,
      .install_id = local.install_id,
      .player_name = local.player_name,
      .recording_of_score =
          [data_dir](int64_t score) { return BestBattleRecording(data_dir, score); },
      .link_code = {},
      .busy_retries = ServerAccountOptions{}.busy_retries,
  };
}

}  // namespace

engine::LocalGameServicesOptions GameServicesOptions(const ProgramOptions& options,
                                                     const std::filesystem::path& data_dir) {
  engine::LocalGameServicesOptions services;
  services.folder = options.cloud_dir.empty() ? data_dir / engine::kGameServicesFolderName
                                              : std::filesystem::path(options.cloud_dir);
  services.install_id = engine::LoadInstallId(data_dir);
  const char* user = std::getenv("USER");
  services.player_name = user && *user ? user : "Player";
  services.file_format = std::make_shared<JsonServiceFileFormat>();
  // Any other text, the empty one included, means asking.
  services.sign_in = options.sign_in == "accept"   ? engine::SignInMode::kAccept
                     : options.sign_in == "refuse" ? engine::SignInMode::kRefuse
                                                   : engine::SignInMode::kAsk;
  // The captured copy is taken before server_account is assigned, so it holds the fields set above
  // but no callback of its own. A field that the account needs must therefore be set before this
  // line.
  services.server_account = [data_dir, local = services](const std::string& server) {
    return std::make_unique<ServerAccount>(AccountOptions(server, data_dir, local));
  };
  return services;
}

// An explicit --services wins even in a replay; the record's choice is read only when neither
// option is given.
std::string GameServer(const ProgramOptions& options, engine::PreferenceStore& record) {
  if (!options.services.empty()) return options.services;
  if (!options.replay.empty()) return {};
  std::string chosen = record.GetString(option_keys::kGameServer);
  if (!chosen.empty() && !engine::IsServerAddress(chosen)) {
    engine::log::Warning(
        "Game services: the record's server \"{}\" is no address; playing on "
        "this device",
        chosen.substr(0, 80));
    // A bad address in the record falls back to the local folder instead of stopping the run.
    return {};
  }
  return chosen;
}

std::unique_ptr<engine::ServiceAccount> GameServicesAccount(const ProgramOptions& options,
                                                            const std::filesystem::path& data_dir,
                                                            std::string server) {
  if (server.empty()) server = options.services;
  if (server.empty()) {
    if (!options.link_code.empty())
      engine::log::Warning("Game services: a link code needs a server (--services)");
    return nullptr;
  }
  ServerAccountOptions account =
      AccountOptions(server, data_dir, GameServicesOptions(options, data_dir));
  // Only this path passes the link code on; accounts made through the server_account callback keep
  // it empty.
  account.link_code = options.link_code;
  return std::make_unique<ServerAccount>(std::move(account));
}

}  // namespace gatehold::app
