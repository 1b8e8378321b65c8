// The castles of a house as the politics turn sweeps them: in id order, the first and last castle
// included, and the owners as they stand when the list is taken.

#include "strategy/house_castle_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/world_tables.h"

namespace {

TEST(HouseCastleList, HoldsTheHousesCastlesInIdOrder) {
  std::vector<uint8_t> owners(CastleCount);
  for (std::size_t k = 0; k < CastleCount; ++k) owners[k] = Castles[k].ownerHouse, Castles[k].ownerHouse = 9;
  for (uint16_t k : {0, 7, 8, 9, 200, static_cast<int>(CastleCount) - 1}) Castles[k].ownerHouse = 4;
  const HouseCastleList list(4);
  Castles[8].ownerHouse = 9;  // a later change of owner is not the list's
  EXPECT_EQ(std::vector<uint16_t>(list.begin(), list.end()), (std::vector<uint16_t>{0, 7, 8, 9, 200, CastleCount - 1}));
  EXPECT_EQ(HouseCastleList(5).size(), 0u);
  EXPECT_EQ(HouseCastleList(9).size(), CastleCount - 5);
  for (std::size_t k = 0; k < CastleCount; ++k) Castles[k].ownerHouse = owners[k];
}

}  // namespace
