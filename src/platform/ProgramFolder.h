#pragma once

#include <filesystem>

namespace engine {

// The folder of the running program (SDL's base path); the working folder where the system
// does not say.
std::filesystem::path ProgramFolder();

}  // namespace engine
