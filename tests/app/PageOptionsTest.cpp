/*
 * Checks the page option parser by handing it command lines built from word lists. A shared helper
 * turns the words into an argv and passes on the parser's result, where nullopt means the options
 * were taken and a status means the start must stop. One test then reads the fields filled in, the
 * other compares only the status.
 */
#include "app/PageOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gatehold::app {
namespace {

std::optional<int> Parse(std::vector<std::string> words, ProgramOptions& options) {
  words.insert(words.begin(), "gatehold");
  std::vector<char*> argv;
  // These pointers lead into the strings of `words`, so the program name goes in first: inserting
  // later could move the strings and leave the pointers dangling.
  for (std::string& word : words) argv.push_back(word.data());
  return ParsePageOptions(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(PageOptions, TakesWhatAPageAddressSets) {
  ProgramOptions options;
  ASSERT_EQ(Parse({"--scene", "1", "--seed", "18446744073709551615", "--autoplay", "--seconds",
                   "60.5", "--log-events", "--services", "https://scores.example:8443"},
                  options),
            std::nullopt);
  EXPECT_EQ(options.scene, 1);
  EXPECT_EQ(options.seed, 18446744073709551615ull);
  EXPECT_TRUE(options.autoplay);
  EXPECT_TRUE(options.log_events);
  ASSERT_TRUE(options.seconds.has_value());
  EXPECT_DOUBLE_EQ(*options.seconds, 60.5);
  EXPECT_EQ(options.services, "https://scores.example:8443");

  ProgramOptions none;
  ASSERT_EQ(Parse({}, none), std::nullopt);
  EXPECT_EQ(none.scene, 0);
  EXPECT_FALSE(none.autoplay);
}

// Whatever the address holds, a bad value stops the start with a usage status, as on the
// command line; nothing else of the command line can be set from a page.
TEST(PageOptions, RefusesWhatTheCommandLineRefusesAndEveryOtherOption) {
  // Several entries sit just past a limit: 18446744073709551616 is one more than the largest
  // uint64_t, which the test above accepts, and 1e400 is beyond a double's range.
  const std::vector<std::vector<std::string>> refused = {
      {"--scene", "2"},
      {"--scene", "-1"},
      {"--scene", "1x"},
      {"--scene"},
      {"--seed", "-1"},
      {"--seed", "18446744073709551616"},
      {"--seed", ""},
      {"--seconds", "0"},
      {"--seconds", "-3"},
      {"--seconds", "nan"},
      {"--seconds", "1e400"},
      {"--seconds", "1e9"},
      {"--data-dir", "/tmp"},
      {"--replay", "x.jsonl"},
      {"--headless"},
      {"1"},
      {"--autoplay", "1"},
      {"--scene=1"},
      {"--services", "ftp://host"},
      {"--services", "https://" + std::string(2048, 'a')},
  };
  for (const auto& words : refused) {
    ProgramOptions options;
    std::string shown;
    for (const std::string& word : words) shown += word + " ";
    EXPECT_EQ(Parse(words, options), kExitUsage) << shown;
  }
}

}  // namespace
}  // namespace gatehold::app
