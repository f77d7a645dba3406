/*
 * Checks the conversion between preference keys and a flat array of 32-bit integers, and between
 * that array and bytes. Saving runs BuildCloudRecord then EncodeCloudRecord; loading runs
 * DecodeCloudRecord then RestoreCloudRecord, with in-memory stores at both ends. Decoding returns
 * as many elements as the bytes hold, so restoring has to cope with records shorter or longer than
 * the one built here. Keys that belong to the device must come through a restore unchanged.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "game/core/PlayerRecord.h"
#include "game/services/CloudRecord.h"
#include "platform/MemoryPreferenceStore.h"

namespace gatehold {
namespace {

using engine::MemoryPreferenceStore;

// Every key the record carries, in element order (element 1 carries none).
std::vector<std::string> CarriedKeys() {
  std::vector<std::string> keys{"Diamonds"};
  for (int hero = 0; hero < kHeroCount; ++hero) {
    // Hero 0 has no unlock key; the slot where its flag would be is element 1, which is a constant
    // 1.
    if (hero > 0) keys.emplace_back(UnlockKey(hero));
    for (std::string_view suffix : kStatisticSuffixes) keys.push_back(StatisticKey(hero, suffix));
  }
  return keys;
}

TEST(CloudRecord, ElementsSitWhereTheLayoutPutsThem) {
  MemoryPreferenceStore store{{"Diamonds", 123456},
                              {"olaf_power", 3},
                              {"olaf_weapon", 6},
                              {"OdiCheck", "Open"},
                              {"odi_power", 1},
                              {"FionaCheck", "nope"},
                              {"MorganaCheck", "open"},
                              {"maximus_crit_power", -5},
                              {"BOOM-BOOMCheck", "Open"},
                              {"boom-boom_weapon", INT_MAX},
                              {"boom-boom_stam", INT_MIN},
                              {"HeroChoosen", 4},
                              {"Max_Points", 999}};
  CloudRecord record = BuildCloudRecord(store);
  struct Case {
    int element;
    int32_t value;
  };
  // Heroes start eight elements apart, at 1, 9, 17, 25, 33 and 41: first the unlock flag, then
  // seven statistics. Power is the flag's element + 1 and weapon + 7, so boom-boom_weapon is at 41
  // + 7 = 48. Changing this order would make records that are already saved load into the wrong
  // keys.
  for (Case c : std::vector<Case>{{0, 123456},
                                  {1, 1},  // always 1
                                  {2, 3},
                                  {8, 6},
                                  {9, 1},  // "Open"
                                  {10, 1},
                                  {17, 0},  // "nope"
                                  {25, 0},  // only "Open" counts, not "open"
                                  {33, 0},  // absent
                                  {39, -5},
                                  {41, 1},
                                  {43, INT_MIN},
                                  {48, INT_MAX}}) {
    EXPECT_EQ(record[c.element], c.value) << "element " << c.element;
  }
  // Elements after 48 are padding and stay zero, although the store also holds HeroChoosen and
  // Max_Points, which have no element.
  for (int element = 49; element < kCloudRecordElements; ++element)
    EXPECT_EQ(record[element], 0) << "element " << element;

  std::vector<uint8_t> bytes = EncodeCloudRecord(record);
  // 64 elements of 4 bytes each.
  ASSERT_EQ(bytes.size(), 256u);
  EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4)),
            (std::vector<uint8_t>{0x40, 0xE2, 0x01, 0x00}))
      << "123456 little-endian";
  // Element 43, boom-boom_stam, starts at byte 4 x 43 = 172.
  EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 4 * 43, bytes.begin() + 4 * 43 + 4)),
            (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x80}))
      << "INT_MIN in two's complement";
}

TEST(CloudRecord, ARestoreReproducesTheCarriedKeysAndLeavesTheDeviceKeys) {
  MemoryPreferenceStore source{{"Diamonds", 777}, {"OdiCheck", "Open"}, {"MaximusCheck", "x"}};
  // The levels count up from -3, so they differ from key to key and two swapped elements would
  // show, and negative values are covered too.
  int level = -3;
  for (const std::string& key : CarriedKeys())
    if (key.find("Check") == std::string::npos && key != "Diamonds") source.SetInt(key, level++);
  source.SetInt("fiona_castle", 1000000);  // large levels travel as stored

  MemoryPreferenceStore device{{"HeroChoosen", 2},         {"cur_power", "fiona_power"},
                               {"Max_Points", 5000},       {"Sound_State", "OFF"},
                               {"PlayOnResume", "Yes"},    {"PlayLoadScreen", 1},
                               {"Tutorial", "was_showed"}, {"FionaCheck", "Open"}};
  MemoryPreferenceStore::Values device_only = device.AllValues();
  // FionaCheck is part of the record and is expected to change, so it is taken out of the values
  // that must stay.
  device_only.erase("FionaCheck");

  auto elements = DecodeCloudRecord(EncodeCloudRecord(BuildCloudRecord(source)));
  ASSERT_TRUE(elements.has_value());
  ASSERT_EQ(elements->size(), 64u);
  RestoreCloudRecord(*elements, device);

  for (const std::string& key : CarriedKeys()) {
    if (key.find("Check") != std::string::npos) {
      // The record holds only a 0 or 1 for an unlock, so the original text is lost: a missing key
      // and the "x" of MaximusCheck both come back as "nope".
      std::string expected = source.GetString(key) == "Open" ? "Open" : "nope";
      EXPECT_EQ(device.GetString(key), expected) << key;
    } else {
      EXPECT_EQ(device.GetInt(key), source.GetInt(key)) << key;
    }
  }
  EXPECT_EQ(device.GetString("FionaCheck"), "nope") << "a locked hero in the record locks";
  for (const auto& [key, value] : device_only)
    EXPECT_EQ(device.AllValues().at(key), value) << key << " is the device's own";
  // The two sets share no key, so the sizes add up. Keys that were absent from the source are
  // written as well.
  EXPECT_EQ(device.AllValues().size(), device_only.size() + CarriedKeys().size())
      << "no key outside the record's is written";
}

TEST(CloudRecord, ShortEmptyAndBrokenRecords) {
  // A never-written saved game holds no elements and writes nothing.
  auto empty = DecodeCloudRecord({});
  // An empty result is different from no result: zero bytes are a valid record, while the sizes
  // below are refused.
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  MemoryPreferenceStore untouched{{"Diamonds", 5}};
  RestoreCloudRecord(*empty, untouched);
  EXPECT_EQ(untouched.AllValues().size(), 1u);

  // None of these sizes is a multiple of 4, so the last element would be incomplete.
  for (std::size_t size : {1u, 3u, 255u, 257u}) {
    std::vector<uint8_t> bytes(size, 0x11);
    EXPECT_FALSE(DecodeCloudRecord(bytes).has_value()) << size << " bytes";
  }

  // Two elements: the diamonds, and element 1 at 0 instead of 1, which changes nothing.
  std::vector<uint8_t> two{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  // Four 0xFF bytes are -1 in two's complement, which must be restored as it is and not raised to
  // zero.
  auto elements = DecodeCloudRecord(two);
  ASSERT_TRUE(elements.has_value());
  MemoryPreferenceStore store{{"olaf_power", 4}};
  RestoreCloudRecord(*elements, store);
  EXPECT_EQ(store.GetInt("Diamonds"), -1);
  EXPECT_EQ(store.GetInt("olaf_power"), 4) << "beyond the record's reach stays as it was";
  EXPECT_EQ(store.AllValues().size(), 2u);

  // A longer record than 64 elements restores the same 48 keys and nothing else.
  std::vector<uint8_t> long_record = EncodeCloudRecord(BuildCloudRecord(store));
  // 1024 bytes are 256 elements; resize fills only the added bytes, so elements 0 to 63 keep their
  // values.
  long_record.resize(1024, 0x7F);
  MemoryPreferenceStore fresh;
  RestoreCloudRecord(*DecodeCloudRecord(long_record), fresh);
  EXPECT_EQ(fresh.AllValues().size(), CarriedKeys().size());
}

}  // namespace
}  // namespace gatehold
