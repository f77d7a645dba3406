#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/ProgramOptions.h"
#include "platform/services/LocalGameServices.h"

namespace engine {
class PreferenceStore;
}

namespace gatehold::app {

// The local game-services account of this run: its folder (--cloud-dir, else "game-services"
// beside the player record), this install's id, the player's name, how sign-in answers, and
// how an account on a server is made when the player chooses one in the options.
engine::LocalGameServicesOptions GameServicesOptions(const ProgramOptions& options,
                                                     const std::filesystem::path& data_dir);
// The server of this run: --services, else the one the player chose in the options (kept in
// the record); empty for the local folder. A replay plays as recorded, on no server.
std::string GameServer(const ProgramOptions& options, engine::PreferenceStore& record);
// The account on `server` (--services when empty), whose key is kept beside the player record
// and whose scores go with the recording of the best battle; null for the local folder.
// --link-code makes it the account of the device that showed the code.
std::unique_ptr<engine::ServiceAccount> GameServicesAccount(const ProgramOptions& options,
                                                            const std::filesystem::path& data_dir,
                                                            std::string server = {});

}  // namespace gatehold::app
