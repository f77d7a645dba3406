#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/ServiceFiles.h"
#include "platform/services/ServiceFolder.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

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

TEST(ServiceFiles, PlayerNamesAreCutToFitAndCleanOfControlCharacters) {
  EXPECT_EQ(CleanPlayerName(std::string(40, 'x')).size(), 32u);
  EXPECT_EQ(CleanPlayerName("\x01\x02"), "Player");
  // 31 ASCII bytes and a two-byte letter: the letter would be cut in half, so it goes whole.
  EXPECT_EQ(CleanPlayerName(std::string(31, 'a') + "\xC3\xA9"), std::string(31, 'a'));
}

TEST(ServiceFolder, WithoutAFileFormatKeepsNothingAndSaysSo) {
  gatehold::testing::TempFolder folder;
  log::Capture log;
  ServiceFolder files(folder.path(), "aaaa", nullptr);
  EXPECT_TRUE(log.Contains(log::Level::kError, "no file format"));
  EXPECT_EQ(files.PlayerName("Ada"), "Ada");
  EXPECT_FALSE(files.Write({"NewGame", "", 1, 1, {1}}));
  EXPECT_FALSE(files.Report("best", "Ada", 5));
  EXPECT_TRUE(files.SavedGames().empty());
  EXPECT_TRUE(files.Scores("best").empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "nothing written";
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
