/*
 * Looks each word of the argument list up in a table whose entries carry either a setter or a
 * pointer to a bool member. A setter parses and stores the word that follows, while a flag just
 * turns its member on. The first refusal is printed to stderr and ends the parsing with
 * kExitUsage. Otherwise the filled options go through CheckOptions, whose result is returned.
 */
#include "app/PageOptions.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/OptionChecks.h"
#include "platform/services/ServerAddress.h"

namespace gatehold::app {

namespace {

std::optional<int> Refuse(std::string_view option, std::string_view why) {
  // A string_view need not end in a null character, so each length is passed as the precision,
  // which printf takes as an int.
  std::fprintf(stderr, "gatehold: %.*s: %.*s\n", static_cast<int>(option.size()), option.data(),
               static_cast<int>(why.size()), why.data());
  return kExitUsage;
}

// The whole text as one number, nothing before or after it.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // For "1x", from_chars succeeds with 1 but stops at the x; the comparison with end is what
  // refuses it.
  return error == std::errc() && stop == end && !text.empty();
}

// Sets the option's value from `text`; empty when it was taken, else why not.
using Setter = std::string_view (*)(std::string_view text, ProgramOptions& options);

struct PageOption {
  std::string_view name;
  Setter set;  // null: a flag
  // Dereferenced without a check when set is null, so a flag's entry must fill it in.
  bool ProgramOptions::*flag;
};

const PageOption kPageOptions[] = {
    {"--scene",
     [](std::string_view text, ProgramOptions& options) -> std::string_view {
       int scene = -1;
       if (!ParseNumber(text, scene) || scene < 0 || scene > 1) return "not 0 (menu) or 1 (battle)";
       options.scene = scene;
       return {};
     },
     nullptr},
    {"--seed",
     [](std::string_view text, ProgramOptions& options) -> std::string_view {
       return ParseSeed(std::string(text), options.seed) ? "" : "not a whole number in 0..2^64-1";
     },
     nullptr},
    {"--seconds",
     [](std::string_view text, ProgramOptions& options) -> std::string_view {
       double seconds = 0.0;
       // The negated comparison also refuses NaN, which from_chars can parse; infinity passes here
       // and is refused by CheckOptions.
       if (!ParseNumber(text, seconds) || !(seconds > 0.0)) return "not a positive number";
       options.seconds = seconds;
       return {};
     },
     nullptr},
    {"--services",
     [](std::string_view text, ProgramOptions& options) -> std::string_view {
       options.services = std::string(text);
       return engine::IsServerAddress(options.services) ? "" : "not an http:// or https:// address";
     },
     nullptr},
    {"--autoplay", nullptr, &ProgramOptions::autoplay},
    {"--log-events", nullptr, &ProgramOptions::log_events},
};

}  // namespace

std::optional<int> ParsePageOptions(int argc, char** argv, ProgramOptions& options) {
  for (int at = 1; at < argc; ++at) {
    std::string_view word = argv[at];
    const PageOption* known = nullptr;
    for (const PageOption& option : kPageOptions) {
      if (option.name == word) known = &option;
    }
    if (!known) return Refuse(word, "not an option a page may set");
    if (!known->set) {
      options.*(known->flag) = true;
      continue;
    }
    if (at + 1 >= argc) return Refuse(word, "needs a value");
    // Steps onto the value, so that the loop's own increment reaches the next option: in "--scene
    // 1 --seed 7", at goes from 1 to 2 here, then to 3.
    std::string_view why = known->set(argv[++at], options);
    if (!why.empty()) return Refuse(word, why);
  }
  return CheckOptions(options);
}

}  // namespace gatehold::app
