/*
 * Runs a ServiceFolder, which keeps saved games, leaderboards and an account as files, on folders
 * that hold planted symbolic links, unreadable or oversized boards and left-over temporaries.
 * HostileFolder builds two places side by side: `root`, which the service is given, and `outside`,
 * which the links point to. A case renews both, plants its links, acts through the service, and
 * then compares the answer and a snapshot of the outside. The board tests also call the file
 * format directly, on text alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/SavedGameFile.h"
#include "platform/services/ServiceFiles.h"
#include "platform/services/ServiceFolder.h"
#include "support/GameServiceFiles.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using gatehold::testing::GameServiceFolder;

// The files planted by the tests are written in the same format that the service reads. A refusal
// then comes from the link and not from contents it could not have used.
const gatehold::app::JsonServiceFileFormat kFiles;
// These have to match the names the service works out for the game and the board. With others, a
// planted link would lie beside the path in use and its case would prove nothing.
const std::string kGame = HexFileName("NewGame", 100);
const std::string kBoard = HexFileName("best", 100) + ".json";

std::string Version(const std::string& name, int64_t played) {
  return kFiles.WriteSavedGame({name, "", played, 1, {1, 2, 3}});
}

// Read as binary, so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file below `folder` by its relative path, with its contents: what must not change.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // Linked directories are not entered, which is the iterator's default, so the snapshot stays
  // within `folder`.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).string()] = Contents(entry.path());
  }
  return files;
}

// A service folder in which a hostile install or user has planted symbolic links, each to a
// place outside it that holds files worth reading, overwriting or deleting.
struct HostileFolder : ::testing::Test {
  // Declared first because the two paths are built from it.
  gatehold::testing::TempFolder temp;
  fs::path root = temp.path() / "services";
  fs::path outside = temp.path() / "outside";
  log::Capture log;

  HostileFolder() {
    // Many cases provoke warnings on purpose; they are captured and need not fill the console.
    log::SetConsoleEnabled(false);
    Renew();
  }

  // A fresh service folder, and the outside as it was.
  void Renew() {
    // remove_all deletes a link itself and does not follow it, so links left by the last case do
    // no harm to the outside here.
    fs::remove_all(root);
    fs::remove_all(outside);
    fs::create_directories(outside / "games" / kGame);
    fs::create_directories(outside / "boards");
    fs::create_directories(root);
    WriteFileAtomically(outside / "games" / kGame / "bbbb.json", Version("NewGame", 500));
    WriteFileAtomically(outside / "games" / kGame / "cccc.json", Version("NewGame", 100));
    WriteFileAtomically(outside / "boards" / kBoard,
                        R"({"format": 1, "scores": [{"player": "Zed", "score": 900}]})");
    WriteFileAtomically(outside / "account.json", kFiles.WriteAccount("Mallory"));
  }

  void Link(const fs::path& target, const fs::path& link) {
    // The parent has to exist before the link can be made, while the link's own name must still be
    // free, or the call throws.
    fs::create_directories(link.parent_path());
    fs::create_directory_symlink(target, link);
  }
};

TEST_F(HostileFolder, NoLinkBelowTheFolderIsReadWrittenThroughOrEmptied) {
  using Plant = std::function<void(HostileFolder&)>;
  using Act = std::function<std::string(ServiceFolder&)>;
  // What the player sees of each request, in one line.
  Act saved_game = [](ServiceFolder& folder) {
    // Versions are counted before the removal and the list is read after the write. A removal or
    // write that went through the link would therefore show in the answer or in the snapshot.
    std::size_t versions = folder.Versions("NewGame").size();
    folder.RemoveOtherVersions("NewGame", "aaaa");  // the conflict rule
    bool written = folder.Write({"NewGame", "", 1, 1, {9}});
    return "versions " + std::to_string(versions) + ", listed " +
           std::to_string(folder.SavedGames().size()) + ", written " + std::to_string(written);
  };
  Act board = [](ServiceFolder& folder) {
    std::size_t shown = folder.Scores("best").size();
    bool posted = folder.Report("best", "Ada", 10);
    return "shown " + std::to_string(shown) + ", posted " + std::to_string(posted);
  };
  // `planted` names the case in a failure, `plant` runs on the renewed folder and `act` on the
  // service. `answer` is compared as a whole; the value "removed" also switches off the check for
  // a warning.
  struct Case {
    const char* planted;
    Plant plant;
    Act act;
    std::string answer;
  };
  const std::vector<Case> cases = {
      {"saved-games/<name> linked out",
       [](HostileFolder& f) {
         f.Link(f.outside / "games" / kGame, f.root / "saved-games" / kGame);
       },
       saved_game, "versions 0, listed 0, written 0"},
      {"saved-games linked out",
       [](HostileFolder& f) { f.Link(f.outside / "games", f.root / "saved-games"); }, saved_game,
       "versions 0, listed 0, written 0"},
      {"version files linked out, this install's among them",
       [](HostileFolder& f) {
         fs::create_directories(f.root / "saved-games" / kGame);
         fs::create_symlink(f.outside / "games" / kGame / "bbbb.json",
                            f.root / "saved-games" / kGame / "bbbb.json");
         // This link bears the name of this install's own version file, since the service is
         // opened as "aaaa". Its write would otherwise go to a file outside.
         fs::create_symlink(f.outside / "games" / kGame / "cccc.json",
                            f.root / "saved-games" / kGame / "aaaa.json");
       },
       saved_game, "versions 0, listed 0, written 0"},
      {"a linked saved game deleted",
       [](HostileFolder& f) {
         f.Link(f.outside / "games" / kGame, f.root / "saved-games" / kGame);
       },
       [](ServiceFolder& folder) {
         folder.Delete("NewGame");
         // Asks about the link itself, not its target: a refused deletion leaves the link in
         // place.
         return std::string(fs::is_symlink(folder.root() / "saved-games" / kGame) ? "kept"
                                                                                  : "removed");
       },
       "kept"},
      {"a saved game holding links deleted",
       [](HostileFolder& f) {
         fs::path game = f.root / "saved-games" / kGame;
         fs::create_directories(game / "inner");
         fs::create_symlink(f.outside / "games" / kGame / "bbbb.json", game / "bbbb.json");
         // A link to a directory, one level further down. Deleting has to remove the link without
         // descending into it, or the outside's games would go too.
         fs::create_directory_symlink(f.outside / "games", game / "inner" / "deeper");
       },
       [](ServiceFolder& folder) {
         folder.Delete("NewGame");
         // symlink_status does not follow links, so a link left at this place would also count as
         // kept.
         return std::string(fs::exists(fs::symlink_status(folder.root() / "saved-games" / kGame))
                                ? "kept"
                                : "removed");
       },
       "removed"},
      {"leaderboards linked out",
       [](HostileFolder& f) { f.Link(f.outside / "boards", f.root / "leaderboards"); }, board,
       "shown 0, posted 0"},
      {"a board file linked out",
       [](HostileFolder& f) {
         fs::create_directories(f.root / "leaderboards");
         fs::create_symlink(f.outside / "boards" / kBoard, f.root / "leaderboards" / kBoard);
       },
       board, "shown 0, posted 0"},
      {"account.json linked out",
       [](HostileFolder& f) {
         fs::create_symlink(f.outside / "account.json", f.root / "account.json");
       },
       [](ServiceFolder& folder) {
         // Falls back to the name passed in; reading through the link would have given "Mallory".
         std::string name = folder.PlayerName("Ada");
         return name + (fs::is_symlink(folder.root() / "account.json") ? ", link kept" : "");
       },
       "Ada, link kept"},
  };
  // Taken once for all cases, as Renew writes the same outside again each time.
  const auto untouched = Snapshot(outside);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planted);
    Renew();
    c.plant(*this);
    // A new capture for each case, so that a warning from an earlier one cannot satisfy the check
    // below.
    log::Capture capture;
    ServiceFolder folder = GameServiceFolder(root, "aaaa");
    EXPECT_EQ(c.act(folder), c.answer);
    EXPECT_EQ(Snapshot(outside), untouched);
    if (c.answer != "removed") {
      EXPECT_TRUE(capture.Contains(log::Level::kWarning, "symbolic link"));
    }
  }
}

// Links are refused below the folder, not at its top. The listing shows one game, the one just
// written, because the game already in the target lies directly in it and not under saved-games.
TEST_F(HostileFolder, TheFolderItselfMayBeALinkAsThePlayerChoseIt) {
  Link(outside / "games", temp.path() / "linked-account");
  ServiceFolder folder = GameServiceFolder(temp.path() / "linked-account", "aaaa");
  EXPECT_TRUE(folder.Write({"Mine", "", 1, 1, {9}}));
  EXPECT_EQ(folder.SavedGames().size(), 1u);
}

// Scores equal the index, so the best entry stands last. The text ends in "]}", and the tests rely
// on that when they insert further entries two characters before the end.
std::string Board(int entries) {
  std::string text = R"({"format": 1, "scores": [)";
  for (int i = 0; i < entries; ++i)
    text += (i ? ", " : "") + std::string(R"({"player": "P)") + std::to_string(i) +
            R"(", "score": )" + std::to_string(i) + "}";
  return text + "]}";
}

TEST(LeaderboardPost, KeepsEveryEntryItDoesNotOwn) {
  // A board longer than the reader shows, with entries the reader skips.
  std::string board = Board(1200);
  // The three extra entries take indices 1200 to 1202: a score that is not whole, an item that is
  // no object, and a player with a field the format does not know.
  board.insert(board.size() - 2, R"(, {"player": "Odd", "score": 1.5}, "junk", {"player": "Ada")"
                                 R"(, "score": 7, "extra": true})");
  auto posted = kFiles.PostToLeaderboard(board, "Ada", 5);
  ASSERT_TRUE(posted);
  auto file = nlohmann::json::parse(*posted);
  const auto& scores = file["scores"];
  ASSERT_EQ(scores.size(), 1203u) << "nothing dropped, nothing added for a player already there";
  EXPECT_EQ(scores[1200]["score"], 1.5);
  EXPECT_EQ(scores[1201], "junk");
  EXPECT_EQ(scores[1202]["score"], 7) << "the better score stays";
  EXPECT_EQ(scores[1202]["extra"], true);
  // P1199 is the 1200th entry, so the reader cannot simply stop after the first ones it can show.
  EXPECT_EQ(kFiles.ReadLeaderboard(*posted).front().player, "P1199")
      << "the reader shows the best, wherever they stand";

  // No text at all stands for a board that does not exist yet, and posting to it starts one. The
  // later post of 9 beats the 5 and replaces it in the same entry.
  auto fresh = kFiles.PostToLeaderboard(std::nullopt, "Ada", 5);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(kFiles.ReadLeaderboard(*fresh).size(), 1u);
  EXPECT_EQ(
      nlohmann::json::parse(*kFiles.PostToLeaderboard(*fresh, "Ada", 9))["scores"][0]["score"], 9);

  // What cannot be read is not written over; a board that would grow past what is read, neither.
  for (const std::string& unreadable :
       {std::string("not json"), std::string("[]"), std::string(R"({"scores": 3})"),
        std::string(R"({"format": 1})"), std::string(kMaxLeaderboardFileBytes + 1, ' ')}) {
    std::string why;
    // The message is cut short because the last text is longer than the size limit.
    EXPECT_FALSE(kFiles.PostToLeaderboard(unreadable, "Ada", 5, &why)) << unreadable.substr(0, 40);
    EXPECT_FALSE(why.empty());
  }
  // The text around the padding takes 42 characters and 60 are held back, so the board ends 18
  // bytes under the limit: short enough to be read, with too little room left for a new entry.
  std::string full = Board(1);
  full.insert(full.size() - 2, R"(, {"player": "Big", "score": 1, "pad": ")" +
                                   std::string(kMaxLeaderboardFileBytes - full.size() - 60, 'x') +
                                   "\"}");
  ASSERT_LE(full.size(), kMaxLeaderboardFileBytes);
  EXPECT_FALSE(kFiles.PostToLeaderboard(full, "Ada", 5));
}

TEST_F(HostileFolder, APostRefusedLeavesTheBoardAsItWas) {
  ServiceFolder folder = GameServiceFolder(root, "aaaa");
  fs::create_directories(root / "leaderboards");
  // Trailing spaces are allowed in JSON, so the size alone is the reason for the refusal.
  const std::string oversized = Board(1) + std::string(kMaxLeaderboardFileBytes, ' ');
  WriteFileAtomically(root / "leaderboards" / kBoard, oversized);
  EXPECT_FALSE(folder.Report("best", "Ada", 10));
  EXPECT_EQ(Contents(root / "leaderboards" / kBoard), oversized);
  EXPECT_TRUE(log.Contains(log::Level::kWarning, "not posting"));

  WriteFileAtomically(root / "leaderboards" / kBoard, Board(1200));
  // The same folder object posts once the file is readable again, so the refusal has left nothing
  // behind. Ada is new to this board, hence 1201 entries.
  EXPECT_TRUE(folder.Report("best", "Ada", 10));
  EXPECT_EQ(nlohmann::json::parse(Contents(root / "leaderboards" / kBoard))["scores"].size(),
            1201u);
}

TEST_F(HostileFolder, TemporariesOfKilledWritesGoOnceTheyAreStale) {
  fs::path game = root / "saved-games" / kGame;
  fs::create_directories(game);
  fs::create_directories(root / "leaderboards");
  const std::vector<fs::path> stale = {root / "account.json.tmp-41-7", game / "aaaa.json.tmp-41-8",
                                       root / "leaderboards" / (kBoard + ".tmp-41-9")};
  // One of each kind that has to stay: a temporary too young to be given up, a finished file, and
  // a file that has nothing to do with the service.
  const std::vector<fs::path> kept = {game / "bbbb.json.tmp-42-1", game / "aaaa.json",
                                      root / "notes.txt"};
  for (const fs::path& file : stale) {
    WriteFileAtomically(file, "half");
    // Set back after the writing, which would itself renew the time.
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  for (const fs::path& file : kept) WriteFileAtomically(file, "young or not temporary");
  // Named like a temporary but leading outside; what counts below is that its target is still
  // there.
  fs::create_symlink(outside / "account.json", root / "linked.json.tmp-41-3");

  GameServiceFolder(root, "aaaa").RemoveStaleTemporaries();
  for (const fs::path& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
  for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::exists(outside / "account.json"));
}

}  // namespace
}  // namespace engine
