#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/JsonServiceFileFormat.h"
#include "platform/services/ServiceFolder.h"

namespace gatehold::testing {

// The service folder's files as the game writes them.
inline std::shared_ptr<const engine::ServiceFileFormat> GameServiceFiles() {
  return std::make_shared<app::JsonServiceFileFormat>();
}

// A service folder as an install of the game keeps it.
inline engine::ServiceFolder GameServiceFolder(std::filesystem::path root, std::string install_id) {
  return engine::ServiceFolder(std::move(root), std::move(install_id), GameServiceFiles());
}

}  // namespace gatehold::testing
