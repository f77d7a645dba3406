#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/services/AtomicFile.h"
#include "platform/services/SavedGameFile.h"
#include "platform/services/ServiceFiles.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

TEST(SavedGameFile, RoundTripsEveryField) {
  SavedGameVersion game{"NewGame", "Saved game at noon", 90, 1766505600123, {}};
  for (int i = 0; i < 256; ++i) game.data.push_back(static_cast<uint8_t>(i));
  for (std::size_t size : {0u, 1u, 2u, 3u, 256u}) {
    game.data.resize(size);
    auto read = ReadSavedGameFile(WriteSavedGameFile(game));
    ASSERT_TRUE(read.has_value()) << size;
    EXPECT_EQ(read->name, game.name);
    EXPECT_EQ(read->description, game.description);
    EXPECT_EQ(read->played_seconds, 90);
    EXPECT_EQ(read->modified_unix_ms, game.modified_unix_ms);
    EXPECT_EQ(read->data, game.data) << size << " bytes";
  }
}

TEST(SavedGameFile, RefusesWhatAnotherInstallOrADamagedDiskCouldLeave) {
  const std::string good_tail = R"("modified_unix_ms": 1, "data": "AQID")";
  auto with = [&](std::string fields) { return "{\"format\": 1, " + fields + "}"; };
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
  for (const std::string& text : refused)
    EXPECT_FALSE(ReadSavedGameFile(text).has_value()) << text.substr(0, 160);
  EXPECT_TRUE(
      ReadSavedGameFile(
          with(R"("name": "NewGame", "description": "", "played_seconds": 1, )" + good_tail))
          .has_value())
      << "the control case reads";
}

TEST(ServiceFiles, NamesBecomeHexFileNamesThatStayInTheirFolder) {
  EXPECT_EQ(HexFileName("NewGame", 100), "4e657747616d65");
  EXPECT_EQ(HexFileName("../../etc/passwd", 100).find_first_not_of("0123456789abcdef"),
            std::string::npos);
  EXPECT_EQ(HexFileName("", 100), "");
  EXPECT_EQ(HexFileName(std::string(101, 'a'), 100), "");
  EXPECT_EQ(NameFromHexFileName("4e657747616d65"), "NewGame");
  for (const char* bad : {"", "4", "4E", "zz", "2e2e2f"}) {
    auto name = NameFromHexFileName(bad);
    if (std::string(bad) == "2e2e2f") {
      EXPECT_EQ(name, "../") << "decodes, but is only ever encoded again to reach a file";
    } else {
      EXPECT_FALSE(name.has_value()) << bad;
    }
  }
}

TEST(ServiceFiles, LeaderboardAndAccountFilesSkipWhatDoesNotFit) {
  auto scores = ReadLeaderboardFile(R"({"scores": [
      {"player": "Ada", "score": 100}, {"player": 5, "score": 1}, {"player": "Bo"},
      {"player": "Cy", "score": 18446744073709551615}, "junk", {"player": "Di", "score": 300},
      {"player": "Ed\u0001\u001b[31m", "score": -2}]})");
  ASSERT_EQ(scores.size(), 3u);
  EXPECT_EQ(scores[0].player, "Di");
  EXPECT_EQ(scores[1].player, "Ada");
  EXPECT_EQ(scores[2].player, "Ed[31m") << "control characters are dropped from names";
  EXPECT_TRUE(ReadLeaderboardFile("{\"scores\": 3}").empty());
  EXPECT_TRUE(ReadLeaderboardFile("[]").empty());

  EXPECT_EQ(ReadAccountFile(WriteAccountFile("Ada")), "Ada");
  EXPECT_FALSE(ReadAccountFile("{\"player\": []}").has_value());
  EXPECT_EQ(CleanPlayerName(std::string(40, 'x')).size(), 32u);
  EXPECT_EQ(CleanPlayerName("\x01\x02"), "Player");
  // 31 ASCII bytes and a two-byte letter: the letter would be cut in half, so it goes whole.
  EXPECT_EQ(CleanPlayerName(std::string(31, 'a') + "\xC3\xA9"), std::string(31, 'a'));
}

TEST(AtomicFile, AKillInTheMiddleOfAWriteLeavesTheOldOrTheNewFileWhole) {
  gatehold::testing::TempFolder folder;
  std::filesystem::path file = folder.path() / "save.json";
  const std::string old_contents(1 << 20, 'o');
  ASSERT_TRUE(WriteFileAtomically(file, old_contents));

  pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // Writes whole new versions, one after the other, until it is killed.
    std::string contents(8 << 20, 'n');
    for (char round = 'a';; round = round == 'z' ? 'a' : static_cast<char>(round + 1)) {
      contents.assign(contents.size(), round);
      WriteFileAtomically(file, contents);
    }
  }
  usleep(60 * 1000);
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);

  auto read = ReadSmallFile(file, 16 << 20);
  ASSERT_TRUE(read.has_value());
  ASSERT_FALSE(read->empty());
  bool whole_old = *read == old_contents;
  bool whole_new = read->size() == std::size_t{8 << 20} &&
                   read->find_first_not_of(read->front()) == std::string::npos;
  EXPECT_TRUE(whole_old || whole_new) << "size " << read->size();
}

TEST(AtomicFile, AFailedWriteReportsItAndLeavesNoTemporaryFileAndReadsAreBounded) {
  gatehold::testing::TempFolder folder;
  std::filesystem::path taken = folder.path() / "taken";
  std::filesystem::create_directory(taken);
  std::filesystem::create_directory(taken / "inside");
  EXPECT_FALSE(WriteFileAtomically(taken, "new")) << "a folder stands where the file would go";
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1) << "the temporary file is gone";

  std::filesystem::path file = folder.path() / "board.json";
  ASSERT_TRUE(WriteFileAtomically(file, "old"));
  EXPECT_FALSE(ReadSmallFile(file, 2).has_value()) << "larger than allowed";
  EXPECT_FALSE(ReadSmallFile(folder.path(), 100).has_value()) << "a folder is not a file";
  EXPECT_FALSE(ReadSmallFile(folder.path() / "missing", 100).has_value());
}

}  // namespace
}  // namespace engine
