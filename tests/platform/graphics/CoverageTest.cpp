/*
 * Checks the scan that finds which part of a picture is visible and which rectangle of it is fully
 * solid. Small pictures drawn as text become 32-bit pixels, and each is scanned twice, once in
 * full and once for opacity only, with the results compared box by box.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/Coverage.h"

namespace {

using engine::CoverageScan;
using engine::PixelBox;

// Rows of a picture: '#' fully covered, '+' partly, '.' empty.
std::vector<uint32_t> Pixels(const std::vector<std::string>& rows) {
  // Rows are packed without padding, so the pitch is width * 4 bytes, and all rows of a picture
  // must be as long as the first. Alpha sits in the top byte, where the mask 0xff000000 looks for
  // it.
  std::vector<uint32_t> pixels;
  for (const std::string& row : rows)
    for (char c : row) pixels.push_back(c == '#' ? 0xff102030u : c == '+' ? 0x80102030u : 0u);
  return pixels;
}

void ExpectBox(const PixelBox& box, PixelBox expected, const std::string& what) {
  EXPECT_EQ(box.x, expected.x) << what;
  EXPECT_EQ(box.y, expected.y) << what;
  EXPECT_EQ(box.width, expected.width) << what;
  EXPECT_EQ(box.height, expected.height) << what;
}

TEST(Coverage, FindsTheVisibleBoxAndTheLargestSolidBox) {
  struct Case {
    std::string name;
    std::vector<std::string> rows;
    bool opaque;
    PixelBox visible;
    PixelBox core;
  } cases[] = {
      {"empty", {"....", "...."}, false, {}, {}},
      {"solid", {"###", "###"}, true, {0, 0, 3, 2}, {0, 0, 3, 2}},
      {"a soft last row", {"####", "####", "++++"}, false, {0, 0, 4, 3}, {0, 0, 4, 2}},
      {"a ring in a margin",
       {"......", ".++++.", ".+##+.", ".+##+.", ".++++.", "......"},
       false,
       {1, 1, 4, 4},
       {2, 2, 2, 2}},
      // The tall column holds more than the wide top row.
      {"an L", {"####.", "#....", "#....", "#....", "#...."}, false, {0, 0, 4, 5}, {0, 0, 1, 5}},
      {"nothing solid", {".+.", "+.+"}, false, {0, 0, 3, 2}, {}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> pixels = Pixels(c.rows);
    int width = static_cast<int>(c.rows.front().size());
    int height = static_cast<int>(c.rows.size());
    engine::Coverage coverage =
        engine::ScanCoverage(pixels.data(), width, height, width * 4, 0xff000000u);
    EXPECT_EQ(coverage.opaque, c.opaque) << c.name;
    ExpectBox(coverage.visible, c.visible, c.name + ": visible");
    ExpectBox(coverage.opaque_core, c.core, c.name + ": solid");

    // The quick scan must agree on opacity but does not look for the visible box: it gives the
    // whole picture, even for the empty one, where the full scan gives an empty box.
    engine::Coverage quick = engine::ScanCoverage(pixels.data(), width, height, width * 4,
                                                  0xff000000u, CoverageScan::kOpacityOnly);
    EXPECT_EQ(quick.opaque, c.opaque) << c.name;
    ExpectBox(quick.visible, {0, 0, width, height}, c.name + ": quick");
  }
}

TEST(Coverage, PixelsWithoutAlphaAreAllSolid) {
  std::vector<uint32_t> pixels(6, 0u);
  // A zero mask means there is no alpha channel, so pixels of value 0 count as solid. The pitch is
  // 3 pixels * 4 bytes = 12.
  engine::Coverage coverage = engine::ScanCoverage(pixels.data(), 3, 2, 12, 0u);
  EXPECT_TRUE(coverage.opaque);
  ExpectBox(coverage.opaque_core, {0, 0, 3, 2}, "no alpha");
}

}  // namespace
