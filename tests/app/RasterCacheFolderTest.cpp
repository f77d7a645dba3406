#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support/ProgramRuns.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace gatehold::testing {
namespace {

namespace fs = std::filesystem;

// A drawn battle at a size whose backdrop is worth keeping on disk, with a screenshot so that
// the headless run draws.
int PlayDrawn(const fs::path& folder) {
  app::ProgramOptions options = HeadlessBattle(3, 0.5, folder / "data", /*autoplay=*/false);
  options.width = 1280;
  options.height = 720;
  options.screenshot = (folder / "shot.png").string();
  return Play(options);
}

// The large rasters go to the per-user cache folder, and nowhere when there is none: never into
// the working folder.
TEST(RasterCacheFolder, IsThePerUserCacheOrNone) {
  TempFolder work;
  const fs::path started_in = fs::current_path();
  fs::current_path(work.path());
  {
    ScopedEnvironment home("HOME", std::nullopt);
    ScopedEnvironment cache("XDG_CACHE_HOME", std::nullopt);
    EXPECT_EQ(PlayDrawn(work.path() / "homeless"), 0);
  }
  {
    ScopedEnvironment cache("XDG_CACHE_HOME", (work.path() / "cache").string());
    EXPECT_EQ(PlayDrawn(work.path() / "cached"), 0);
  }
  fs::current_path(started_in);
  EXPECT_FALSE(fs::exists(work.path() / "pictures")) << "a raster cache in the working folder";
  EXPECT_FALSE(fs::is_empty(work.path() / "cache" / "gatehold" / "pictures"));
}

}  // namespace
}  // namespace gatehold::testing
