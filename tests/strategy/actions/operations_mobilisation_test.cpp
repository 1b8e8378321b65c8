// 総動員's price and what the land pays for it, the same for the player's command and the computer.

#include "strategy/actions/operations_mobilisation.h"

#include <gtest/gtest.h>

#include "model/world_tables.h"
#include "support/tiny_world.h"

namespace {

constexpr uint8_t House = 1;

// House 1 holds half of province 0 (one of its two castles, weights 2 and 2) and 90 % of province 1
// (castle 6 of weight 18 against castle 7 of weight 2); province 2 is none of his.
void BuildMobilisationWorld(uint8_t rank, uint8_t mobilisation) {
  BuildEmptyWorld();
  for (uint8_t p = 0; p < 3; ++p) Provinces[p].lastCastle = static_cast<uint16_t>(Provinces[p].firstCastle + 1);
  Castles[0].ownerHouse = House;
  Castles[6].ownerHouse = House;
  Castles[6].terrain = 16;
  Houses[House].rank = rank;
  Houses[House].mobilisation = mobilisation;
}

TEST(MobilisationCost, FallsWithTheMobilisationAlreadyRaised) {
  const struct { uint8_t mobilisation, cp; } cases[] = {{0, 6}, {9, 6}, {10, 5}, {50, 3}, {99, 1}, {100, 0}};
  for (const auto& c : cases) EXPECT_EQ(MobilisationCost(c.mobilisation), c.cp) << int{c.mobilisation};
}

// Rank 3: d = 8 x (100 - mobilisation) x 40 / 1000, 16 at mobilisation 50 and 0 at 100.
TEST(MobilisationLosses, HarvestAndResidentsByControl) {
  const struct {
    uint8_t mobilisation;
    uint8_t province;  // 0: control 50, 1: control 90
    uint8_t harvest, residents;
    uint8_t harvestAfter, residentsAfter;
  } cases[] = {
      {50, 0, 30, 3, 22, 2},    // d / 2 = 8 off the harvest, one resident
      {50, 0, 9, 2, 1, 1},      // a drop to 1 or below leaves 1
      {50, 0, 8, 1, 1, 1},      // not above d / 2: 1; a last resident stays
      {50, 1, 60, 50, 44, 48},  // d = 16, two residents
      {50, 1, 17, 3, 1, 1},    {50, 1, 16, 2, 1, 1},
      {50, 1, 40, 1, 24, 1},   {100, 0, 60, 10, 60, 9},  // at 100 % the harvest keeps, the residents still drop
      {100, 1, 60, 10, 60, 8}, {100, 1, 1, 3, 1, 1},
  };
  for (const auto& c : cases) {
    BuildMobilisationWorld(3, c.mobilisation);
    ProvinceRecord& q = Provinces[c.province];
    q.harvest = c.harvest;
    q.residents = c.residents;
    Provinces[2].harvest = 70;
    Provinces[2].residents = 40;
    ApplyMobilisationLosses(House);
    EXPECT_EQ(q.harvest, c.harvestAfter) << int{c.mobilisation} << " " << int{c.province} << " " << int{c.harvest};
    EXPECT_EQ(q.residents, c.residentsAfter)
        << int{c.mobilisation} << " " << int{c.province} << " " << int{c.residents};
    EXPECT_EQ(Provinces[2].harvest, 70);
    EXPECT_EQ(Provinces[2].residents, 40);
  }
}

TEST(MobilisationLosses, GrowWithRank) {
  BuildMobilisationWorld(5, 0);  // d = 10 x 100 x 40 / 1000 = 40
  Provinces[1].harvest = 100;
  Provinces[0].harvest = 100;
  ApplyMobilisationLosses(House);
  EXPECT_EQ(Provinces[1].harvest, 60);
  EXPECT_EQ(Provinces[0].harvest, 80);
}

TEST(MobiliseHouse, PaysMarksAndTakesTheLosses) {
  BuildMobilisationWorld(3, 50);
  Houses[House].cp = 10;
  Provinces[1].harvest = 60;
  Provinces[1].residents = 50;
  MobiliseHouse(House);
  EXPECT_EQ(Houses[House].cp, 7);
  EXPECT_EQ(Houses[House].mobilised, 1);
  EXPECT_EQ(Provinces[1].harvest, 44);
  EXPECT_EQ(Provinces[1].residents, 48);
}

// A computer house's CP may already be spent elsewhere; the price never wraps its CP round.
TEST(MobiliseHouse, NeverTakesMoreCpThanTheHouseHas) {
  BuildMobilisationWorld(3, 0);
  Houses[House].cp = 2;
  MobiliseHouse(House);
  EXPECT_EQ(Houses[House].cp, 0);
  EXPECT_EQ(Houses[House].mobilised, 1);
}

}  // namespace
