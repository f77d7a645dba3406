#pragma once

#include <filesystem>
#include <vector>

namespace engine {

// Where the game's pictures are. The folders below are tried in this order, relative to the
// folder of the running program (SDL's base path), and the first that exists is used:
//
//   1. "assets" beside the program: the build tree (the build links the source's assets/ beside
//      every program it makes, tests and benchmarks included), an unpacked portable copy, and
//      the web build, whose packed data file holds the folder at "/assets";
//   2. "../share/gatehold/assets": an install under a prefix (`make install PREFIX=...` puts the
//      program in <prefix>/bin and the pictures in <prefix>/share/gatehold/assets).
//
// No source path is compiled in, so a build moved or installed elsewhere still finds its
// pictures, and one that finds none says so: the folder of the first candidate is returned
// (every picture then draws as the placeholder) with one error line naming what was tried.
std::filesystem::path FindAssetDirectory();

// The candidates of FindAssetDirectory for a program in `program_folder`, in search order.
std::vector<std::filesystem::path> AssetDirectoryCandidates(
    const std::filesystem::path& program_folder);

}  // namespace engine
