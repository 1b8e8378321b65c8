// A row of a screen copy brought up to date, the plain way and by gather where the processor has
// it, shows every value of the part as its colour and leaves the rest of the row as it was, for
// parts of any width.

#include "platform/qt/changed_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int RowWidth = 640;  // a row of the national map's back buffer

// The places in the row where a conversion left something other than a copy in step with now.
std::string WrongPlaces(ConvertChangedValues convert, uint32_t seed) {
  std::mt19937 random(seed);
  std::array<QRgb, 256> colours;
  for (QRgb& colour : colours) colour = qRgb(random() % 256, random() % 256, random() % 256);
  std::vector<uint8_t> shown(RowWidth);
  for (uint8_t& value : shown) value = static_cast<uint8_t>(random());
  std::vector<uint8_t> now = shown;
  // A few runs of other values, as provinces drawn in another colour lie across a row.
  for (int run = 0; run < 6; ++run) {
    const int start = static_cast<int>(random() % RowWidth);
    const int length = 1 + static_cast<int>(random() % 40);
    for (int x = start; x < std::min(RowWidth, start + length); ++x) now[x] = static_cast<uint8_t>(random());
  }
  std::vector<QRgb> to(RowWidth);
  for (int x = 0; x < RowWidth; ++x) to[x] = colours[shown[x]];
  const std::vector<uint8_t> before = shown;
  const int left = static_cast<int>(random() % 64);
  const int right = RowWidth - static_cast<int>(random() % 64);
  convert(now.data(), shown.data(), to.data(), left, right, colours);
  std::string wrong;
  for (int x = 0; x < RowWidth; ++x) {
    const bool inside = x >= left && x < right;
    const uint8_t expected = inside ? now[x] : before[x];
    if (shown[x] != expected || to[x] != colours[expected]) wrong += " " + std::to_string(x);
  }
  return wrong;
}

TEST(ChangedValues, EveryWayShowsThePartAsItIsNowAndLeavesTheRest) {
  struct Way {
    const char* name;
    ConvertChangedValues convert;
  } const ways[] = {{"plain", ConvertChangedPlain}, {"gathering", ConvertChangedGathering()}};
  for (const Way& way : ways) {
    if (!way.convert) continue;  // the processor lacks it
    for (uint32_t seed = 1; seed <= 50; ++seed)
      EXPECT_EQ(WrongPlaces(way.convert, seed), "") << way.name << ", seed " << seed;
  }
}

// Parts of every width near a block's, from a few starts, with the changed values at their ends:
// the blocks that end a part lie over the ones before it.
TEST(ChangedValues, PartsOfEveryWidthShowTheirValuesToTheirLastOne) {
  std::array<QRgb, 256> colours;
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = qRgb(static_cast<int>(i), 255 - static_cast<int>(i), 7);
  struct Way {
    const char* name;
    ConvertChangedValues convert;
  } const ways[] = {{"plain", ConvertChangedPlain}, {"gathering", ConvertChangedGathering()}};
  for (const Way& way : ways) {
    if (!way.convert) continue;
    for (const int left : {0, 1, 13, 16, 31})
      for (int width = 0; width <= 80; ++width)
        for (const int changedFromEnd : {1, 3, 15, 17, width}) {
          std::vector<uint8_t> shown(RowWidth, 1);
          std::vector<QRgb> to(RowWidth, colours[1]);
          std::vector<uint8_t> now = shown;
          const int right = left + width;
          for (int x = std::max(left, right - changedFromEnd); x < right; ++x) now[x] = static_cast<uint8_t>(x + 2);
          now[static_cast<size_t>(right)] = 0;  // past the part: stays unshown
          way.convert(now.data(), shown.data(), to.data(), left, right, colours);
          std::string wrong;
          for (int x = 0; x < RowWidth; ++x) {
            const uint8_t expected = x >= left && x < right ? now[x] : 1;
            if (shown[x] != expected || to[x] != colours[expected]) wrong += " " + std::to_string(x);
          }
          EXPECT_EQ(wrong, "") << way.name << ": [" << left << ", " << right << "), the last " << changedFromEnd
                               << " changed";
        }
  }
}

}  // namespace
