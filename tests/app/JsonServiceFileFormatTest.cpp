/*
 * Pins down the JSON text of saved games, accounts and leaderboards, and what the readers accept.
 * The writers are compared byte for byte with literal text, then saved games are written and read
 * back at several data sizes. The last tests feed damaged or foreign text to the readers: a saved
 * game is refused as a whole, while a leaderboard loses only the entries that do not fit. All
 * tests share one const format object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/JsonServiceFileFormat.h"

namespace gatehold::app {
namespace {

using engine::kMaxSavedGameFileBytes;
using engine::SavedGameVersion;

const JsonServiceFileFormat kFiles;

// The files are shared with other installs, older and newer: the bytes each writer gives are
// those every earlier build wrote and reads.
TEST(JsonServiceFileFormat, WritesTheBytesEveryInstallReads) {
  // The name holds a byte that is not valid UTF-8 and quotes to escape; the description holds a
  // line break to escape and an accented letter that stays as it is. The four data bytes need
  // base64 padding: 1, 2, 3 give AQID and 250 gives +g==.
  const SavedGameVersion game{
      "New\xffGame \"1\"", "Saved at noon\n\xc3\xa9", 90, 1766505600123, {1, 2, 3, 250}};
  // Keys stand in alphabetical order with two-space indents and a line break at the end; changing
  // any of these changes the bytes.
  const std::string saved_game =
      "{\n"
      "  \"data\": \"AQID+g==\",\n"
      "  \"description\": \"Saved at noon\\n\xc3\xa9\",\n"
      "  \"format\": 1,\n"
      "  \"modified_unix_ms\": 1766505600123,\n"
      "  \"name\": \"New\xef\xbf\xbdGame \\\"1\\\"\",\n"
      "  \"played_seconds\": 90\n"
      "}\n";
  EXPECT_EQ(kFiles.WriteSavedGame(game), saved_game);
  // The name does not come back as it went in, since its bad byte was replaced on writing; the
  // data does.
  auto read = kFiles.ReadSavedGame(saved_game);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->name, "New\xef\xbf\xbdGame \"1\"") << "invalid UTF-8 was replaced";
  EXPECT_EQ(read->data, game.data);

  EXPECT_EQ(kFiles.WriteAccount("Ada \xe2\x82\xac"),
            "{\n  \"format\": 1,\n  \"player\": \"Ada \xe2\x82\xac\"\n}\n");
  // Without an existing board, posting starts a new one with the format number and a single entry.
  EXPECT_EQ(kFiles.PostToLeaderboard(std::nullopt, "Ada", 5),
            "{\n  \"format\": 1,\n  \"scores\": [\n    {\n      \"player\": \"Ada\",\n"
            "      \"score\": 5\n    }\n  ]\n}\n");
  // What the board holds besides its entries stays, in the order every writer puts it.
  EXPECT_EQ(
      kFiles.PostToLeaderboard(
          R"({"scores":[{"player":"Bo","score":7,"x":[1.5,null]},"junk"],"format":1,"k":true})",
          "Ada", 9),
      "{\n  \"format\": 1,\n  \"k\": true,\n  \"scores\": [\n    {\n      \"player\": \"Bo\",\n"
      "      \"score\": 7,\n      \"x\": [\n        1.5,\n        null\n      ]\n    },\n"
      "    \"junk\",\n    {\n      \"player\": \"Ada\",\n      \"score\": 9\n    }\n  ]\n}\n");
}

TEST(SavedGameFile, RoundTripsEveryField) {
  SavedGameVersion game{"NewGame", "Saved game at noon", 90, 1766505600123, {}};
  for (int i = 0; i < 256; ++i) game.data.push_back(static_cast<uint8_t>(i));
  // The sizes cover each base64 ending: 1 byte needs two padding signs, 2 need one, 3 need none,
  // and 256, being 85 groups of three and one byte more, needs two. Size 0 must read back as empty
  // data, not as a failure.
  for (std::size_t size : {0u, 1u, 2u, 3u, 256u}) {
    game.data.resize(size);
    auto read = kFiles.ReadSavedGame(kFiles.WriteSavedGame(game));
    ASSERT_TRUE(read.has_value()) << size;
    EXPECT_EQ(read->name, game.name);
    EXPECT_EQ(read->description, game.description);
    EXPECT_EQ(read->played_seconds, 90);
    EXPECT_EQ(read->modified_unix_ms, game.modified_unix_ms);
    EXPECT_EQ(read->data, game.data) << size << " bytes";
  }
}

TEST(SavedGameFile, RefusesWhatAnotherInstallOrADamagedDiskCouldLeave) {
  // A valid ending shared by many cases, so that the fields before it are what gets them refused.
  const std::string good_tail = R"("modified_unix_ms": 1, "data": "AQID")";
  // Wraps the fields in an object with the accepted format number; the case with format 2 is
  // therefore written out in full.
  auto with = [&](std::string fields) { return "{\"format\": 1, " + fields + "}"; };
  // The cases run from text that is not a JSON object, through a wrong format and bad names, to
  // played seconds that are negative, fractional or, at 2^64 - 1, too large for a signed 64-bit
  // number. Then come four kinds of bad base64: a length that is not a multiple of four, two with
  // padding before the end, and a character outside the alphabet. An overlong name and a text one
  // byte over the size limit close the list.
  const std::vector<std::string> refused = {
      "",
      "not json",
      "[1, 2, 3]",
      R"({"format": 2, "name": "NewGame", "description": "", "played_seconds": 1, )" + good_tail +
          "}",
      with(R"("description": "", "played_seconds": 1, )" + good_tail),  // no name
      with(R"("name": "", "description": "", "played_seconds": 1, )" + good_tail),
      with(R"("name": 7, "description": "", "played_seconds": 1, )" + good_tail),
      with(R"("name": "NewGame", "description": "", "played_seconds": -1, )" + good_tail),
      with(R"("name": "NewGame", "description": "", "played_seconds": 1.5, )" + good_tail),
      with(R"("name": "NewGame", "description": "", "played_seconds": 18446744073709551615, )" +
           good_tail),
      with(
          R"("name": "NewGame", "description": "", "played_seconds": 1, "modified_unix_ms": 1, "data": "AQI")"),
      with(
          R"("name": "NewGame", "description": "", "played_seconds": 1, "modified_unix_ms": 1, "data": "A=ID")"),
      with(
          R"("name": "NewGame", "description": "", "played_seconds": 1, "modified_unix_ms": 1, "data": "AQ=D")"),
      with(
          R"("name": "NewGame", "description": "", "played_seconds": 1, "modified_unix_ms": 1, "data": "AQ!D")"),
      with(R"("name": ")" + std::string(200, 'n') +
           R"(", "description": "", "played_seconds": 1, )" + good_tail),
      std::string(kMaxSavedGameFileBytes + 1, ' '),
  };
  // The message shows only the first 160 characters, as the last case is larger than a whole saved
  // game may be.
  for (const std::string& text : refused)
    EXPECT_FALSE(kFiles.ReadSavedGame(text).has_value()) << text.substr(0, 160);
  // Built from the same helpers as the refused cases: if these produced broken JSON, the loop
  // above would pass for the wrong reason.
  EXPECT_TRUE(kFiles
                  .ReadSavedGame(with(
                      R"("name": "NewGame", "description": "", "played_seconds": 1, )" + good_tail))
                  .has_value())
      << "the control case reads";
}

TEST(ServiceFiles, LeaderboardAndAccountFilesSkipWhatDoesNotFit) {
  // Of seven entries three stay. A numeric player, a missing score, a score of 2^64 - 1 and a bare
  // string are skipped here, though posting keeps such a string in the file.
  auto scores = kFiles.ReadLeaderboard(R"({"scores": [
      {"player": "Ada", "score": 100}, {"player": 5, "score": 1}, {"player": "Bo"},
      {"player": "Cy", "score": 18446744073709551615}, "junk", {"player": "Di", "score": 300},
      {"player": "Ed\u0001\u001b[31m", "score": -2}]})");
  ASSERT_EQ(scores.size(), 3u);
  // Entries come back highest score first, not in file order, and a negative score is valid.
  EXPECT_EQ(scores[0].player, "Di");
  EXPECT_EQ(scores[1].player, "Ada");
  // Only the two control characters go; the printable rest of the escape sequence stays.
  EXPECT_EQ(scores[2].player, "Ed[31m") << "control characters are dropped from names";
  // A board of the wrong shape reads as empty rather than as an error.
  EXPECT_TRUE(kFiles.ReadLeaderboard("{\"scores\": 3}").empty());
  EXPECT_TRUE(kFiles.ReadLeaderboard("[]").empty());

  EXPECT_EQ(kFiles.ReadAccount(kFiles.WriteAccount("Ada")), "Ada");
  // An account has no entries to skip, so a player that is not a string yields no value at all.
  EXPECT_FALSE(kFiles.ReadAccount("{\"player\": []}").has_value());
}

}  // namespace
}  // namespace gatehold::app
