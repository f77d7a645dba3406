#pragma once

#include <filesystem>
#include <memory>

#include "app/ProgramOptions.h"
#include "platform/services/LocalGameServices.h"

namespace gatehold::app {

// The local game-services account of this run: its folder (--cloud-dir, else "game-services"
// beside the player record), this install's id, the player's name and how sign-in answers.
engine::LocalGameServicesOptions GameServicesOptions(const ProgramOptions& options,
                                                     const std::filesystem::path& data_dir);
// The account on the server of --services, whose key is kept beside the player record and
// whose scores go with the recording of the best battle; null for the local folder.
std::unique_ptr<engine::ServiceAccount> GameServicesAccount(const ProgramOptions& options,
                                                            const std::filesystem::path& data_dir);

}  // namespace gatehold::app
