// The castles of a house as the computer turns sweep them: in id order, the first and last castle
// included, and the owners as they stand when the list is taken; while a keeper lives, as they
// stood when it first took them, until a change of owner is announced.

#include "model/house_castle_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/world_tables.h"

namespace {

class HouseCastles : public ::testing::Test {
 protected:
  // Every castle house 9's but the listed ones, house 4's.
  void SetUp() override {
    for (std::size_t k = 0; k < CastleCount; ++k) owners_[k] = Castles[k].ownerHouse, Castles[k].ownerHouse = 9;
    for (uint16_t k : Fours) Castles[k].ownerHouse = 4;
  }
  void TearDown() override {
    for (std::size_t k = 0; k < CastleCount; ++k) Castles[k].ownerHouse = owners_[k];
  }
  static std::vector<uint16_t> Listed(uint8_t house) {
    const HouseCastleList list(house);
    return {list.begin(), list.end()};
  }
  static inline const std::vector<uint16_t> Fours = {0, 7, 8, 9, 200, CastleCount - 1};

 private:
  uint8_t owners_[CastleCount];
};

TEST_F(HouseCastles, HoldsTheHousesCastlesInIdOrder) {
  const HouseCastleList list(4);
  Castles[8].ownerHouse = 9;  // a later change of owner is not the list's
  EXPECT_EQ(std::vector<uint16_t>(list.begin(), list.end()), Fours);
  EXPECT_EQ(HouseCastleList(5).size(), 0u);
  EXPECT_EQ(HouseCastleList(9).size(), CastleCount - Fours.size() + 1);
}

TEST_F(HouseCastles, AKeeperKeepsItsHousesListUntilAChangeOfOwnerIsAnnounced) {
  std::vector<uint16_t> after = Fours;
  after.erase(after.begin() + 2);
  {
    const HouseCastleKeeper keeper(4);
    EXPECT_EQ(Listed(4), Fours);
    Castles[8].ownerHouse = 9;  // unannounced: the kept list stands
    EXPECT_EQ(Listed(4), Fours);
    EXPECT_EQ(Listed(9).size(), CastleCount - Fours.size() + 1) << "another house's list is swept afresh";
    ForgetHouseCastles();
    EXPECT_EQ(Listed(4), after);
    Castles[8].ownerHouse = 4;
    { const HouseCastleKeeper inner(4); }
    EXPECT_EQ(Listed(4), Fours) << "an inner keeper ends the outer one's keeping";
  }
  Castles[8].ownerHouse = 9;
  EXPECT_EQ(Listed(4), after) << "no keeper: nothing is kept";
  for (std::size_t k = 0; k < CastleCount; ++k) Castles[k].ownerHouse = NoHouse;
  EXPECT_EQ(HouseCastleList(NoHouse).size(), CastleCount);
  Castles[8].ownerHouse = 9;
  EXPECT_EQ(HouseCastleList(NoHouse).size(), CastleCount - 1) << "no house byte stands for a keeper";
}

}  // namespace
