#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/FrameLoop.h"
#include "app/ProgramOptions.h"

namespace gatehold::testing {

// Whole runs of the program, as its command line would start them, and the line files they read
// and write.
inline int Play(app::ProgramOptions options) {
  return app::RunProgram(std::move(options));
}

// A small headless battle from the start of the battle scene, the bot playing or nobody.
inline app::ProgramOptions HeadlessBattle(uint64_t seed, double seconds,
                                          const std::filesystem::path& data, bool autoplay) {
  app::ProgramOptions options;
  options.headless = true;
  options.autoplay = autoplay;
  options.scene = 1;
  options.seconds = seconds;
  options.seed = seed;
  options.width = 320;
  options.height = 180;
  options.data_dir = data.string();
  return options;
}

inline std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file);
  for (const std::string& line : lines) out << line << '\n';
}

}  // namespace gatehold::testing
