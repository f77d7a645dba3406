#pragma once

#include <optional>
#include <string>

#include "app/ProgramOptions.h"
#include "app/Recording.h"

namespace gatehold::app {

// Checks the values of a parsed command line that its parser lets through: a time that is not a
// finite positive number, a size that would ask for gigabytes, an output path that cannot be
// written, a recording that is not a file. Prints one line for the first bad value and returns
// kExitUsage; sets the sound defaults it fills in (a time limit for an unattended run).
std::optional<int> CheckOptions(ProgramOptions& options);

// A seed is a whole number in 0..2^64-1; anything else is refused rather than clamped.
bool ParseSeed(const std::string& text, uint64_t& seed);

// The game a recording began: its seed, start scene and screen.
void ApplyRecordedGame(const RecordingHeader& header, ProgramOptions& options);
// A replay plays as it was recorded: that game, headless, without the bot.
void ApplyRecordedOptions(const RecordingHeader& header, ProgramOptions& options);

}  // namespace gatehold::app
